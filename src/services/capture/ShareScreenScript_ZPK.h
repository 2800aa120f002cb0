#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A share button: a fresh capture of the screen through the share sheet.
class ShareScreenScript_ZPK : public Behaviour {
public:
    void ShareScreenShot();
};

}  // namespace ws
