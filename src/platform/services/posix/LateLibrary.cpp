/*
 * Opens a shared library on the first symbol lookup and keeps the latest failure as text.
 */
#include "platform/services/posix/LateLibrary.h"

#include <dlfcn.h>

namespace ws {

bool LateLibrary::Open() {
    if (handle_) return true;
    // A failed load is not tried again. A missing symbol also sets error_, but the handle test
    // above lets later lookups go on.
    if (!error_.empty()) return false;
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = std::string("cannot load ") + soname_ + ": " + (why ? why : "unknown reason");
    }
    return handle_ != nullptr;
}

void* LateLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    void* fn = ::dlsym(handle_, name);
    if (!fn) error_ = std::string(soname_) + " has no " + name;
    return fn;
}

}  // namespace ws
