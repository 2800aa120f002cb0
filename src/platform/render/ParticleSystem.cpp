/*
 * Emits, ages and draws short-lived quads held by value in one vector. Update passes the frame's
 * delta to Simulate, which moves and removes old particles, then fires bursts and the steady rate
 * through Emit, which stops at maxParticles. Draw turns whatever is alive into one draw-list item
 * and changes no particle. Being enabled is what puts the system in the Renderer's list of
 * drawables.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace ws {

namespace {
std::vector<DrawVertex> g_verts;  // main thread only; reused every frame
std::vector<int> g_indices;
}  // namespace

void ParticleSystem::OnEnable() {
    Renderer::Register(this);
    // Autoplay happens on the first enable only; a later enable resumes with the emission state
    // and particles left at disable.
    if (!awoke_) {
        awoke_ = true;
        if (playOnAwake) Play();
    }
}

void ParticleSystem::OnDisable() { Renderer::Unregister(this); }

void ParticleSystem::Play() {
    // Calling this while already emitting keeps the current cycle position, so bursts are not
    // fired again.
    if (!emitting_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
    emitting_ = true;
    // The clamp matters because a negative maxParticles would become a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

// Simulate and Draw do not look at playing_, so live particles go on moving after this.
void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vec3 pos, dir;
    if (shape == Shape::Circle) {
        const Vec2 p = Random::insideUnitCircle() * radius;
        pos = {p.x, p.y, 0};
        const float len = p.Length();
        // At the exact centre, as with radius 0, there is no outward direction, so up is used
        // instead of dividing by zero.
        dir = len > 1e-6f ? Vec3{p.x / len, p.y / len, 0} : Vec3{0, 1, 0};
    } else {
        const float a = Random::Range(-coneAngle, coneAngle) * kDeg2Rad;
        pos = {Random::Range(-radius, radius), 0, 0};
        dir = {-std::sin(a), std::cos(a), 0};
    }
    Particle p;
    p.velocity = dir * startSpeed;
    p.position = pos;
    // The floor keeps Draw's age / lifetime division defined.
    p.lifetime = std::max(startLifetime, 1e-4f);
    if (worldSpace) {
        const Affine& m = transform()->localToWorld();
        p.position = m.Apply(pos);
        // Normalising after the transform keeps the speed at startSpeed even when the system is
        // scaled.
        p.velocity = m.ApplyVector(dir).Normalized() * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living first, so new particles start their lives untouched.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float from = cycleTime_, to = cycleTime_ + dt;
        // A step across the cycle's end is split in two. With duration 1, cycleTime_ 0.9 and dt
        // 0.2, bursts in 0.9 to 1 fire, then those in 0 to 0.1, and the new cycle time is 0.1.
        if (to >= cycle && loop) {
            FireBursts(from, cycle);
            from = 0;
            to = std::fmod(to - cycle, cycle);
            FireBursts(from, to);
        } else {
            FireBursts(from, to);
        }
        // The fraction is carried over so low rates still emit: 10 a second at dt 0.016 adds 0.16
        // a step, giving one particle on the seventh step and leaving 0.12.
        emitCarry_ += rateOverTime * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ = to;
        if (!loop && cycleTime_ >= cycle) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    const Sprite* s = sprite.get();
    Texture* tex = s && s->texture ? s->texture.get() : nullptr;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    float aspect = 1;
    if (tex && s->w > 0 && s->h > 0) {
        const float tw = static_cast<float>(tex->sourceWidth()), th = static_cast<float>(tex->sourceHeight());
        // Sprite rectangles are divided by the source size, giving 0..1 coordinates that do not
        // depend on the size the texture is held at.
        uvMin = {s->x / tw, s->y / th};
        uvMax = {(s->x + s->w) / tw, (s->y + s->h) / th};
        aspect = s->h / s->w;
    }
    const Affine& m = transform()->localToWorld();
    g_verts.clear();
    g_indices.clear();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * startSize * Lerp(sizeStart, sizeEnd, t);
        const float halfH = half * aspect;
        Color c = startColor;
        c.a *= Lerp(alphaStart, alphaEnd, t);
        const uint8_t r = c.R8(), g = c.G8(), b = c.B8(), a = c.A8();
        const Vec2 at = worldSpace ? p.position.xy() : m.Apply(p.position).xy();
        // Indices count from this system's first vertex; DrawList::Add copies both arrays, so the
        // next system can reuse the buffers.
        const int base = static_cast<int>(g_verts.size());
        g_verts.push_back({{at.x - half, at.y - halfH}, {uvMin.x, uvMax.y}, r, g, b, a});
        g_verts.push_back({{at.x + half, at.y - halfH}, {uvMax.x, uvMax.y}, r, g, b, a});
        g_verts.push_back({{at.x + half, at.y + halfH}, {uvMax.x, uvMin.y}, r, g, b, a});
        g_verts.push_back({{at.x - half, at.y + halfH}, {uvMin.x, uvMin.y}, r, g, b, a});
        for (int k : {0, 1, 3, 1, 2, 3}) g_indices.push_back(base + k);  // the order SDL blits as a rectangle
    }
    // All particles share one item and the system's own z, so they cannot interleave with other
    // items by depth.
    list.Add(DrawPass::World, sortingOrder, m.t.z, tex, g_verts.data(), static_cast<uint32_t>(g_verts.size()),
             g_indices.data(), static_cast<uint32_t>(g_indices.size()));
}

}  // namespace ws
