/*
 * Plays one main voice and a list of one-shots, each timed on the listener's clock and heard on a
 * mixer channel if it gets one. A voice takes a fresh id and records it as its channel's owner;
 * halting and volume changes compare that id first, because the mixer may have given a finished
 * voice's channel to another. Whether a source is playing follows from the clock and the clip's
 * length, not from the mixer.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Mixer.h"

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
    // A loop has no end of its own. Otherwise 22050 samples at 44100 Hz sound for 0.5 seconds.
    return v.loop || now - v.start < static_cast<double>(v.clip->samples()) / v.clip->frequency();
}

void AudioSource::StartVoice(Voice& v) {
    v.start = AudioListener::Clock();
    v.id = g_nextVoice++;
    v.channel = -1;
    // Start time and id are set by now, so a voice without a device or chunk still runs its time.
    if (!Audio::deviceOpen()) return;
    mixer::Sound* chunk = v.clip->chunk();
    if (!chunk) return;
    const int ch = mixer::Play(chunk, v.loop);
    if (ch < 0) return;  // every channel busy: this one stays silent, its time still counts
    v.channel = ch;
    audio_detail::ChannelOwner(ch) = v.id;
    mixer::SetVolume(ch, volume_ * v.scale);
    // An earlier pause of all SDL channels does not hold one started since, so it is paused by
    // itself.
    if (AudioListener::paused()) mixer::Pause(ch);
}

void AudioSource::Halt(Voice& v) {
    if (v.channel >= 0 && Audio::deviceOpen() && audio_detail::ChannelOwner(v.channel) == v.id) {
        mixer::Halt(v.channel);
        audio_detail::ChannelOwner(v.channel) = 0;
    }
    v.channel = -1;
    v.clip.reset();
}

void AudioSource::Play() {
    Halt(main_);
    if (!clip) return;
    // The voice has its own clip and loop flag, so changes to the public fields wait for the next
    // Play.
    main_.clip = clip;
    main_.loop = loop;
    main_.scale = 1;
    StartVoice(main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    const double now = AudioListener::Clock();
    // Clearing out finished shots here keeps the list from growing with every call.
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
            mixer::SetVolume(v.channel, volume_ * v.scale);
    };
    apply(main_);
    for (const Voice& v : shots_) apply(v);
}

}  // namespace ws
