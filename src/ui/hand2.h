#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A hint hand that shrinks away four seconds after it first starts.
class hand2 : public Behaviour {
public:
    void Start() override;
};

}  // namespace ws
