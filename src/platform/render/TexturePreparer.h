#pragma once
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace ws {

class Engine;

// Asynchronous scene loads: decodes a scene's images on the loader thread into the texture
// cache, then makes their SDL textures on the main thread.
class TexturePreparer : public AssetPreparer {
public:
    void Decode(const std::string& name) override;
    void Upload(const std::string& name) override;
    void ThreadDone() override;
    void SceneChanged(const std::vector<std::string>& keep) override;

    // Makes the engine use the shared preparer and release unreferenced textures when it
    // unloads unused assets.
    static void Install(Engine& engine);
    static bool IsImage(const std::string& name);
};

}  // namespace ws
