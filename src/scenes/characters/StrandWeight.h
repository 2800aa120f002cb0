#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {
class SpringManager;
class HairWorking;
}  // namespace ws

namespace ws::characters {

// What a strand's bones feel besides their springs: their weight (wet under the shower, heavier)
// and, while the dryer blows on the strand, a gusty wind away from the finger. It moves only the
// bones; the strand's own turn stays the tools' to set.
class StrandWeight : public Behaviour {
public:
    float weight = 2.0f;      // SpringManager::weight when dry
    float wetWeight = 4.5f;   // under the shower
    float blast = 45;         // the dryer's push at the strand, per second squared, beyond its weight
    Vec2 breeze;              // a steady wind of the scene's own (a gallery's dryer), world units
    Ref<SpringManager> springs;
    Ref<HairWorking> hair;

    void FixedUpdate() override;

private:
    float gust_ = 0;
    bool lookedForHair_ = false;
};

}  // namespace ws::characters
