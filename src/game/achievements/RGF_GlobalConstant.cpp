#include "game/achievements/RGF_GlobalConstant.h"

namespace ws {

int RGF_GlobalConstant::notificationCount = 0;

}  // namespace ws
