#pragma once
// The busiest salon frame: scissors swept across every strand of the largest real hair group,
// 200 live foams, every particle system playing; logic only, or drawn at width x height. Free of
// Google Benchmark and SDL, so that the desktop benches and the browser's play the same frame.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/salon/MainController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/Texture.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Characters.h"

namespace ws::bench {

struct SalonFrame {
    SalonFrame(const char* assets, bool draw, bool hair, int width = 540, int height = 960, int threads = 0,
               bool keepBackdrop = true) {
        TextureCache::SetRoot(assets);
        Assets::SetRoot(assets);
        prefs.OpenInMemory();
        Preferences::SetCurrent(&prefs);
        GameManager::Instance().SelectedChar = 0;
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->SetPreferences(&prefs);
        for (System* s : std::initializer_list<System*>{&input, &physics, &events, &pointer, &tweens, &animators})
            engine->AddSystem(s);
        if (draw) {
            RendererConfig rc;
            rc.width = width;
            rc.height = height;
            rc.rasterThreads = threads;
            rc.keepBackdrop = keepBackdrop;
            renderer = std::make_unique<Renderer>(rc);
            engine->AddSystem(renderer.get());
        } else {
            Screen::Set(540, 960, 0, 0, 540, 960);
        }
        engine->RegisterScene("3.WorkingScene", BuildWorkingScene);
        engine->LoadScene("3.WorkingScene");
        engine->StepFrames(3);
        // The animal with the most strands is the busiest salon.
        int most = 0;
        size_t count = 0;
        const auto& chars = MainController::instance->All_Char;
        for (size_t i = 0; i < chars.size(); ++i)
            if (size_t n = characters::Strands(chars[i]).size(); n > count) {
                count = n;
                most = static_cast<int>(i);
            }
        if (most != GameManager::Instance().SelectedChar) {
            GameManager::Instance().SelectedChar = most;
            engine->LoadScene("3.WorkingScene");
            engine->StepFrames(3);
        }
        character = most;
        MainController& c = *MainController::instance.get();
        c.NextArrow();
        c.Scissor_Click();
        c.hairbool = false;  // the foams stay for the whole run
        if (!hair && c.All_Hairs) c.All_Hairs->SetActive(false);
        if (c.All_Hairs) {
            std::vector<SpriteMeshInstance*> meshes;
            c.All_Hairs->GetComponentsInChildren(meshes, true);
            strands = static_cast<int>(meshes.size());
            for (auto* m : meshes) strandTransforms.push_back(m->transform());
        }
        for (int i = 0; i < 200; ++i) {
            GameObject* foam = c.Foam.Instantiate();
            foam->transform()->SetPosition({-2.0f + 0.02f * static_cast<float>(i), 5, -0.1f});
            c.AllFoams.push_back(foam);
        }
        std::vector<ParticleSystem*> all;
        GameObject::FindObjectsOfType(all);
        for (ParticleSystem* p : all) {
            p->loop = true;
            p->Play();
        }
        input.InjectPointerDown(ToScreen(-3, 5.5f));
        for (int i = 0; i < 240; ++i) Frame();  // warm: pools, trail, particle counts
    }
    ~SalonFrame() {
        engine->Shutdown();
        Preferences::SetCurrent(nullptr);
    }
    static Vec2 ToScreen(float x, float y) { return {(x / 5.4f + 1) * 270.0f, ((y - 2.5f) / 9.6f + 1) * 480.0f}; }
    // The finger sweeps across the hair and back; every strand grows back before the frame, so
    // every contact cuts again.
    void Frame() {
        for (Transform* t : strandTransforms) t->SetLocalScale({1, 1, 1});
        const float x = 3.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        input.InjectPointerMove(ToScreen(x, 5.5f + 0.8f * std::cos(static_cast<float>(frame) * 0.11f)));
        if (renderer) renderer->RequestFrame();
        engine->Step();
    }

    Preferences prefs;
    Input input;
    PhysicsWorld physics;
    EventSystem events;
    ColliderPointer pointer;
    TweenService tweens;
    AnimatorSystem animators;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    int frame = 0;
    int strands = 0;
    int character = 0;
    std::vector<Transform*> strandTransforms;
};

}  // namespace ws::bench
