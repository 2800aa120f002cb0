#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class AudioClip;
class AudioSource;
class ParticleSystem;

// Button clicks and celebrations (a sound with a particle burst) for every screen. Callers pick
// a clip at random from Clicks or AnimSounds.
class SoundManagerObj : public Behaviour {
public:
    static Ref<SoundManagerObj> instance;  // a later manager replaces an earlier one

    AudioSource* A_Source = nullptr;
    std::vector<std::shared_ptr<AudioClip>> Clicks;
    std::vector<std::shared_ptr<AudioClip>> AnimSounds;
    std::vector<Ref<ParticleSystem>> AllParticles;

    void Awake() override;
    void Start() override;  // one touch at a time from here on

    void Play_CompEffect(const std::shared_ptr<AudioClip>& clip);
    void Play_BtnEffect(const std::shared_ptr<AudioClip>& clip);
    void Play_Loop(const std::shared_ptr<AudioClip>& clip);
    void Play_Pr();

    // A uniformly random clip of the list (null when it is empty).
    static std::shared_ptr<AudioClip> RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips);
};

}  // namespace ws
