// Trigger overlaps of 300 hair strands against one moving tool follower per fixed step, and 300
// spring chains of 6 bones per step, each against the same work done the simplest way over plain
// structs. Ratios (engine / baseline) are printed at the end; news_per_step counts heap
// allocations in a steady step.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"

namespace {



// Each engine benchmark builds its objects from the same generated hair layout as its plain
// baseline, runs a warm-up where state has to settle, then times single steps along a fixed path.
// The paths depend only on a step counter, so both sides of a pair see the same motion. Trigger
// benchmarks also report overlaps per step, which lets the two sides be compared for equal work.
// The reporter collects the times by benchmark name and divides them after the last run.
constexpr int kStrands = 300;
constexpr int kBones = 6;
constexpr int kHairLayer = 9;

// Strands rooted round the top of a head of radius 2 at (0, 2), pointing outward, 1.2 to 2.6 long.
struct StrandPose {
    ws::Vec2 root;
    float angleDeg;
    float length;
};
std::vector<StrandPose> HairLayout() {
    std::vector<StrandPose> out;
    // The fixed seed makes each call return the same strands, so the engine and baseline runs, and
    // repeated runs of either, work on equal data.
    uint32_t seed = 12345;
    auto rnd = [&] {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The upper 24 bits
        // fit a float exactly, so the result stays in 0 to just under 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kStrands; ++i) {
        // Runs from -18 degrees at i = 0 through 90 degrees (straight up) at i = 150 to about 197
        // degrees at i = 299, so the strands reach a little below the head's middle on both sides.
        float a = ws::kPi * (-0.1f + 1.2f * static_cast<float>(i) / kStrands);  // round the crown
        ws::Vec2 dir{std::cos(a), std::sin(a)};
        // Strands extend along their local +y, hence the -90: a root at 90 degrees gets rotation 0
        // and points up. The jitter is up to 15 degrees either way. Braced initialisers run left
        // to right, so the angle takes its random number before the length does.
        out.push_back({ws::Vec2{0, 2} + dir * 2.0f, a * ws::kRad2Deg - 90 + (rnd() - 0.5f) * 30, 1.2f + 1.4f * rnd()});
    }
    return out;
}
// The follower sweeps through the hair in a loop of 400 steps.
ws::Vec2 FollowerAt(int step) {
    // An ellipse centred on (0, 2.4): step 0 is at (3.2, 2.4), step 100 at (0, 5.4), and step 400
    // is back at the start.
    float t = static_cast<float>(step % 400) / 400 * 2 * ws::kPi;
    return {3.2f * std::cos(t), 2.4f + 3.0f * std::sin(t)};
}

// What the tool follower's trigger check does with a report: look at the other side, count.
class CountsStays : public ws::Behaviour {
public:
    int stays = 0;
    // The comparison adds 1 for a hair strand and 0 for anything else.
    void OnTriggerStay2D(ws::Collider2D* other) override { stays += other->gameObject()->layer() == kHairLayer; }
};

struct Scene {
    ws::Engine engine;
    // Not added to the engine as a system: the benchmarks call physics.Step() themselves, so the
    // timed loops hold no engine frame.
    ws::PhysicsWorld physics;
    Scene() {
        engine.RegisterScene("Bench", [] {});
        engine.LoadScene("Bench");
        engine.Step();
    }
};

void BM_TriggerStep(benchmark::State& state) {
    Scene s;
    for (const StrandPose& p : HairLayout()) {
        ws::GameObject* go = ws::GameObject::Create("Strand");
        go->SetLayer(kHairLayer);
        go->transform()->SetPosition({p.root.x, p.root.y, 0});
        go->transform()->SetLocalEulerAngles({0, 0, p.angleDeg});
        auto* box = go->AddComponent<ws::BoxCollider2D>();
        // Moves the box's centre half a length up, so that it starts at the root: a strand of
        // length 2 covers local y from 0 to 2.
        box->offset = {0, p.length / 2};
        box->size = {0.25f, p.length};
    }
    ws::GameObject* follower = ws::GameObject::Create("Follower");
    auto* counter = follower->AddComponent<CountsStays>();
    auto* trigger = follower->AddComponent<ws::BoxCollider2D>();
    trigger->size = {0.55f, 0.55f};
    // The follower is the one collider set as a trigger here; the baseline marks its shapes the
    // same way.
    trigger->isTrigger = true;
    int step = 0;
    for (int i = 0; i < 400; ++i) {  // warm up caches and capacities over one whole loop
        ws::Vec2 p = FollowerAt(step++);
        follower->transform()->SetPosition({p.x, p.y, 0});
        s.physics.Step();
    }
    // Drops the stays of the warm-up, since the average below divides by the timed iterations
    // alone.
    counter->stays = 0;
    const bench::NewsPerIteration allocs("news_per_step");
    for (auto _ : state) {
        ws::Vec2 p = FollowerAt(step++);
        follower->transform()->SetPosition({p.x, p.y, 0});
        s.physics.Step();
    }
    allocs.Report(state);
    state.counters["stays_per_step"] = static_cast<double>(counter->stays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

// The baseline: world-space shapes in plain structs, every pair in a nested loop through the same
// overlap test. `follower_only:1` knows which shape is the trigger and tests only its pairs, with
// the bounds check first: the least work any method can do.
struct PlainShape {
    ws::Shape2D shape;
    std::array<ws::Vec2, 4> pts;
    int layer;
    bool trigger;
    // Turns the four local corners, offset included, by the angle and then moves them to pos. At
    // 90 degrees a local point (0, 1) lands at pos + (-1, 0).
    void Box(ws::Vec2 pos, float angleDeg, ws::Vec2 offset, ws::Vec2 size) {
        const float c = std::cos(angleDeg * ws::kDeg2Rad), s = std::sin(angleDeg * ws::kDeg2Rad);
        const ws::Vec2 h = size * 0.5f;
        const ws::Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        for (int i = 0; i < 4; ++i) {
            ws::Vec2 q = offset + local[i];
            pts[i] = pos + ws::Vec2{c * q.x - s * q.y, s * q.x + c * q.y};
        }
        shape.circle = false;
        // Points into this very object, so a copied or moved PlainShape would still refer to the
        // old one's corners. Call Box only once the shape is in its final place.
        shape.points = pts.data();
        shape.count = 4;
        shape.bounds = ws::shape2d::BoundsOf(pts.data(), 4);
    }
};

void BM_TriggerBaseline(benchmark::State& state) {
    const bool followerOnly = state.range(0) != 0;
    // Full size from the start: growing the vector later would move the shapes away from their
    // points pointers and leave the follower reference dangling.
    std::vector<PlainShape> shapes(kStrands + 1);
    int k = 0;
    for (const StrandPose& p : HairLayout()) {
        shapes[k].Box(p.root, p.angleDeg, {0, p.length / 2}, {0.25f, p.length});
        shapes[k].layer = kHairLayer;
        shapes[k++].trigger = false;
    }
    PlainShape& follower = shapes.back();
    follower.layer = 0;
    follower.trigger = true;
    // Starts where the engine benchmark's timed loop does, after its 400 warm-up steps. The
    // strands stay put, so only the follower's shape is rebuilt per step.
    int step = 400, hits = 0;
    const bench::NewsPerIteration allocs("news_per_step");
    for (auto _ : state) {
        follower.Box(FollowerAt(step++), 0, {}, {0.55f, 0.55f});
        if (followerOnly) {
            for (int i = 0; i < kStrands; ++i)
                if (follower.shape.bounds.Overlaps(shapes[i].shape.bounds) &&
                    ws::shape2d::Overlap(follower.shape, shapes[i].shape))
                    hits += shapes[i].layer == kHairLayer;
        } else {
            for (size_t i = 0; i < shapes.size(); ++i)
                for (size_t j = i + 1; j < shapes.size(); ++j) {
                    // 301 shapes make 45,150 pairs, each visited once because j starts past i;
                    // only the 300 with the follower get past this line.
                    if (!shapes[i].trigger && !shapes[j].trigger) continue;
                    if (ws::shape2d::Overlap(shapes[i].shape, shapes[j].shape)) hits += 1;
                }
        }
        benchmark::DoNotOptimize(hits);
    }
    allocs.Report(state);
    state.counters["stays_per_step"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// The argument name becomes part of the run name, as in follower_only:0, which RatioReporter looks
// up; change both together or the ratio lines vanish.
BENCHMARK(BM_TriggerBaseline)->ArgName("follower_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Spring chains on a swaying head: the head's root moves every step.
ws::Vec3 HeadAt(int step) { return {0.3f * std::sin(static_cast<float>(step) * 0.07f), 0, 0}; }

void BM_SpringStep(benchmark::State& state) {
    Scene s;
    ws::GameObject* head = ws::GameObject::Create("Head");
    for (const StrandPose& p : HairLayout()) {
        ws::GameObject* strand = ws::GameObject::Create("Strand", head->transform());
        strand->transform()->SetLocalPosition({p.root.x, p.root.y, 0});
        strand->transform()->SetLocalEulerAngles({0, 0, p.angleDeg});
        ws::Transform* parent = strand->transform();
        const float bone = p.length / kBones;
        for (int b = 0; b < kBones; ++b) {
            ws::GameObject* go = ws::GameObject::Create("Bone", parent);
            // The first bone sits on the strand's root and each later one a bone length beyond its
            // parent. For length 1.8 they are at 0, 0.3 and so on to 1.5, and the Tip object ends
            // the chain at 1.8.
            go->transform()->SetLocalPosition({0, b == 0 ? 0 : bone, 0});
            go->AddComponent<ws::SpringBone>();
            parent = go->transform();
        }
        ws::GameObject::Create("Tip", parent)->transform()->SetLocalPosition({0, bone, 0});
        auto* m = strand->AddComponent<ws::SpringManager>();
        m->gravity = {0, -2};
    }
    int step = 0;
    // Lets the chains get into their swing before allocations and time are counted; the baseline
    // runs the same 100 steps.
    for (int i = 0; i < 100; ++i) {
        head->transform()->SetPosition(HeadAt(step++));
        s.physics.Step();
    }
    const bench::NewsPerIteration allocs("news_per_step");
    for (auto _ : state) {
        head->transform()->SetPosition(HeadAt(step++));
        s.physics.Step();
    }
    allocs.Report(state);
}
BENCHMARK(BM_SpringStep)->Unit(benchmark::kMicrosecond);

// The same chains as plain arrays of 2D angles and points: one verlet tip per bone, positions
// walked down the chain, no transforms.
void BM_SpringBaseline(benchmark::State& state) {
    struct Bone {
        float restAngle;  // relative to the parent, radians
        float angle;
        float length;
        ws::Vec2 pos, prev;
        bool moving = false;
    };
    struct Chain {
        ws::Vec2 root;
        float baseAngle;
        std::array<Bone, kBones> bones;
    };
    std::vector<Chain> chains;
    for (const StrandPose& p : HairLayout()) {
        // Angles here are measured from +x while the strands point along +y, so 90 degrees are
        // added back.
        Chain c{p.root, (p.angleDeg + 90) * ws::kDeg2Rad, {}};
        for (Bone& b : c.bones) b = {0, 0, p.length / kBones, {}, {}, false};
        chains.push_back(c);
    }
    const float dt = ws::Time::fixedDeltaTime, stiffness = 60, damping = 0.15f;
    const ws::Vec2 gravity{0, -2};
    auto stepAll = [&](ws::Vec2 headPos) {
        for (Chain& c : chains) {
            // Walks from root to tip, because each bone needs the new end point and direction of
            // the one before it.
            ws::Vec2 at = headPos + c.root;
            float parentAngle = c.baseAngle;
            for (Bone& b : c.bones) {
                const float restA = parentAngle + b.restAngle;
                const ws::Vec2 restTip = at + ws::Vec2{std::cos(restA), std::sin(restA)} * b.length;
                // The first visit puts the tip at its starting angle with prev equal to pos, so
                // the chain begins without speed instead of being flung from the origin.
                if (!b.moving) {
                    b.moving = true;
                    const float a = parentAngle + b.angle;
                    b.pos = b.prev = at + ws::Vec2{std::cos(a), std::sin(a)} * b.length;
                }
                ws::Vec2 vel = (b.pos - b.prev) * (1 - damping);
                // Velocity is distance per step, capped at half the bone's length: a bone of 0.3
                // moves at most 0.15 from its carried speed.
                if (float v = vel.Length(); v > b.length * 0.5f) vel = vel * (b.length * 0.5f / v);
                ws::Vec2 next = b.pos + vel + ((restTip - b.pos) * stiffness + gravity) * (dt * dt);
                ws::Vec2 d = next - at;
                const float dl = d.Length();
                // Pulls the tip back onto the circle round the bone's start, so the springs bend
                // the chain but never stretch it.
                next = at + d * (b.length / dl);
                b.prev = b.pos;
                b.pos = next;
                const float worldA = std::atan2(d.y, d.x);
                // Kept relative to the parent's new direction. Handing worldA and the new tip on
                // makes the next bone's rest place follow this bend.
                b.angle = worldA - parentAngle;
                parentAngle = worldA;
                at = next;
            }
        }
    };
    int step = 0;
    for (int i = 0; i < 100; ++i) stepAll(HeadAt(step++).xy());
    const bench::NewsPerIteration allocs("news_per_step");
    for (auto _ : state) {
        stepAll(HeadAt(step++).xy());
        benchmark::DoNotOptimize(chains.data());
    }
    allocs.Report(state);
}
BENCHMARK(BM_SpringBaseline)->Unit(benchmark::kMicrosecond);

// Prints each engine benchmark's time over its baseline's once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Single runs, or the median when repeated.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // Repeats share one run name, and the median is filed under it too; once there is a
            // median, a single run must not replace it.
            if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.str()))
                times_[r.run_name.str()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_.insert(r.run_name.str());
                times_[r.run_name.str()] = r.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_TriggerStep", "BM_TriggerBaseline/follower_only:0"},
            {"BM_TriggerStep", "BM_TriggerBaseline/follower_only:1"},
            {"BM_SpringStep", "BM_SpringBaseline"},
        };
        // Pairs with a side left out by a filter are skipped; checking count first also keeps
        // times_[...] from adding empty entries. 30 us against 20 us prints 1.50, so above 1 the
        // engine is slower.
        for (auto& [engine, base] : pairs)
            if (times_.count(engine) && times_.count(base) && times_[base] > 0)
                std::printf("ratio %s / %s = %.2f\n", engine, base, times_[engine] / times_[base]);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over ends the program
    // with 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

