#pragma once
#include <string>

namespace ws {

// The exception report every guarded service operation calls with the failure's message and a
// label. It sends nothing: the label is all a report would carry.
class GeneralScript {
public:
    static void SendExceptionEmail(const std::string& exception, const std::string& function);
};

}  // namespace ws
