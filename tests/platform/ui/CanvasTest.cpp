#include <gtest/gtest.h>

#include <vector>

#include "UiTestWorld.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"

using namespace ws;

namespace {

TEST(Canvas, DrawsActiveGraphicsInTreeOrderInScreenPixels) {
    test::UiWorld ui;
    ui.Open([](Transform* canvas) {
        // Each image is told apart by its red channel.
        auto add = [](const char* name, Transform* parent, float red) {
            RectTransform* rt = test::UiWorld::Element(name, parent, {0, 0}, {100, 100});
            rt->gameObject()->AddComponent<Image>()->color = Color(red, 1, 1, 1);
            return rt;
        };
        RectTransform* panel = add("Panel", canvas, 0.1f);
        add("Child", panel, 0.2f);
        add("Hidden", panel, 0.3f)->gameObject()->SetActive(false);
        add("Later", canvas, 0.4f);
        add("Off", canvas, 0.5f)->gameObject()->GetComponent<Image>()->SetEnabled(false);
    });
    DrawList list;
    ui.canvas->Draw(list);
    std::vector<int> reds;
    for (const auto& item : list.items()) {
        EXPECT_EQ(item.pass, DrawPass::Overlay);
        reds.push_back(list.vertices()[item.firstVertex].r);
    }
    EXPECT_EQ(reds, (std::vector<int>{26, 51, 102}));
    // The centred 100 x 100 element at scale 0.5: 245..295 by 455..505 pixels.
    const DrawVertex& v = list.vertices()[list.items()[0].firstVertex];
    EXPECT_FLOAT_EQ(v.pos.x, 245.0f);
    EXPECT_FLOAT_EQ(v.pos.y, 455.0f);
    EXPECT_EQ(ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen({300, 700})), Vec2(300, 700));
}

// A nested canvas draws its own tree; once it is queued for destruction the outer one takes it
// back at once, as it does for a disabled one.
TEST(Canvas, LeavesANestedCanvasTreeUntilThatCanvasGoesOrIsOff) {
    test::UiWorld ui;
    Canvas* inner = nullptr;
    ui.Open([&](Transform* canvas) {
        RectTransform* rt = test::UiWorld::Element("Inner", canvas, {0, 0}, {100, 100});
        inner = rt->gameObject()->AddComponent<Canvas>();
        test::UiWorld::Element("Picture", rt, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    });
    auto outerItems = [&] {
        DrawList list;
        ui.canvas->Draw(list);
        return list.items().size();
    };
    EXPECT_EQ(outerItems(), 0u);
    inner->SetEnabled(false);
    EXPECT_EQ(outerItems(), 1u);
    inner->SetEnabled(true);
    EXPECT_EQ(outerItems(), 0u);
    GameObject::Destroy(inner);
    EXPECT_EQ(outerItems(), 1u);
}

}  // namespace
