/*
 * Opens and closes the mixer and keeps what sources and clips share: the open flag, a table of
 * which voice owns each channel, and the list of live clips. Both ways of shutting down free the
 * clips' chunks before the open flag is cleared, because ReleaseChunk hands a chunk back only
 * while the device counts as open.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace ws {
namespace {

bool g_open = false;
bool g_leftOpen = false;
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
    // An out-of-range channel gets a spare slot, reset to 0 on each call, so the caller still has
    // something to read or write.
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
    std::string why;
    if (!mixer::Open(headless, kChannels, &why)) {
        Log::Warning("Audio: no sound device (" + why + "); playing silently");
        return false;
    }
    std::fill(std::begin(g_owners), std::end(g_owners), 0);
    g_open = true;
    // Volume and pause may have been set while no device was open, so the new one takes them over
    // here.
    mixer::SetMasterVolume(AudioListener::volume());
    if (AudioListener::paused()) mixer::Pause(-1);
    return true;
}

namespace {
void Silence() {
    mixer::Halt(-1);
    // Chunks belong to the device: free them while it is open.
    for (AudioClip* c : Clips()) c->ReleaseChunk();
}
}  // namespace

void Audio::ShutdownForExit() {
    if (!g_open) return;
    Silence();
    // A later Shutdown now returns early and leaves the mixer open.
    g_open = false;
    g_leftOpen = true;
}

bool Audio::leftOpenForExit() { return g_leftOpen; }

void Audio::Shutdown() {
    if (!g_open) return;
    Silence();
    mixer::Close();
    g_open = false;
}

bool Audio::deviceOpen() { return g_open; }

}  // namespace ws
