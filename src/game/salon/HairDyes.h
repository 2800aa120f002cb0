#pragma once
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class HairWorking;
class MainController;

// The two extra dyes of the colour page. Two-tone: the next colour swatch dyes the tips of the
// strands it touches, fading from each strand's own colour at the root. Rainbow: each strand
// touched takes the next colour of the palette in turn. Both work through the dye's own flag,
// so the spray, the sounds and the colour counter stay the dye's.
class HairDyes : public Behaviour {
public:
    static Ref<HairDyes> instance;

    bool twoTone = false;  // the next swatch picks a tip colour
    bool rainbow = false;
    int rainbowNext = 0;   // the palette colour the next strand takes

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void TwoTone_Click();
    void Rainbow_Click();
    // Every colour swatch also calls this (beside the controller's own handler).
    void ColourPicked(int i);

    // Dyes the strand when one of the two modes is on; false leaves it to the plain dye.
    bool Dye(HairWorking& strand, float dt);

private:
    bool tipArmed_ = false;  // a swatch was picked in two-tone mode
    std::unordered_map<const HairWorking*, int> rainbowOf_;
};

}  // namespace ws
