#include <gtest/gtest.h>

#include <algorithm>

#include "AchievementWorld.h"
#include "game/achievements/AchievementItem.h"
#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace ws;

namespace {

// Left and right edges of an element in its row's units.
std::pair<float, float> Span(GameObject* go) {
    auto* rt = go->GetTransform<RectTransform>();
    const float x = rt->anchoredPosition().x, half = rt->size().x * 0.5f;
    return {x - half, x + half};
}

// Every row's description, drawn in the real font, stays inside its box, and the box stays
// clear of the star and of the claim button that take the row's right end.
TEST(AchievementRows, DescriptionsFitTheirBoxLeftOfTheStarAndTheClaimButton) {
    const std::string oldRoot = Assets::Root();
    Assets::SetRoot(WS_BUILD_DIR "/assets");
    test::AchievementWorld w;
    w.Open("2.CharacterSelection");
    w.OpenList();
    for (GameObject* rowObject : w.list()->achievementsRows) {
        auto* row = rowObject->GetComponent<AchievementItem>();
        Text* d = row->Description;
        SCOPED_TRACE(d->text());
        const Canvas* canvas = rowObject->GetComponentInParent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        DrawList list;
        d->DrawUi(list, *canvas, 0);
        ASSERT_NE(d->cachedTexture(), nullptr) << "the font did not open";
        const Vec2 box = d->gameObject()->GetTransform<RectTransform>()->size();
        EXPECT_LE(d->cachedTexture()->width() / canvas->scale(), box.x + 0.5f);
        EXPECT_LE(d->cachedTexture()->height() / canvas->scale(), box.y + 2.0f);
        const float right = Span(d->gameObject()).second;
        EXPECT_LE(right, std::min(Span(row->rewardImage).first, Span(row->claimBtn).first));
    }
    Assets::SetRoot(oldRoot);
}

}  // namespace
