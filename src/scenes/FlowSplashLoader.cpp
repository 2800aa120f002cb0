/*
 * Opens the scene named in SceneName from a coroutine begun in Start, without waiting.
 */
#include "scenes/FlowSplashLoader.h"

#include "platform/core/SceneManager.h"

namespace ws {

void FlowSplashLoader::Start() { StartCoroutine(SimpleLoading(100)); }

Task FlowSplashLoader::SimpleLoading(float) {
    SceneManager::LoadScene(SceneName);
    co_return;
}

}  // namespace ws
