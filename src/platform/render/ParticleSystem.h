#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace ws {

struct Sprite;

// Small quads that are emitted, fly under gravity and fade. Simulated in Update on the frame's
// delta; every random choice comes from ws::Random, so a seed replays the same particles.
class ParticleSystem : public Behaviour, public Drawable {
public:
    enum class Shape { Cone, Circle };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };
    struct Particle {
        Vec3 position;  // world, or local to the system when not simulating in world space
        Vec3 velocity;
        float age = 0, lifetime = 1;
    };

    // --- emission
    float duration = 1;  // one cycle; bursts repeat each cycle when looping
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10;  // particles a second
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    Shape shape = Shape::Cone;
    float coneAngle = 25;  // degrees either side of the system's up axis
    float radius = 0;      // circle radius, or the cone's base half-width

    // --- each particle
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.2f;  // world units across
    Color startColor = Color::White();
    float gravity = 0;  // world units / s^2, downward
    float sizeStart = 1, sizeEnd = 1;    // size factor at birth and at death
    float alphaStart = 1, alphaEnd = 1;  // alpha factor at birth and at death
    bool worldSpace = true;

    // --- drawing
    std::shared_ptr<Sprite> sprite;  // none: flat coloured squares
    int sortingOrder = 0;

    void Play();
    // Emission stops; live particles finish their lives.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    void Emit(int count);
    // Advances by dt seconds (Update does this with the frame's delta).
    void Simulate(float dt);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& list) override;

private:
    void EmitOne();
    void FireBursts(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool awoke_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace ws
