#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// On the tool follower: every physics step its trigger overlaps a strand, the strand gets the
// armed tools.
class TriggerCheck : public Behaviour {
public:
    static constexpr int kStrandLayer = 9;
    void OnTriggerStay2D(Collider2D* other) override;
};

}  // namespace ws
