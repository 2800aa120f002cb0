#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class HairTie;

enum class TieKind { Tie, Bun };

// A strand held by a hair tie. The strand's own transform stays as the tools left it (so its
// saved values never see the tie); only its drawing goes from the root to the tie, and what is
// left of it hangs from the tie as part of one ponytail or is coiled into the bun.
class HairGather : public Component {
public:
    Ref<HairTie> tie;
    int slot = 0;   // place in the bundle, ordered round the knot so neighbours never cross
    int count = 1;  // strands in the bundle

    // Null when the strand hangs free (never gathered, let go, or its tie is gone).
    static HairGather* Of(const GameObject& strand);
};

// The drawn shape of one gathered strand, all in world units.
struct GatherPlan {
    Vec2 root;
    float reach = 0;   // the strand's length
    Vec2 knot;         // the tie's middle
    TieKind kind = TieKind::Tie;
    int slot = 0, count = 1;
    const std::vector<Vec2>* chain = nullptr;  // ponytail: the knot, then the swinging bones
    float bunRadius = 0.5f;
    float fan = 0.6f;  // how far the ponytail's end spreads across
};

// `toKnot`: root to where the strand is held. `rest`: what is left of the strand beyond that,
// along the ponytail's chain or coiled round the knot (empty when nothing is left).
void GatheredSpine(const GatherPlan& p, std::vector<Vec2>& toKnot, std::vector<Vec2>& rest);

}  // namespace ws
