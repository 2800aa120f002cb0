#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

namespace ws {
namespace {

bool g_open = false;
uint64_t g_owners[Audio::kChannels] = {};
uint64_t g_spare = 0;

// Never destroyed: cached clips unregister themselves during static destruction, after any
// ordinary static here would already be gone.
std::vector<AudioClip*>& Clips() {
    static auto* clips = new std::vector<AudioClip*>;
    return *clips;
}

}  // namespace

namespace audio_detail {
uint64_t& ChannelOwner(int channel) {
    if (channel < 0 || channel >= Audio::kChannels) return g_spare = 0;
    return g_owners[channel];
}
void RegisterClip(AudioClip* clip) { Clips().push_back(clip); }
void UnregisterClip(AudioClip* clip) {
    auto& c = Clips();
    c.erase(std::remove(c.begin(), c.end(), clip), c.end());
}
}  // namespace audio_detail

bool Audio::Init(bool headless) {
    if (g_open) return true;
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    // Closing the device lets the mixer thread drain two buffers first; headless nobody listens,
    // so a short buffer keeps that wait at exit near 10 ms instead of 46.
    const int samples = headless ? kHeadlessSamples : 1024;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    std::fill(std::begin(g_owners), std::end(g_owners), 0);
    g_open = true;
    Mix_MasterVolume(static_cast<int>(AudioListener::volume() * MIX_MAX_VOLUME + 0.5f));
    if (AudioListener::paused()) Mix_Pause(-1);
    return true;
}

void Audio::Shutdown() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    // Chunks belong to the device: free them while it is open.
    for (AudioClip* c : Clips()) c->ReleaseChunk();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool Audio::deviceOpen() { return g_open; }

}  // namespace ws
