/*
 * Runs the animated promotion handler in its two modes against scripted downloads. In splash mode
 * it gets the descriptor, downloads the GIFs or reuses cached ones, decodes them into the static
 * imagesList and opens the next scene; in display mode it plays entries of that list. Because the
 * list and the update flag are static, they carry the splash's result into later scenes. Tests
 * that repeat the download within one body therefore call ResetRunState before each round.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/GifPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "services/promo/GifCrossPromotionUtils_ZPK.h"
#include "support/GifMaker.h"
#include "ui/ParentalGate.h"

using namespace ws;
using Handler = GifCrossPromotionHandler_ZPK;

namespace {

// Builds a 6x4 GIF of solid frames whose colour index cycles through four values: five frames from
// 0 give 0, 1, 2, 3, 0. Neighbouring frames therefore always differ.
std::string Gif(int frames, unsigned char colour = 0) {
    std::vector<test::GifFrameSpec> f;
    for (int i = 0; i < frames; ++i) f.push_back(test::Solid(6, 4, static_cast<unsigned char>((colour + i) % 4)));
    return test::MakeGif(6, 4, f);
}

class GifPromo : public ::testing::Test {
protected:
    // The splash ends by opening "Next", so an empty scene of that name has to be registered
    // first.
    void SetUp() override { w.world.engine().RegisterScene("Next", [] {}); }

    // The splash: bar, percentage text and the handler in splash mode.
    void OpenSplash(const std::string& scene = "Splash") {
        w.world.Open(scene, [this] {
            RectTransform* canvas = flowbuild::MakeCanvas();
            bar = flowbuild::UiObject("Bar", canvas)->gameObject()->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            // Starts half full so that a test can see the handler reset the bar before it adds
            // progress.
            bar->fillAmount = 0.5f;
            percent = flowbuild::UiObject("Percent", canvas)->gameObject()->AddComponent<Text>();
            GameObject* loader = GameObject::Create("SplashLoader");
            handler = loader->AddComponent<Handler>();
            handler->player = loader->AddComponent<GifPlayer>();
            handler->SplashLoadCrossPromotion = true;
            handler->logOn = true;
            handler->splashSlider = bar;
            handler->FilVal = percent;
            handler->SceneName = "Next";
        });
    }
    // Leaves SplashLoadCrossPromotion unset, which puts the handler in display mode. PromoImage is
    // the whole item with its button, while the player sits on the picture inside it.
    void OpenDisplay(const std::string& scene = "Loading") {
        w.world.Open(scene, [this] {
            RectTransform* canvas = flowbuild::MakeCanvas();
            GameObject* item = flowbuild::UiObject("GifItem", canvas)->gameObject();
            button = item->AddComponent<Button>();
            GameObject* picture = flowbuild::UiObject("Gif", item->transform())->gameObject();
            picture->AddComponent<Image>();
            handler = flowbuild::UiObject("GifPromo", canvas)->gameObject()->AddComponent<Handler>();
            handler->player = picture->AddComponent<GifPlayer>();
            handler->PromoImage = item;
            handler->PlayBtn = button;
        });
    }
    std::string Active() const { return SceneManager::GetActiveScene()->name(); }
    // A list that was never made and an empty one both come back as no ids; tests that care about
    // the difference look at imagesList itself.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        if (Handler::imagesList)
            for (const auto& e : *Handler::imagesList) ids.push_back(e.bundleId);
        return ids;
    }

    test::PromoWorld w;
    Image* bar = nullptr;
    Text* percent = nullptr;
    Button* button = nullptr;
    Handler* handler = nullptr;
};

TEST_F(GifPromo, TheSplashDecodesEveryAnimationAndOpensTheNextScene) {
    const std::string desc = test::PromoWorld::Descriptor(1, {"com.a", "com.whiskersalon.game", "com.b", "com.c"}, "gif");
    w.Serve("gif.json", desc);
    // Served names follow the position in the descriptor, so number 1, the running app, is not
    // offered. The frame counts are 3, 5 and 6, which is why the third listed entry has 6.
    for (int i : {0, 2, 3}) w.Serve("i" + std::to_string(i) + ".gif", Gif(3 + i));
    OpenSplash();
    // Each of the three items adds its first 0.01 right away, which makes 0.03.
    EXPECT_NEAR(bar->fillAmount, 0.03f, 1e-6);  // from 0: each of the three shares starts at once
    w.world.Frames(2);
    EXPECT_EQ(Active(), "Next");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ((*Handler::imagesList)[2].m_gifTextureList.size(), 6u);
    EXPECT_EQ(Files::Read(GifCrossPromotionUtils_ZPK::GetSettingsFilePath()), desc);
    // Cached files are numbered by the position in the filtered list, 0 to 2, and not by the
    // numbers in the URLs.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Files::Exists(GifCrossPromotionUtils_ZPK::GetGifImagePath(i))) << i;
    EXPECT_TRUE(test::PromoWorld::Logged("NativeAds: First time file load"));
    EXPECT_TRUE(test::PromoWorld::Logged("Loading 0.3333333"));
}

TEST_F(GifPromo, ABrokenOrMissingAnimationIsSkippedWithItsErrorLine) {
    w.Serve("gif.json", test::PromoWorld::Descriptor(1, {"com.a", "com.b", "com.c", "com.d"}, "gif"));
    const std::string good = Gif(3);
    w.Serve("i0.gif", good);
    // Half of a good GIF starts with a proper header but breaks off, so the failure comes from the
    // decoder and not from the download.
    w.Serve("i1.gif", good.substr(0, good.size() / 2));
    w.Fail("i2.gif", "HTTP error 404");
    w.Serve("i3.gif", "<html><body>Not Found</body></html>");
    OpenSplash();
    w.world.Frames(2);
    EXPECT_EQ(Active(), "Next");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"com.a"}));
    // Three items fail but only two such lines are expected; the failed download is reported by
    // its own WWW error line.
    EXPECT_EQ(test::PromoWorld::LoggedCount("Gif texture get error."), 2);
    EXPECT_TRUE(test::PromoWorld::Logged("NativeAds: WWW error: HTTP error 404"));
    EXPECT_TRUE(test::PromoWorld::Logged("NativeAds: Failded to load image"));
    // A failed download must leave no cache file, or a later run could take it for a picture.
    EXPECT_FALSE(Files::Exists(GifCrossPromotionUtils_ZPK::GetGifImagePath(2)));
    EXPECT_FALSE(Handler::isLooding);
}

TEST_F(GifPromo, WithoutAnAnswerTheSplashMovesOnAtOnce) {
    struct Case {
        const char* what;
        std::function<void(test::PromoWorld&)> setUp;
        const char* line;
    } cases[] = {
        {"offline", [](test::PromoWorld& p) { PromoLinks::TestOverrides().reachable = false; (void)p; }, "At LoadConfig"},
        {"request error", [](test::PromoWorld& p) { p.Fail("gif.json", "Timeout was reached"); },
         "Gif Ads: WWW error: Timeout was reached"},
        {"not a descriptor", [](test::PromoWorld& p) { p.Serve("gif.json", "<html>502</html>"); },
         "NativeAds: Error parsing downloaded descriptor file"},
        {"no apps", [](test::PromoWorld& p) { p.Serve("gif.json", "{\"Version\": 1}"); }, "At LoadImages if"},
    };
    for (const Case& c : cases) {
        Handler::ResetRunState();
        // Without clearing, a line logged in an earlier round could satisfy the check of this one.
        Log::ClearHistory();
        c.setUp(w);
        OpenSplash(std::string("Splash ") + c.what);
        w.world.Frames(1);
        EXPECT_EQ(Active(), "Next") << c.what;
        EXPECT_TRUE(test::PromoWorld::Logged(c.line)) << c.what;
        // The list has no value at all here, which is different from a list with no entries.
        EXPECT_FALSE(Handler::imagesList) << c.what;
        // The override is global, so the offline case has to undo it or the following rounds would
        // be offline too.
        PromoLinks::TestOverrides().reachable = true;
    }
}

TEST_F(GifPromo, VersionsDecideWhatIsDownloadedAgain) {
    // An equal version downloads no GIF and decodes the three cached ones. A newer version with
    // two apps downloads 0 and 1 again and replaces the stored descriptor.
    struct Case {
        int served;
        int servedApps;
        std::vector<int> fetched;  // GIF downloads
        bool replaced;
    } cases[] = {
        {1, 3, {}, false},         // equal: the cached GIFs are decoded again
        {2, 2, {0, 1}, true},      // newer: those below its count go first, then come again
    };
    for (const Case& c : cases) {
        Handler::ResetRunState();
        w.http.asked.clear();
        const std::string cached = test::PromoWorld::Descriptor(1, {"com.a", "com.b", "com.c"}, "gif");
        // The cache is written before the splash opens, as if an earlier run had left version 1
        // with three GIFs.
        Files::Write(GifCrossPromotionUtils_ZPK::GetSettingsFilePath(), cached);
        for (int i = 0; i < 3; ++i) Files::Write(GifCrossPromotionUtils_ZPK::GetGifImagePath(i), Gif(2));
        // The equal-version round serves exactly the cached text, so both the version and the list
        // match.
        const std::string served = c.servedApps == 3 ? cached : test::PromoWorld::Descriptor(c.served, {"com.x", "com.y"}, "gif");
        w.Serve("gif.json", served);
        w.Serve("i0.gif", Gif(4));
        w.Serve("i1.gif", Gif(4));
        OpenSplash("Splash" + std::to_string(c.served));
        w.world.Frames(2);
        std::vector<int> fetched;
        for (int i = 0; i < 3; ++i)
            if (w.Asked("i" + std::to_string(i) + ".gif")) fetched.push_back(i);
        EXPECT_EQ(fetched, c.fetched) << c.served;
        EXPECT_EQ(Files::Read(GifCrossPromotionUtils_ZPK::GetSettingsFilePath()), c.replaced ? served : cached);
        EXPECT_EQ(Handler::imagesList->size(), static_cast<size_t>(c.servedApps));
        EXPECT_TRUE(Files::Exists(GifCrossPromotionUtils_ZPK::GetGifImagePath(2)));  // above the new count: kept
    }
}

// The bar's share per item, in 0.01 steps every 0.1 s, counted in single precision.
TEST_F(GifPromo, TheBarAdvancesInHundredthsUntilTheShareIsSpent) {
    // Rounding adds a step to the larger shares: 1 takes 101 steps of 0.01 and 1/2 takes 51, while
    // 1/4 and 1/5 take the expected 25 and 20.
    struct Case {
        int items;
        int steps;
        const char* text;
    } cases[] = {{1, 101, "100 %"}, {2, 51, "51 %"}, {4, 25, "25 %"}, {5, 20, "20 %"}};
    for (const Case& c : cases) {
        OpenSplash("Bar" + std::to_string(c.items));
        w.world.Frames(1);
        OpenDisplay("Holder" + std::to_string(c.items));
        RectTransform* canvas = flowbuild::MakeCanvas("BarCanvas");
        Image* fill = flowbuild::UiObject("Fill", canvas)->gameObject()->AddComponent<Image>();
        Text* text = flowbuild::UiObject("Text", canvas)->gameObject()->AddComponent<Text>();
        fill->fillAmount = 0;
        // The handler gets a new bar at zero, so only the share started below moves it.
        handler->splashSlider = fill;
        handler->FilVal = text;
        const RoutineId run = handler->StartCoroutine(handler->Loading(1.0f / static_cast<float>(c.items)));
        // The first step comes at once and each is followed by a wait of 0.1 s, so 20 steps end at
        // 2.0 s. The checks at 1.95 s and 2.05 s bracket that end.
        w.world.Seconds(0.1f * static_cast<float>(c.steps) - 0.05f);
        EXPECT_TRUE(handler->IsRunning(run)) << c.items;
        w.world.Seconds(0.1f);
        EXPECT_FALSE(handler->IsRunning(run)) << c.items;
        // The bar is capped at 1, which matters for the 101 steps that would otherwise reach 1.01.
        EXPECT_FLOAT_EQ(fill->fillAmount, std::min(1.0f, 0.01f * static_cast<float>(c.steps))) << c.items;
        EXPECT_EQ(text->text(), c.text) << c.items;
    }
}

TEST_F(GifPromo, DisplayHoldsTheFirstAndLastPicturesAndChangesEveryTwentySeconds) {
    std::vector<GifFrame> three;
    GifDecoder::DecodeAll(Gif(3), {}, &three, nullptr);
    // Fills the static list by hand, as a finished splash would leave it, so no download is
    // needed.
    Handler::imagesList.emplace();
    Handler::imagesList->push_back({three, "com.a"});
    Handler::imagesList->push_back({three, "com.b"});
    Handler::_updatesChecked = true;  // the splash has run
    OpenDisplay();
    GifPlayer* player = handler->player;
    // The three frames get five extra copies of the first in front and five of the last behind: 5
    // + 3 + 5 = 13.
    ASSERT_EQ(player->gifTextureList().size(), 13u);
    // Checks the copies at 0 to 4 and 8 to 12; places 5 to 7 are the animation itself.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(player->gifTextureList()[static_cast<size_t>(k)].texture, three.front().texture);
        EXPECT_EQ(player->gifTextureList()[static_cast<size_t>(8 + k)].texture, three.back().texture);
    }
    EXPECT_EQ(player->state(), GifPlayer::State::Playing);
    EXPECT_TRUE(handler->PromoImage->activeSelf());
    // Either entry may be picked first, so the test accepts both.
    EXPECT_TRUE(handler->id == "com.a" || handler->id == "com.b");
    button->Click();
    // A click brings up the parental gate first instead of leading straight out of the game.
    EXPECT_NE(ParentalGate::Shown(), nullptr);
    ParentalGate::CloseShown();

    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        shown.push_back(handler->id);
        w.world.Seconds(Handler::kDisplaySeconds);
        // The extra copies must not build up in the shared list: an entry shown a second time
        // would then have 23 pictures.
        EXPECT_EQ(player->gifTextureList().size(), 13u);
    }
    // Over eight turns both entries have to come up, whichever was first.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "com.a"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "com.b"), shown.end());
    EXPECT_TRUE(w.http.asked.empty());  // display mode never downloads after the splash
}

TEST_F(GifPromo, DisplayWithoutAnimationsStaysHidden) {
    // No splash has run and no list was filled, so the handler has nothing to pick from and the
    // item must stay hidden.
    OpenDisplay();
    w.world.Frames(2);
    EXPECT_TRUE(test::PromoWorld::Logged("No Gif Images"));
    EXPECT_FALSE(handler->PromoImage->activeSelf());
}

}  // namespace
