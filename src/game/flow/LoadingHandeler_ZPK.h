#pragma once
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"

namespace ws {

class Button;
class GameObject;
class Image;
class Text;

// How the loading screen names its target.
enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

// The loading screen: preloads the target in the background with a progress bar, then waits for
// a tap (or 15 s) before letting it take over.
class LoadingHandeler_ZPK : public Behaviour {
public:
    SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
    int sceneIndex = 0;
    std::string sceneName;
    Image* slider = nullptr;
    Text* sliderText = nullptr;
    GameObject* gifItem = nullptr;            // the promotion item; not driven here
    GameObject* loadingGroup = nullptr;       // shown while loading
    GameObject* tapToContinueGroup = nullptr; // hidden until loading is done
    Button* loadingButton = nullptr;          // taken from this object at start
    std::shared_ptr<AsyncOperation> sceneToLoad;
    float progress = 0;

    void Start() override;
    void LoadNextScene();
    void CallToNextScene();

    Task PreLoadScene();
    Task DeleteExtraAsset();

    static constexpr float kSettleSeconds = 5;
    static constexpr float kTimeoutSeconds = 15;
};

// A float as the progress text shows it: general format, at most 7 significant digits, no
// trailing zeros ("100", "77.77778").
std::string FormatGeneral(float value);

}  // namespace ws
