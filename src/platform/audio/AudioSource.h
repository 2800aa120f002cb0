#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace ws {

class AudioClip;

// Plays a clip on this object. isPlaying follows the clip's length on the game clock (paused
// with the listener), so game logic is the same with or without a sound device.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    void SetVolume(float v);  // 0..1
    float volume() const { return volume_; }

    // Starts the clip from the beginning (restarting it if playing).
    void Play();
    // Plays once on top of whatever plays; nothing is interrupted.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double start = 0;
        float scale = 1;
        bool loop = false;
        int channel = -1;
        uint64_t id = 0;
    };
    void StartVoice(Voice& v);
    static void Halt(Voice& v);
    static bool Sounding(const Voice& v, double now);
    void Refresh();

    float volume_ = 1.0f;
    Voice main_;
    std::vector<Voice> shots_;
};

}  // namespace ws
