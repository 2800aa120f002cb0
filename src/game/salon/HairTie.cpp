/*
 * Lets a tie placed on the face catch the strands that pass near it and hold them until it is
 * picked up or destroyed. Gather chooses the strands in the face's units, marks each with a
 * HairGather that points back here, and for a plain tie builds a chain of spring bones for the
 * loose ends. FixedUpdate pushes that chain to and fro, and PlanFor combines a strand's mark with
 * the knot and the chain, in world units. Gather begins with LetGo, which removes the marks and
 * the tail, so every gather starts from nothing.
 */
#include "game/salon/HairTie.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/salon/HairInit.h"
#include "game/salon/HairTies.h"
#include "game/salon/WorkingDrag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteRenderer.h"

namespace ws {

namespace {

// Projects p onto the segment and clamps the fraction to 0..1, so a point past an end is measured
// to that end. With a (0,0), b (0,-2) and p (1,-3), the fraction 1.5 becomes 1 and the distance is
// about 1.41. A segment of no length is treated as the point a, which avoids dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = ab.Dot(ab);
    const float f = l2 > 0 ? std::clamp((p - a).Dot(ab) / l2, 0.0f, 1.0f) : 0;
    return (a + ab * f - p).Length();
}

// The strand's first child marks its tip. Gather passes over a strand without children, as it has
// no length to measure.
Transform* TipOf(const GameObject& strand) {
    Transform* t = strand.transform();
    return t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// Another live tie already holds it.
bool HeldElsewhere(const GameObject& strand, const HairTie* self) {
    // The mark alone is not enough: the tie it names must also list the strand.
    const HairGather* g = HairGather::Of(strand);
    return g && g->tie.get() != self && g->tie->Holds(strand);
}

}  // namespace

void HairTie::Start() {
    // A second call would subscribe the handlers twice.
    if (wired_) return;
    wired_ = true;
    // Picked up, it lets the hair go; put down again (and not thrown away), it gathers where it lands.
    if (auto* drag = gameObject()->GetComponent<WorkingDrag>()) {
        // The handlers capture Refs, not raw pointers, and check them at each call, because the
        // drag may call them when the tie is gone.
        Ref<HairTie> self(this);
        Ref<WorkingDrag> d(drag);
        drag->SubscribeDown([self] {
            if (HairTie* t = self.get()) t->LetGo();
        });
        drag->SubscribeUp([self, d] {
            HairTie* t = self.get();
            WorkingDrag* w = d.get();
            if (t && w && !w->thrown()) t->Gather(t->Hair());
        });
    }
}

void HairTie::OnDestroy() { LetGo(); }

Transform* HairTie::Hair() const {
    HairTies* ties = HairTies::Beside(transform()->parent());
    return ties ? ties->transform() : nullptr;
}

// Measures the face's x unit vector in world space, so scaling by the face's parents counts too: a
// face drawn at twice its size gives 2. Without a face, or with one scaled down to nothing, it
// gives 1, so lengths multiplied by it never collapse to zero.
float HairTie::Unit() const {
    const Transform* face = transform()->parent();
    const float u = face ? face->localToWorld().ApplyVector({1, 0, 0}).xy().Length() : 1;
    return u > 1e-6f ? u : 1;
}

bool HairTie::Holds(const GameObject& strand) const {
    return std::any_of(strands_.begin(), strands_.end(), [&](const Ref<GameObject>& s) { return s.get() == &strand; });
}

int HairTie::Gather(Transform* hair) {
    // Comes before the early returns, so a gather that fails leaves the tie holding nothing.
    LetGo();
    Transform* face = transform()->parent();
    if (!hair || !face) return 0;
    // The tie is a child of the face, so its local position is already in face units; roots and
    // tips are converted to match.
    const Vec2 knot = transform()->localPosition().xy();
    std::vector<HairInit*> all;
    hair->gameObject()->GetComponentsInChildren<HairInit>(all, true);
    struct Pick {
        GameObject* strand;
        float angle, left;
    };
    std::vector<Pick> picks;
    for (HairInit* init : all) {
        GameObject* s = init->gameObject();
        Transform* tip = TipOf(*s);
        if (!tip || !s->activeInHierarchy() || HeldElsewhere(*s, this)) continue;
        const Vec2 root = face->InverseTransformPoint(s->transform()->position()).xy();
        const Vec2 end = face->InverseTransformPoint(tip->position()).xy();
        // With root (0,0), tip (0,-3) and knot (1,-2), reach is 3, toKnot about 2.24 and the
        // distance to the strand 1, under kReach, so the strand is taken with about 0.76 left to
        // hang.
        const float reach = (end - root).Length(), toKnot = (knot - root).Length();
        // Within reach of the tie, and long enough to get there.
        if (reach < 1e-3f || toKnot > reach || SegmentDistance(knot, root, end) > kReach) continue;
        picks.push_back({s, std::atan2(root.y - knot.y, root.x - knot.x), reach - toKnot});
    }
    if (picks.empty()) return 0;
    // Slots follow the direction of each root as seen from the knot, so strands next to each other
    // around the knot get neighbouring slots.
    std::sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.angle < b.angle; });
    float longest = 0;
    for (size_t i = 0; i < picks.size(); ++i) {
        GameObject* s = picks[i].strand;
        HairGather* g = s->GetComponent<HairGather>();
        if (!g) g = s->AddComponent<HairGather>();
        g->tie = this;
        g->slot = static_cast<int>(i);
        g->count = static_cast<int>(picks.size());
        strands_.emplace_back(s);
        longest = std::max(longest, picks[i].left);
    }
    // One tail serves all the strands, so the longest remainder sets its length. If only 0.1 is
    // left, kMinTail still gives 0.4.
    if (kind == TieKind::Tie) BuildTail(std::max(longest, kMinTail));
    // The ring disappears into its bun; the tie stays on top of its ponytail.
    if (auto* r = gameObject()->GetComponent<SpriteRenderer>(); r && kind == TieKind::Bun) r->sortingOrder = kHeldOrder - 1;
    return held();
}

