#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncOperation.h"

namespace ws {

class Scene;

// The scene service as game code calls it.
struct SceneManager {
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene* GetActiveScene();
    static const std::string& ActiveSceneName();
    static int sceneCountInBuildSettings();
};

struct Resources {
    // Releases cached assets nothing references; done at the start of the next frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

struct GC {
    static void Collect();
};

}  // namespace ws
