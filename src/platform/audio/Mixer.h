#pragma once
#include <string>
#include <string_view>

namespace ws::mixer {

// The sound device behind Audio, AudioClip, AudioSource and AudioListener: one backend per
// platform (sdl/ or web/ beside this file). Channels are numbered 0 .. Audio::kChannels - 1;
// -1 means every channel. Volumes are 0..1.
struct Sound;

bool Open(bool headless, int channels, std::string* why);
// Readies the backend's libraries ahead of Open, on any thread (the program starts it early on
// the side, so Open seldom waits for them).
void Preload();
void Close();
// A decoded copy of WAV or OGG Vorbis bytes; null with the reason when they do not decode.
Sound* Decode(std::string_view bytes, std::string* why);
void Free(Sound* sound);
// The channel it plays on, or -1 when every channel is busy.
int Play(Sound* sound, bool loop);
void Halt(int channel);
void SetVolume(int channel, float volume);
void SetMasterVolume(float volume);
void Pause(int channel);
void Resume(int channel);

}  // namespace ws::mixer
