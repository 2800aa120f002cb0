// The desktop toast: its queue and timing, and that it lies over every canvas without taking touches.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Toast.h"
#include "platform/services/ToastOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "../render/RenderFixture.h"

using namespace ws;
using namespace ws::test;

namespace {

// Builds the scene the toast is tested over and makes this toast the current one. The systems and
// the toast are members of the fixture, while the engine and the static current toast only point
// at them, so TearDown has to detach them before they are destroyed. Layout units are twice the
// viewport pixels, which is why ToastCentre halves its sum: the layout centre 540, 960 is pixel
// 270, 480.
struct ToastScene : RenderFixture {
    Input input;
    EventSystem events;
    DesktopToast toast;
    // Counts clicks on the full-screen button; a toast that took the touch would leave it at 0.
    int clicks = 0;

    void SetUp() override {
        // The base comes first because it provides the world used below.
        RenderFixture::SetUp();
        world->engine().AddSystem(&input);
        world->engine().AddSystem(&events);
        Toast::SetCurrent(&toast);
        // A game canvas with a high order and a full-screen button under the toast's place.
        OpenScene([this] {
            GameObject* go = GameObject::CreateWith<RectTransform>("GameCanvas");
            go->AddComponent<Canvas>()->sortingOrder = 500;
            auto* rt = GameObject::CreateWith<RectTransform>("Wall", go->transform())->GetTransform<RectTransform>();
            rt->Place({0, 0}, {1080, 1920});
            auto* img = rt->gameObject()->AddComponent<Image>();
            img->color = Color::FromBytes(255, 0, 0);
            rt->gameObject()->AddComponent<Button>()->AddListener([this] { ++clicks; });
        });
    }
    void TearDown() override {
        // Undoes SetUp in reverse, and the base goes last because the world is still needed to
        // remove the systems.
        Toast::SetCurrent(nullptr);
        world->engine().RemoveSystem(&events);
        world->engine().RemoveSystem(&input);
        RenderFixture::TearDown();
    }
    // The toast's centre in viewport pixels (origin bottom-left).
    Vec2 ToastCentre() const { return (Vec2{540, 960} + ToastOverlay::kPosition) * 0.5f; }
};

TEST_F(ToastScene, ShowsEachMessageInTurnForItsLength) {
    Toast::Show("first");
    Toast::Show("second", ToastLength::Short);
    ToastOverlay* o = toast.overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->currentText(), "first");
    // The message on show is not counted as queued.
    EXPECT_EQ(o->queued(), 1u);
    // Time is checked on both sides of the change: 0.1 s before the end "first" is still up, and
    // 0.2 s later, 0.1 s past the end, "second" has replaced it. No length was given for "first",
    // so the long one is the default.
    world->Seconds(Toast::kLongSeconds - 0.1f);
    EXPECT_EQ(o->currentText(), "first");
    world->Seconds(0.2f);
    EXPECT_EQ(o->currentText(), "second");
    world->Seconds(Toast::kShortSeconds);
    EXPECT_FALSE(o->showing());
    EXPECT_TRUE(o->card->gameObject()->activeInHierarchy() == false);
    bool logged = false;
    for (const std::string& l : Log::History()) logged = logged || l.find("Toast: second") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ToastScene, DrawnAboveEveryCanvasAndTouchesPassThrough) {
    Rgb before = PixelAt(*Shot(), static_cast<int>(ToastCentre().x), static_cast<int>(ToastCentre().y));
    EXPECT_EQ(before, (Rgb{255, 0, 0}));
    Toast::Show("Image Save To Gallery");
    world->Seconds(0.5f);  // faded in
    Rgb during = PixelAt(*Shot(), static_cast<int>(ToastCentre().x) - 400, static_cast<int>(ToastCentre().y));
    EXPECT_LT(during.r, 100) << "the card covers the game's canvas";

    // Press and release each get a frame of their own, so that the event system sees them as two
    // steps of one click.
    input.InjectPointerDown(ToastCentre());
    world->Frames(1);
    input.InjectPointerUp(ToastCentre());
    world->Frames(1);
    EXPECT_EQ(clicks, 1) << "the toast takes no touch";
}

TEST_F(ToastScene, SurvivesSceneLoads) {
    Toast::Show("kept");
    // The new scene builds nothing, so an overlay found afterwards can only come from the toast
    // itself.
    world->Open("Other", [] {});
    ASSERT_NE(toast.overlay(), nullptr);
    EXPECT_EQ(toast.overlay()->currentText(), "kept");
}

}  // namespace
