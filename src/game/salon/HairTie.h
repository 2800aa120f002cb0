#pragma once
#include <vector>

#include "game/salon/HairGather.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class SpringManager;
class Transform;

// A hair tie or a bun ring placed on the face. Dropped on the hair it gathers the strands that
// pass near it: a tie lets what is left of them hang as one ponytail on a spring chain of its
// own that swings; a bun ring coils them round itself. Picked up or thrown away, it lets go.
class HairTie : public Behaviour {
public:
    TieKind kind = TieKind::Tie;
    // The placed object's name says which it is.
    static const char* NameOf(TieKind k) { return k == TieKind::Bun ? "BunRing" : "HairTie"; }

    // In the face's units (the tie's parent): how near the knot a strand must pass.
    static constexpr float kReach = 1.3f;
    static constexpr float kBunRadius = 0.42f;
    static constexpr float kFan = 0.9f;
    static constexpr float kMinTail = 0.4f;
    // The ponytail's sway: a gentle push to and fro (world units per second squared).
    static constexpr float kSway = 8.0f, kSwayPeriod = 1.6f;
    static constexpr int kTailBones = 4;
    // Drawing order of what hangs from the tie or coils round the ring: above all loose hair,
    // under the accessories.
    static constexpr int kHeldOrder = 19;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Takes the strands under `hair` that pass within reach and that no other tie holds; returns
    // how many it holds. Gathering again first lets the old ones go.
    int Gather(Transform* hair);
    void LetGo();
    int held() const { return static_cast<int>(strands_.size()); }
    bool Holds(const GameObject& strand) const;

    // The hair group beside the face the tie sits on (null when it sits elsewhere).
    Transform* Hair() const;

    // How one held strand is drawn now, in world units.
    GatherPlan PlanFor(const GameObject& strand, const HairGather& g) const;
    const std::vector<Vec2>& Chain() const;  // the knot, then the ponytail's bones (world)

private:
    float Unit() const;  // world units per face unit
    void BuildTail(float length);
    void DropTail();

    std::vector<Ref<GameObject>> strands_;
    Ref<GameObject> tail_;
    Ref<SpringManager> springs_;
    float clock_ = 0;
    mutable std::vector<Vec2> chain_;
    bool wired_ = false;
};

}  // namespace ws
