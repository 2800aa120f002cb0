#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace ws {

class SpriteMeshInstance;
class MainController;

// A hair strand answering the salon's tools: the dryer and the shower every physics step,
// shampoo foam under the finger, and the contact tools through CuttingHairs.
class HairWorking final : public Behaviour {
public:
    bool Tap = false;  // the dryer is blowing on this strand
    int counter1 = 0;  // frame in the style frames of the strand's tag
    Ref<SpriteMeshInstance> game_obj;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnPointerOver() override;

    // Applies the armed contact tools to this strand once.
    void CuttingHairs();
    float map01(float value, float min, float max) const;

    static constexpr float kDryerFloor = -2.33f;  // presses at or below are on the tool panel

private:
    void Scissors(MainController& c, Vec2 p, float minCut, float minScale, bool sound);
    void Comb(MainController& c, Vec2 p);
    void Grow(MainController& c);
    void StyleStep(MainController& c, const char* target);
    void Unwind(MainController& c);
    void Dye(MainController& c);
    void SpringCheck();
    void ClearFoam(MainController& c);

    // A press or release in a frame without a physics step still reaches the next step.
    int lastStepFrame_ = -1;
    // A newer turn or cut replaces the one in flight rather than piling up under it.
    Tween turn_, cut_;
    bool pendingDown_ = false, pendingUp_ = false;
};

}  // namespace ws