// Removes a mark only while it still names this tie, so a strand since marked by another tie keeps
// that mark. Calling it with nothing held does no harm, which Gather and OnDestroy rely on.
void HairTie::LetGo() {
    for (const Ref<GameObject>& s : strands_)
        if (GameObject* go = s.get())
            if (HairGather* g = go->GetComponent<HairGather>(); g && g->tie.get() == this) {
                g->tie = nullptr;
                GameObject::Destroy(g);
            }
    strands_.clear();
    DropTail();
}

// Each bone is the child of the one before it, so a bend higher up carries everything below. A
// length of 2 gives a step of 0.5: the bones rest at 0, -0.5, -1 and -1.5 under the knot, and the
// last tip at -2.
void HairTie::BuildTail(float length) {
    DropTail();
    GameObject* tail = GameObject::Create("Ponytail", transform());
    tail_ = tail;
    auto* springs = tail->AddComponent<SpringManager>();
    springs->stiffness = 36;
    springs->damping = 0.1f;
    springs->maxAngle = 22;
    const float step = length / kTailBones;
    Transform* up = tail->transform();
    for (int b = 0; b < kTailBones; ++b) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(b + 1), up);
        bone->transform()->SetLocalPosition(b == 0 ? Vec3{} : Vec3{0, -step, 0});
        auto* sb = bone->AddComponent<SpringBone>();
        // The scale falls from 1 through 0.82 and 0.64 to 0.46, so the tail is loosest at its end.
        sb->stiffnessScale = 1.0f - 0.18f * static_cast<float>(b);
        // The last bone has no bone below it to show where it ends, so its tip is set here.
        if (b == kTailBones - 1) sb->tip = {0, -step, 0};
        springs->bones.emplace_back(sb);
        up = bone->transform();
    }
    springs_ = springs;
}

void HairTie::DropTail() {
    if (GameObject* t = tail_.get()) {
        // Switched off first, so the old tail is inactive from here on, whenever the object itself
        // is removed.
        t->SetActive(false);
        GameObject::Destroy(t);
    }
    tail_ = nullptr;
    springs_ = nullptr;
}

// Does nothing without a tail, as for a bun. The push peaks at 0.4 s, passes zero at 0.8 s and
// peaks the other way at 1.2 s; Unit scales it to the face's size. The clock is not reset by a new
// tail.
void HairTie::FixedUpdate() {
    SpringManager* s = springs_.get();
    if (!s) return;
    clock_ += Time::fixedDeltaTime;
    s->wind = {kSway * Unit() * std::sin(clock_ * 2 * kPi / kSwayPeriod), 0};
}

// Refills one buffer shared by all calls, so the result holds only until the next call on this
// tie. With a full tail it has six points: the knot, four bones and the last bone's tip. Without a
// tail it is just the knot.
const std::vector<Vec2>& HairTie::Chain() const {
    chain_.clear();
    chain_.push_back(transform()->position().xy());
    if (SpringManager* s = springs_.get()) {
        for (const auto& r : s->bones)
            if (SpringBone* b = r.get()) chain_.push_back(b->transform()->position().xy());
        if (!s->bones.empty())
            if (SpringBone* last = s->bones.back().get()) chain_.push_back(last->transform()->TransformPoint(last->tip).xy());
    }
    return chain_;
}

GatherPlan HairTie::PlanFor(const GameObject& strand, const HairGather& g) const {
    GatherPlan p;
    const Transform* t = strand.transform();
    p.root = t->position().xy();
    if (const Transform* tip = t->childCount() > 0 ? t->GetChild(0) : nullptr) p.reach = (tip->position().xy() - p.root).Length();
    p.knot = transform()->position().xy();
    p.kind = kind;
    p.slot = g.slot;
    p.count = g.count;
    // Points into this tie's own buffer, so the plan must be used before the next Chain call and
    // while the tie lives. A bun has no chain and gets null.
    p.chain = kind == TieKind::Tie ? &Chain() : nullptr;
    p.bunRadius = kBunRadius * Unit();
    p.fan = kFan * Unit();
    return p;
}

}  // namespace ws
