#pragma once
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "services/capture/GeneralScript.h"

namespace ws {

// A missing object or service inside a guarded operation: thrown by Need, caught by Guarded.
class ServiceFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object, or a ServiceFailure naming what was missing.
template <class T>
T* Need(T* p, const char* what) {
    if (!p) throw ServiceFailure(std::string("Object reference not set: ") + what);
    return p;
}

// The service layer's catch-all: a failure ends the operation and goes to the exception report
// with its label ("function not set" unless the operation names itself).
template <class F>
bool Guarded(F&& body, const std::string& function = "function not set") {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string(e.what()) + " (" + function + ")");
        GeneralScript::SendExceptionEmail(e.what(), function);
    } catch (...) {
        Log::Warning("unknown failure (" + function + ")");
        GeneralScript::SendExceptionEmail("unknown failure", function);
    }
    return false;
}

}  // namespace ws
