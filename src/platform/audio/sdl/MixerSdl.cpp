/*
 * Plays sounds through SDL_mixer, calling it by pointers bound at run time. Preload or Open fills
 * the one Api table, and the other functions reach it through Mix(). A Sound here is a Mix_Chunk
 * behind an opaque name, so Decode, Free and Play just cast between the two.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/services/posix/LateLibrary.h"

namespace ws::mixer {
namespace {

// Rounds to the nearest of SDL_mixer's 0..128 steps: 0.3 gives 38.4 + 0.5, cut to 38.
int Level(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

// SDL_mixer and its decoders (a few dozen libraries) are opened when the device is, or earlier
// on the side by Preload; every call but Open comes after an Open that found them.
struct Api {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
};

const Api* Load(std::string* why) {
    static LateLibrary lib("libSDL2_mixer-2.0.so.0");
    // Bound once, under the guard C++ gives local statics: an Open that meets a running Preload
    // waits for it. A failure is kept too, so later calls get null without a second try.
    static const std::optional<Api> api = []() -> std::optional<Api> {
        Api a;
        const bool ok = lib.Bind(a.OpenAudio, "Mix_OpenAudio") && lib.Bind(a.Init, "Mix_Init") &&
                        lib.Bind(a.AllocateChannels, "Mix_AllocateChannels") && lib.Bind(a.CloseAudio, "Mix_CloseAudio") &&
                        lib.Bind(a.Quit, "Mix_Quit") && lib.Bind(a.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                        lib.Bind(a.FreeChunk, "Mix_FreeChunk") && lib.Bind(a.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                        lib.Bind(a.HaltChannel, "Mix_HaltChannel") && lib.Bind(a.Volume, "Mix_Volume") &&
                        lib.Bind(a.MasterVolume, "Mix_MasterVolume") && lib.Bind(a.Pause, "Mix_Pause") &&
                        lib.Bind(a.Resume, "Mix_Resume");
        if (!ok) return std::nullopt;
        return a;
    }();
    if (!api && why) *why = lib.error();
    return api ? &*api : nullptr;
}

// Dereferences without a check, so it may be used only once Load has succeeded.
const Api& Mix() { return *Load(nullptr); }

}  // namespace

void Preload() { Load(nullptr); }

bool Open(bool headless, int channels, std::string* why) {
    if (!Load(why)) return false;
    // SDL picks the driver when the audio subsystem starts, so the hint must come first.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    // Closing the device lets the mixer thread drain two buffers first; headless nobody listens,
    // so a short buffer keeps that wait at exit near 10 ms instead of 46.
    const int samples = headless ? Audio::kHeadlessSamples : 1024;
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        *why = SDL_GetError();
        // SDL counts subsystem starts, so a failed open has to give its own back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix().Init(MIX_INIT_OGG);
    Mix().AllocateChannels(channels);
    return true;
}

void Close() {
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound* Decode(std::string_view bytes, std::string* why) {
    // The stream reads the bytes in place, and the 1 makes LoadWAV_RW close it, on failure too.
    // The chunk holds its own decoded samples, so the bytes need not outlast the call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) *why = SDL_GetError();
    return reinterpret_cast<Sound*>(chunk);
}

void Free(Sound* sound) { Mix().FreeChunk(reinterpret_cast<Mix_Chunk*>(sound)); }
// The first -1 asks for any free channel and the last sets no time limit; the loop count is -1 for
// endless, 0 for one pass.
int Play(Sound* sound, bool loop) { return Mix().PlayChannelTimed(-1, reinterpret_cast<Mix_Chunk*>(sound), loop ? -1 : 0, -1); }
void Halt(int channel) { Mix().HaltChannel(channel); }
void SetVolume(int channel, float volume) { Mix().Volume(channel, Level(volume)); }
void SetMasterVolume(float volume) { Mix().MasterVolume(Level(volume)); }
void Pause(int channel) { Mix().Pause(channel); }
void Resume(int channel) { Mix().Resume(channel); }

}  // namespace ws::mixer
