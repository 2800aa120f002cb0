#include "services/capture/GeneralScript.h"

namespace ws {

void GeneralScript::SendExceptionEmail(const std::string& /*exception*/, const std::string& /*function*/) {}

}  // namespace ws
