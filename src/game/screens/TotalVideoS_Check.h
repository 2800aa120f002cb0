#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// Carried by every lock overlay: how many watched videos open it.
class TotalVideoS_Check : public Behaviour {
public:
    int TotalNum = 0;
};

}  // namespace ws
