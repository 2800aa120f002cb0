#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A panel that hides itself two seconds after it first starts.
class destPanel : public Behaviour {
public:
    void Start() override;

private:
    void Hide();
};

}  // namespace ws
