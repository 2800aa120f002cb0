#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A foam bubble that pops by itself a moment after it appears.
class Bubb_False : public Behaviour {
public:
    void OnEnable() override;

    static constexpr float kDelayMin = 0.35f, kDelayMax = 0.55f, kPopSeconds = 0.25f;

private:
    void Popped();
};

}  // namespace ws
