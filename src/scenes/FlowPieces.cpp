/*
 * Assembles the sound manager object with its click and celebration clips and two particle bursts.
 * The bursts are only configured here and handed over through AllParticles, to be started later;
 * the confetti comes first and the sparkles second.
 */
#include "scenes/FlowPieces.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "ui/SoundManagerObj.h"

namespace ws {
namespace {

// A one-shot celebration burst that flies up and fades, drawn over the scene.
ParticleSystem* AddBurst(const char* name, Transform* parent, const char* sprite, Color tint, int count,
                         Vec3 at, float k) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 1.2f;
    // Nothing is emitted over time; all the particles come from the single burst at time 0.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 50;
    // Lengths, speed and gravity all grow with k, while times and ratios do not, so the burst
    // looks alike under any camera. With k = 100 the speed is 700 and the gravity 900, and a
    // particle going straight up still peaks after 7 / 9, about 0.78 seconds.
    ps->radius = 1.5f * k;
    ps->startLifetime = 1.2f;
    ps->startSpeed = 7 * k;
    ps->startSize = 0.45f * k;
    ps->gravity = 9 * k;
    ps->startColor = tint;
    ps->alphaEnd = 0;
    ps->sizeEnd = 0.6f;
    ps->sprite = Sprite::FromAsset(sprite);
    ps->sortingOrder = 100;
    return ps;
}

}  // namespace

GameObject* AddSoundManager(Transform* parent, Vec3 burstAt, float unitScale) {
    GameObject* go = GameObject::Create("SoundManager", parent);
    auto* mgr = go->AddComponent<SoundManagerObj>();
    mgr->A_Source = go->AddComponent<AudioSource>();
    for (int i = 1; i <= 4; ++i) {
        // A clip that does not load is skipped, so either list can be shorter than four and a
        // position in it need not match the file's number.
        if (auto c = AudioClip::Load("sounds/click" + std::to_string(i) + ".ogg")) mgr->Clicks.push_back(c);
        if (auto c = AudioClip::Load("sounds/celebrate" + std::to_string(i) + ".ogg")) mgr->AnimSounds.push_back(c);
    }
    mgr->AllParticles.push_back(AddBurst("Confetti", go->transform(), "art/common/confetti.png",
                                         Color::FromBytes(0xFF, 0x8F, 0xC7), 40, burstAt, unitScale));
    mgr->AllParticles.push_back(AddBurst("Sparkles", go->transform(), "art/common/sparkle.png",
                                         Color::White(), 30, burstAt, unitScale));
    return go;
}

}  // namespace ws
