/*
 * Forwards scene, asset and collection requests to the current engine and keeps no scene state of
 * its own, so the engine has to be in place before a call.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace ws {

void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().LoadSceneAsync(buildIndex);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
const std::string& SceneManager::ActiveSceneName() {
    // Returned by reference when no scene is active, so it has to outlive the call.
    static const std::string none;
    Scene* s = Engine::Current().activeScene();
    return s ? s->name() : none;
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().scenes().size()); }

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() { return Engine::Current().UnloadUnusedAssets(); }
void GC::Collect() { Engine::Current().GarbageCollect(); }

}  // namespace ws
