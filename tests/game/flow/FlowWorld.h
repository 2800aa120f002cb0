#pragma once
// A headless world for the game's flow: input, the UI's event system and tweens on the virtual
// clock, a 540 x 960 viewport, the real scene builders of the flow and small stand-ins for the
// salon's scenes.
#include <functional>
#include <string>

#include "game/flow/GameManager.h"
#include "game/screens/SelectionObj.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace ws::test {

class FlowWorld {
public:
    FlowWorld() {
        GameManager::ResetForTests();
        Screen::Set(540, 960, 0, 0, 540, 960);
        // The grown-ups have answered the menu's notice and consent and rated: the flow's
        // tests walk the screens, not the dialogs.
        for (const char* key : {"Privacy_Lock", "PrivacyPolicy", "AppRate"}) world.prefs().SetInt(key, 1);
        engine().AddSystem(&input);
        engine().AddSystem(&events);
        engine().AddSystem(&tweens);
    }
    ~FlowWorld() {
        engine().Shutdown();
        engine().RemoveSystem(&tweens);
        engine().RemoveSystem(&events);
        engine().RemoveSystem(&input);
        GameManager::ResetForTests();
        // The clip cache would otherwise outlive the audio registry at exit.
        AudioClip::ClearCache();
    }

    Engine& engine() { return world.engine(); }

    // The flow's own scenes, plus stand-ins for the salon: the working scene holds "CharParent"
    // with one character inside, as its finish leaves it.
    void RegisterFlowScenes() {
        Engine& e = engine();
        e.RegisterScene(kSplashScene, BuildSplashScene);
        e.RegisterScene("1.Mainmenu", BuildMainMenuScene);
        e.RegisterScene("2.CharacterSelection", BuildSelectionScene);
        e.RegisterScene("LoadingScene", BuildLoadingScene);
        e.RegisterScene("3.TutorialWorkingScene", [] { GameObject::Create("TutorialStandIn"); });
        e.RegisterScene("3.WorkingScene", [] {
            GameObject::Create("WorkingStandIn");
            GameObject* holder = GameObject::Create("CharParent");
            GameObject::Create("Fox", holder->transform());
        });
        e.RegisterScene("4.VictoryScene", BuildVictoryScene);
        e.RegisterScene("5.FinalScene", BuildFinalScene);
        e.RegisterScene("MiniGame", BuildMiniGameScene);
    }

    void Load(const std::string& scene) {
        engine().LoadScene(scene);
        world.Frames(1);
    }
    // What the working scene's finish does: carry the character and open the verdict.
    void FinishSalon() {
        GameObject* holder = GameObject::Find("CharParent");
        GameObject::DontDestroyOnLoad(holder);
        Load("4.VictoryScene");
    }

    const std::string& Active() { return SceneManager::ActiveSceneName(); }

    // Opens the selection and lets its first carousel step end.
    SelectionObj* OpenSelection() {
        Load("2.CharacterSelection");
        world.Seconds(0.7f);
        GameObject* go = GameObject::Find("SelectionObj");
        return go ? go->GetComponent<SelectionObj>() : nullptr;
    }

    // The first active button bound under `operation` (with `argument` when given).
    static Button* FindButton(const std::string& operation, int argument = -1) {
        std::vector<Button*> all;
        GameObject::FindObjectsOfType<Button>(all);
        for (Button* b : all)
            for (const auto& l : b->boundListeners())
                if (l.operation == operation && (argument < 0 || (l.hasArgument && l.argument == argument)))
                    return b;
        return nullptr;
    }
    // A real tap at the button's centre, one frame down and one frame up.
    bool Tap(const std::string& operation, int argument = -1) {
        Button* b = FindButton(operation, argument);
        if (!b) return false;
        auto* rt = b->gameObject()->GetTransform<RectTransform>();
        TapCanvas(rt->CanvasCenter());
        return true;
    }
    void TapCanvas(Vec2 c) {
        input.InjectPointerDown(c * 0.5f);
        world.Frames(1);
        input.InjectPointerUp(c * 0.5f);
        world.Frames(1);
    }

    TestWorld world;
    Input input;
    EventSystem events;
    TweenService tweens;
};

}  // namespace ws::test
