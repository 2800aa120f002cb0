/*
 * Plays clips through the one A_Source and starts particle systems from AllParticles. Other code
 * reaches it through the static instance, which is set in Awake, before any Start runs. A missing
 * source, clip or particle system is skipped, so a celebration without a source still shows its
 * burst.
 */
#include "ui/SoundManagerObj.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"

namespace ws {

Ref<SoundManagerObj> SoundManagerObj::instance;

void SoundManagerObj::Awake() { instance = this; }

void SoundManagerObj::Start() { Input::SetMultiTouchEnabled(false); }

void SoundManagerObj::Play_CompEffect(const std::shared_ptr<AudioClip>& clip) {
    Play_BtnEffect(clip);
    if (AllParticles.empty()) return;
    // The upper bound must be exclusive: with three systems k may be 0, 1 or 2.
    int k = Random::Range(0, static_cast<int>(AllParticles.size()));
    if (auto* p = AllParticles[static_cast<size_t>(k)].get()) p->Play();
}

void SoundManagerObj::Play_BtnEffect(const std::shared_ptr<AudioClip>& clip) {
    if (!A_Source) return;
    A_Source->clip = clip;
    if (clip) A_Source->PlayOneShot(clip);
}

void SoundManagerObj::Play_Loop(const std::shared_ptr<AudioClip>& clip) {
    if (!A_Source) return;
    // Play takes no clip argument, so the clip has to be assigned first.
    A_Source->clip = clip;
    A_Source->SetVolume(0.75f);
    A_Source->Play();
}

void SoundManagerObj::Play_Pr() {
    if (AllParticles.size() > 1)
        if (auto* p = AllParticles[1].get()) p->Play();
}

std::shared_ptr<AudioClip> SoundManagerObj::RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace ws
