#pragma once
#include <string>
#include <vector>

namespace ws {

// A runtime service that takes part in the frame: input, physics, UI events, tweens, drawing.
// Hooks run in the order systems were added.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}      // after the clock is read: read input
    virtual void AfterFixedUpdate() {}  // each fixed step: spring bones, trigger overlaps
    virtual void PointerEvents() {}   // UI first, then world colliders
    virtual void AfterUpdate() {}     // before timed sequences resume
    virtual void Tweens() {}
    virtual void Render() {}
    virtual void EndFrame() {}        // after end-of-frame waits
    virtual void OnSceneSwitched() {}
};

// Prepares a scene's assets before it is built: Decode on a worker thread (must be thread-safe),
// Upload on the main thread.
class AssetPreparer {
public:
    virtual ~AssetPreparer() = default;
    virtual void Decode(const std::string& name) = 0;
    virtual void Upload(const std::string& name) = 0;
    // Called on the loader thread after its last Decode: frees what the decoders kept per thread.
    virtual void ThreadDone() {}
    // After a scene change, once the new scene is built: drop what no scene holds any more,
    // except the new scene's own listed assets.
    virtual void SceneChanged(const std::vector<std::string>& keep) { (void)keep; }
};

}  // namespace ws
