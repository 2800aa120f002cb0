#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

// A breathing button: squeezes one axis by `val` and back, for as long as it is enabled.
class BtnAnim : public Behaviour {
public:
    Vec3 scalOrg{1, 1, 1};  // the scale when first started
    int RandNum = 0;        // 0 squeezes x, 1 squeezes y
    bool Stop = true;       // the loop goes on while set
    float val = 0.1f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Breathe();
};

}  // namespace ws
