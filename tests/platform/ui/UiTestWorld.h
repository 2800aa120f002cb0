#pragma once
// A headless world with input and the UI's event system, a 540 x 960 viewport (canvas scale
// 0.5) and helpers to build UI and to tap in canvas units.
#include <functional>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ws::test {

class UiWorld {
public:
    UiWorld() {
        Screen::Set(540, 960, 0, 0, 540, 960);
        world.engine().AddSystem(&input);
        world.engine().AddSystem(&events);
    }
    ~UiWorld() {
        world.engine().RemoveSystem(&events);
        world.engine().RemoveSystem(&input);
    }

    // Opens a scene holding one canvas; `build` fills it.
    void Open(std::function<void(Transform* canvas)> build) {
        world.Open("UI", [this, build] {
            GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
            canvas = go->AddComponent<Canvas>();
            build(go->transform());
        });
    }

    static RectTransform* Element(const char* name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        auto* rt = GameObject::CreateWith<RectTransform>(name, parent)->GetTransform<RectTransform>();
        rt->Place(pos, size, anchor);
        return rt;
    }

    // Pointer actions at canvas points, one frame each.
    static Vec2 Px(Vec2 canvasPoint) { return canvasPoint * 0.5f; }
    void Down(Vec2 c) { input.InjectPointerDown(Px(c)); world.Frames(1); }
    void Move(Vec2 c) { input.InjectPointerMove(Px(c)); world.Frames(1); }
    void Up(Vec2 c) { input.InjectPointerUp(Px(c)); world.Frames(1); }
    void Tap(Vec2 c) { Down(c); Up(c); }

    TestWorld world;
    Input input;
    EventSystem events;
    Canvas* canvas = nullptr;
};

}  // namespace ws::test
