#pragma once
#include <string>

namespace ws {

// A shared library opened when it is first needed rather than when the program starts: a run
// that never needs it (a quit, a headless run without a window or a download) does not pay for
// loading it and everything it pulls in, and one that does may open it on another thread early.
class LateLibrary {
public:
    explicit LateLibrary(const char* soname) : soname_(soname) {}
    // Opens it. Not guarded: users open and bind inside a function-local static's initialisation,
    // which any thread may reach first. False with the loader's reason in error().
    bool Open();
    // Binds `fn` to the library's function `name`; false, with the reason, if it has none.
    template <class F>
    bool Bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(Symbol(name));
        return fn != nullptr;
    }
    const std::string& error() const { return error_; }

private:
    void* Symbol(const char* name);
    const char* soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace ws
