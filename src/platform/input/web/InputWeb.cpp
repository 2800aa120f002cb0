#include "platform/input/Input.h"

namespace ws {

// The page injects its pointer, touch and key events (app/web/WebPage.cpp): nothing to pump.
void Input::PumpSdl() {}

}  // namespace ws
