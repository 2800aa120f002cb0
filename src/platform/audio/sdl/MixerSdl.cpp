/*
 * Implements the mixer on SDL_mixer, mostly by direct calls; a Sound is a Mix_Chunk under another
 * type, cast both ways. Open starts SDL's audio subsystem before the device and stops it again if
 * the device fails, and Close ends with that same subsystem.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"

namespace ws::mixer {
namespace {

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.3 gives 38.4, plus 0.5, cut to
// 38.
int Level(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

bool Open(bool headless, int channels, std::string* why) {
    // SDL picks its driver when the subsystem starts, so the hint has to come first.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    // Closing the device lets the mixer thread drain two buffers first; headless nobody listens,
    // so a short buffer keeps that wait at exit near 10 ms instead of 46.
    const int samples = headless ? Audio::kHeadlessSamples : 1024;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        *why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channels);
    return true;
}

void Close() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound* Decode(std::string_view bytes, std::string* why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL_mixer close the stream, also when loading fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) *why = Mix_GetError();
    return reinterpret_cast<Sound*>(chunk);
}

void Free(Sound* sound) { Mix_FreeChunk(reinterpret_cast<Mix_Chunk*>(sound)); }
// Channel -1 asks for a free one; a loop count of -1 repeats endlessly, 0 plays once.
int Play(Sound* sound, bool loop) { return Mix_PlayChannel(-1, reinterpret_cast<Mix_Chunk*>(sound), loop ? -1 : 0); }
void Halt(int channel) { Mix_HaltChannel(channel); }
void SetVolume(int channel, float volume) { Mix_Volume(channel, Level(volume)); }
void SetMasterVolume(float volume) { Mix_MasterVolume(Level(volume)); }
void Pause(int channel) { Mix_Pause(channel); }
void Resume(int channel) { Mix_Resume(channel); }

}  // namespace ws::mixer
