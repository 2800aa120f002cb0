#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"

namespace ws {
namespace {

uint64_t g_nextVoice = 1;

}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Refresh();
}

bool AudioSource::Sounding(const Voice& v, double now) {
    if (!v.clip) return false;
    return v.loop || now - v.start < static_cast<double>(v.clip->samples()) / v.clip->frequency();
}

void AudioSource::StartVoice(Voice& v) {
    v.start = AudioListener::Clock();
    v.id = g_nextVoice++;
    v.channel = -1;
    if (!Audio::deviceOpen()) return;
    Mix_Chunk* chunk = v.clip->chunk();
    if (!chunk) return;
    const int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy: this one stays silent, its time still counts
    v.channel = ch;
    audio_detail::ChannelOwner(ch) = v.id;
    Mix_Volume(ch, static_cast<int>(volume_ * v.scale * MIX_MAX_VOLUME + 0.5f));
    if (AudioListener::paused()) Mix_Pause(ch);
}

void AudioSource::Halt(Voice& v) {
    if (v.channel >= 0 && Audio::deviceOpen() && audio_detail::ChannelOwner(v.channel) == v.id) {
        Mix_HaltChannel(v.channel);
        audio_detail::ChannelOwner(v.channel) = 0;
    }
    v.channel = -1;
    v.clip.reset();
}

void AudioSource::Play() {
    Halt(main_);
    if (!clip) return;
    main_.clip = clip;
    main_.loop = loop;
    main_.scale = 1;
    StartVoice(main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    const double now = AudioListener::Clock();
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [now](const Voice& v) { return !Sounding(v, now); }),
                 shots_.end());
    Voice v;
    v.clip = oneShot;
    v.scale = std::max(0.0f, volumeScale);
    StartVoice(v);
    shots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    Halt(main_);
    for (Voice& v : shots_) Halt(v);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    const double now = AudioListener::Clock();
    if (Sounding(main_, now)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [now](const Voice& v) { return Sounding(v, now); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Refresh() {
    if (!Audio::deviceOpen()) return;
    auto apply = [this](const Voice& v) {
        if (v.channel >= 0 && audio_detail::ChannelOwner(v.channel) == v.id)
            Mix_Volume(v.channel, static_cast<int>(volume_ * v.scale * MIX_MAX_VOLUME + 0.5f));
    };
    apply(main_);
    for (const Voice& v : shots_) apply(v);
}

}  // namespace ws
