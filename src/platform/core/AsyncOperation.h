#pragma once
#include <functional>

namespace ws {

// A background operation the game can poll or await: scene loads and asset releases.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Scene loads hold at 0.9 until this is true. Setting it again later is harmless.
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool on) { allow_ = on; }

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
};

}  // namespace ws
