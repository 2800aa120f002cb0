/*
 * Runs particle systems in a headless test world and checks emission counts, lifetimes, seeded
 * repeatability, motion under gravity and the quads they draw. Make builds a silent system, and
 * each test sets the fields it cares about before calling Play. Time then advances through the
 * world's frames, or through Simulate where an exact age matters. Positions come from the world's
 * random seed, so equal seeds must give equal runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// Opens a scene with one system at (1, 2, 0). Automatic play and the steady rate are turned off
// before setup runs, so a test gets only the emission it asks for. The world owns the system, so
// the pointer is good only while w lives.
ParticleSystem* Make(test::TestWorld& w, const std::function<void(ParticleSystem&)>& setup) {
    ParticleSystem* ps = nullptr;
    w.Open("Particles", [&] {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->SetPosition({1, 2, 0});
        ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        setup(*ps);
    });
    return ps;
}

TEST(ParticleSystem, BurstsAndRateEmitTheirCountsUpToTheCap) {
    struct Case {
        const char* what;
        std::vector<ParticleSystem::Burst> bursts;
        float rate;
        int maxParticles;
        float seconds;
        int expect;
    } cases[] = {
        {"one burst", {{0, 30}}, 0, 1000, 0.1f, 30},
        {"two bursts in one cycle", {{0, 10}, {0.5f, 5}}, 0, 1000, 0.6f, 15},
        {"burst capped", {{0, 30}}, 0, 12, 0.1f, 12},
        {"rate over one second", {}, 60, 1000, 1.0f, 60},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        ParticleSystem* ps = Make(w, [&](ParticleSystem& p) {
            p.bursts = c.bursts;
            p.rateOverTime = c.rate;
            p.maxParticles = c.maxParticles;
            // Five seconds outlast every run in the table and the cycle of 2 is longer than each,
            // so no particle expires and no burst repeats: 10 + 5 = 15 after 0.6 s.
            p.startLifetime = 5;
            p.duration = 2;
        });
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        w.Seconds(c.seconds);
        // Bursts must match exactly; a steady rate may be one off, depending on where the last
        // frame falls.
        EXPECT_NEAR(ps->particleCount(), c.expect, c.rate > 0 ? 1 : 0) << c.what;
    }
}

TEST(ParticleSystem, ParticlesExpireAfterTheirLifetimeAndStopEndsPlay) {
    test::TestWorld w;
    ParticleSystem* ps = Make(w, [](ParticleSystem& p) {
        p.bursts = {{0, 20}};
        p.startLifetime = 0.5f;
        p.loop = false;
        p.duration = 0.2f;
    });
    ps->Play();
    w.Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    // About 0.3 s is past the 0.2 s cycle but short of the 0.5 s lifetime: emission is over, yet
    // the system counts as playing while particles live. The next 0.3 s takes them past their
    // lifetime.
    w.Seconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    w.Seconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot stops by itself";

    ps->loop = true;
    ps->rateOverTime = 100;
    ps->Play();
    w.Seconds(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    w.Frames(1);
    EXPECT_LE(ps->particleCount(), left) << "no new ones after Stop";
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop is gone.
    w.Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Positions are copied out because the system goes away with the local world.
std::vector<Vec3> RunWithSeed(uint64_t seed, ParticleSystem::Shape shape) {
    test::TestWorld w(seed);
    ParticleSystem* ps = Make(w, [&](ParticleSystem& p) {
        p.shape = shape;
        p.radius = 0.5f;
        p.coneAngle = 40;
        p.bursts = {{0, 8}};
        p.rateOverTime = 30;
        p.gravity = 9.8f;
    });
    ps->Play();
    w.Seconds(0.5f);
    std::vector<Vec3> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleSystem, SameSeedSamePositions) {
    for (auto shape : {ParticleSystem::Shape::Cone, ParticleSystem::Shape::Circle}) {
        auto a = RunWithSeed(7, shape), b = RunWithSeed(7, shape), c = RunWithSeed(8, shape);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b);
        // A different seed must change the result, otherwise the equality above could pass with no
        // randomness at all.
        EXPECT_NE(a, c);
    }
}

TEST(ParticleSystem, ConeFliesUpAndFallsBackUnderGravityInWorldSpace) {
    test::TestWorld w;
    ParticleSystem* ps = Make(w, [](ParticleSystem& p) {
        p.bursts = {{0, 50}};
        p.loop = false;
        // A zero angle sends all particles straight up, so x stays at the emitter's 1.
        p.coneAngle = 0;
        p.startSpeed = 4;
        p.gravity = 10;
        p.startLifetime = 3;
    });
    ps->Play();
    w.Seconds(0.2f);
    ps->transform()->SetPosition({-5, 2, 0});  // world-space particles stay where they were
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
        // Height after 0.2 s is about 2 + 4 * 0.2 - 5 * 0.04 = 2.6. After 1.2 s it is 2 + 4.8 -
        // 7.2 = -0.4, below the start, and the lifetime of 3 keeps the particles there to be
        // checked.
        EXPECT_GT(p.position.y, 2.3f);
    }
    w.Seconds(1.0f);
    for (const auto& p : ps->particles()) EXPECT_LT(p.position.y, 2);
}

TEST(ParticleSystem, DrawsOneQuadAParticleWithSizeAndAlphaOverLife) {
    test::TestWorld w;
    ParticleSystem* ps = Make(w, [](ParticleSystem& p) {
        p.bursts = {{0, 3}};
        p.startSpeed = 0;
        p.startSize = 1;
        p.sizeStart = 1;
        p.sizeEnd = 0;
        p.alphaStart = 1;
        p.alphaEnd = 0;
        p.startLifetime = 1;
        p.startColor = Color::FromBytes(255, 0, 0);
        p.sortingOrder = 15;
    });
    ps->Play();
    // The burst is emitted by this tiny step, so the next one ages the particles by half of their
    // one-second life.
    ps->Simulate(0.001f);  // born
    ps->Simulate(0.5f);
    DrawList list;
    ps->Draw(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].sortingOrder, 15);
    // All particles share one item: 3 quads of 4 vertices and 6 indices.
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.indices().size(), 18u);
    const auto& v = list.vertices();
    EXPECT_NEAR(v[1].pos.x - v[0].pos.x, 0.5f, 1e-4f) << "half the size at half the life";
    // Alpha is halfway from 1 to 0: 0.5 * 255 = 127.5, with one step allowed for rounding and the
    // tiny first step.
    EXPECT_NEAR(v[0].a, 128, 1);
}

}  // namespace
