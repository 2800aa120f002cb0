/*
 * Runs the icon promotion window in a headless scene against scripted downloads and a real cache
 * folder. A test typically prepares the cache and the answers, opens the window, and then checks
 * the files, the URLs asked for, the log and the icon. The handler keeps class-wide state for a
 * run, so loops that replay a start reset it for each case. Scene names matter too: a name is
 * built once, so a new window setup needs a new name.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FlowBuild.h"
#include "services/promo/SelfCrossPromoUtils.h"
#include "ui/ParentalGate.h"

using namespace ws;

namespace {

// The widget pointers are refilled by each scene build, so after a second OpenWindow they refer to
// the newer scene.
class IconWindow : public ::testing::Test {
protected:
    // Opens a scene with the window; `prefetch` sets the handler's prefetch mode.
    void OpenWindow(bool prefetch = false, const std::string& scene = "Menu") {
        // The build function runs inside Open, which steps the engine once, so the pointers are
        // set by the time Open returns. If the name is already registered, this function is
        // ignored and the earlier one, with its own prefetch value, stays in use.
        w.world.Open(scene, [this, prefetch] {
            RectTransform* canvas = flowbuild::MakeCanvas();
            GameObject* holder = flowbuild::UiObject("PromoWindow", canvas)->gameObject();
            GameObject* icon = flowbuild::UiObject("PromoIcon", holder->transform())->gameObject();
            image = icon->AddComponent<Image>();
            play = icon->AddComponent<Button>();
            ok = flowbuild::UiObject("OkBtn", holder->transform())->gameObject()->AddComponent<Button>();
            ok->Bind("Scene.Bound", [this] { ++boundClicks; });
            handler = holder->AddComponent<SelfCrossPromotionHandler>();
            handler->SplashLoadCrossPromotion = prefetch;
            handler->logOn = true;
            handler->PromoImage = image;
            handler->PlayBtn = play;
            handler->OkBtn = ok;
            handler->PromoWindow = holder;
        });
        // The tests look at results straight after this, so descriptor and icon downloads have to
        // finish within these frames.
        w.world.Frames(3);
    }
    // Needs both an active object and a sprite, because an active icon may still have no picture.
    bool Shown() const { return image->gameObject()->activeSelf() && image->sprite; }
    // The icon count is separate from the descriptor's, so a test can leave a cache with icons
    // missing. The 2x2 size differs from that of the served pictures.
    void Cache(const std::string& descriptor, int icons) {
        Files::Write(SelfCrossPromoUtils::GetSettingsFilePath(), descriptor);
        for (int i = 0; i < icons; ++i) Files::Write(SelfCrossPromoUtils::GetImagePath(i), test::PromoWorld::Png(2, 2));
    }

    test::PromoWorld w;
    Image* image = nullptr;
    Button* play = nullptr;
    Button* ok = nullptr;
    SelfCrossPromotionHandler* handler = nullptr;
    int boundClicks = 0;
};

// The middle id equals applicationId in the settings, so the handler must drop that entry and
// close the gap: i0.png is stored as icon 0 and i2.png as icon 1, leaving no icon 2.
TEST_F(IconWindow, FirstDownloadKeepsTheDescriptorAndIconsAndShowsOneApp) {
    const std::string desc = test::PromoWorld::Descriptor(1, {"com.a&x=1", "com.whiskersalon.game", "com.b"});
    w.Serve("promo.json", desc);
    w.Serve("i0.png", test::PromoWorld::Png(8, 6));
    w.Serve("i2.png", test::PromoWorld::Png(8, 6));
    OpenWindow();
    EXPECT_EQ(Files::Read(SelfCrossPromoUtils::GetSettingsFilePath()), desc);
    EXPECT_TRUE(Files::Exists(SelfCrossPromoUtils::GetImagePath(0)));
    EXPECT_TRUE(Files::Exists(SelfCrossPromoUtils::GetImagePath(1)));  // the third entry moved up
    EXPECT_FALSE(Files::Exists(SelfCrossPromoUtils::GetImagePath(2)));
    EXPECT_EQ(w.Asked("i1.png"), 0);  // the running app's icon is never fetched
    EXPECT_TRUE(test::PromoWorld::Logged("SelfCrossPromo: First time file load"));
    ASSERT_TRUE(Shown());
    EXPECT_FLOAT_EQ(image->sprite->pixelsPerUnit, 40);
    // Width 8 comes from the served 8x6 picture.
    EXPECT_EQ(image->sprite->w, 8);
    // Two apps remain after the filter and either may be chosen, so the test accepts both.
    EXPECT_TRUE(handler->id == "com.a&x=1" || handler->id == "com.b");

    // Both buttons ask the grown-ups first; the scene's own binding stays.
    ok->Click();
    EXPECT_EQ(boundClicks, 1);
    ASSERT_NE(ParentalGate::Shown(), nullptr);
    EXPECT_TRUE(w.opener.opened.empty());
}

// The id holds characters that would otherwise split or end the query: & becomes %26, = becomes
// %3D, the space %20 and # %23.
TEST_F(IconWindow, TheStorePageCarriesTheIdEncoded) {
    RecordingUrlOpener opener;
    UrlOpener::SetCurrent(&opener);
    OpenWindow();
    PromoLinks::StoreAction("com.a&x=1 #")();
    ParentalGate* gate = ParentalGate::Shown();
    ASSERT_NE(gate, nullptr);
    gate->HoldDown();
    // Holds a little past the required time, on the virtual clock, so that rounding in frame steps
    // can't leave the hold short.
    w.world.Seconds(ParentalGate::kHoldSeconds + 0.2f);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://store.invalid/store/apps/details?id=com.a%26x%3D1%20%23");
    // The local opener dies at the end of the test, so the global pointer goes back to the
    // fixture's.
    UrlOpener::SetCurrent(&w.opener);
}

// The cache holds version 2 with three apps. Serving 2 or 1 must leave it untouched, while serving
// 3 with one app replaces the descriptor, fetches icon 0 again and removes icons 1 and 2.
TEST_F(IconWindow, OnlyANewerVersionReplacesTheCache) {
    struct Case {
        int served;
        int servedApps;
        bool replaced;
        std::vector<bool> iconsLeft;  // files 0..2 afterwards
    } cases[] = {
        {2, 3, false, {true, true, true}},  // equal: not new, nothing deleted
        {1, 3, false, {true, true, true}},  // older
        {3, 1, true, {true, false, false}},  // newer with fewer apps: the surplus icons go
    };
    for (const Case& c : cases) {
        // Without this reset the once-a-run update check would be used up by the first case.
        SelfCrossPromotionHandler::ResetRunState();
        Log::ClearHistory();
        // The list of asked URLs keeps growing, so it is emptied to make the count below belong to
        // this case.
        w.http.asked.clear();
        const std::string cached = test::PromoWorld::Descriptor(2, {"com.a", "com.b", "com.c"});
        Cache(cached, 3);
        // Named lists are needed because a conditional expression can't take braced lists
        // directly; they also keep the strings' arrays alive for the call.
        std::initializer_list<const char*> three = {"com.a", "com.b", "com.c"}, one = {"com.a"};
        const std::string served = test::PromoWorld::Descriptor(c.served, c.servedApps == 3 ? three : one);
        w.Serve("promo.json", served);
        w.Serve("i0.png", test::PromoWorld::Png(5, 5));
        // The served versions 2, 1 and 3 give three different scene names, so each case builds its
        // own window.
        OpenWindow(false, "Menu" + std::to_string(c.served));
        EXPECT_EQ(Files::Read(SelfCrossPromoUtils::GetSettingsFilePath()), c.replaced ? served : cached) << c.served;
        EXPECT_EQ(test::PromoWorld::Logged("SelfCrossPromo: Downloaded version is not new."), !c.replaced) << c.served;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Files::Exists(SelfCrossPromoUtils::GetImagePath(i)), c.iconsLeft[static_cast<size_t>(i)]) << c.served << " " << i;
        // A newer version downloads every icon again; otherwise the cached ones serve.
        EXPECT_EQ(w.Asked("i0.png"), c.replaced ? 1 : 0) << c.served;
        EXPECT_TRUE(Shown());
    }
}

// The cached descriptor names two apps but only icon 0 is on disk, so prefetching has to fetch
// just i1.png.
TEST_F(IconWindow, PrefetchFillsTheCacheAndShowsNothing) {
    Cache(test::PromoWorld::Descriptor(1, {"com.a", "com.b"}), 1);
    w.Serve("i1.png", test::PromoWorld::Png());
    OpenWindow(true);
    EXPECT_TRUE(Files::Exists(SelfCrossPromoUtils::GetImagePath(1)));
    EXPECT_EQ(w.Asked("promo.json"), 0);  // no update check from the cache path
    EXPECT_FALSE(image->sprite);
    ok->Click();
    EXPECT_EQ(ParentalGate::Shown(), nullptr);  // the buttons keep only their scene bindings
}

// Both scenes belong to one run, as nothing resets the state between them. The second window must
// show its icon from the cache without asking for the descriptor again.
TEST_F(IconWindow, OneUpdateCheckARun) {
    Cache(test::PromoWorld::Descriptor(1, {"com.a"}), 1);
    w.Serve("promo.json", test::PromoWorld::Descriptor(1, {"com.a"}));
    OpenWindow(false, "First");
    OpenWindow(false, "Second");
    EXPECT_EQ(w.Asked("promo.json"), 1);
    EXPECT_TRUE(Shown());
}

// A failed or unreadable descriptor must not create a cache file. A missing icon is different: the
// descriptor was valid and is already written, so it stays although nothing can be shown.
TEST_F(IconWindow, FailuresLeaveTheCacheAsItWas) {
    struct Case {
        const char* what;
        std::function<void(test::PromoWorld&)> serve;
        std::vector<const char*> lines;
        bool cacheWritten;
    } cases[] = {
        {"404", [](test::PromoWorld& p) { p.Fail("promo.json", "HTTP error 404"); },
         {"SelfCrossPromo: WWW error: HTTP error 404"}, false},
        {"html page", [](test::PromoWorld& p) { p.Serve("promo.json", "<html><body>Oops</body></html>"); },
         {"SelfCrossPromo: Json parse error", "SelfCrossPromo: Error parsing downloaded descriptor file"}, false},
        {"icon missing", [](test::PromoWorld& p) { p.Serve("promo.json", test::PromoWorld::Descriptor(1, {"com.a"})); },
         {"SelfCrossPromo: WWW error: 404 Not Found", "SelfCrossPromo: Failded to load image"}, true},
    };
    for (const Case& c : cases) {
        // Removing the descriptor puts each case back on the first-download path.
        Files::Delete(SelfCrossPromoUtils::GetSettingsFilePath());
        SelfCrossPromotionHandler::ResetRunState();
        Log::ClearHistory();
        // Drops the previous case's answers. In the last case i0.png therefore has no answer,
        // which produces the 404 line expected there.
        w.http.answers.clear();
        c.serve(w);
        OpenWindow(false, std::string("Menu ") + c.what);
        for (const char* line : c.lines) EXPECT_TRUE(test::PromoWorld::Logged(line)) << c.what << ": " << line;
        EXPECT_EQ(SelfCrossPromoUtils::ConfigFileExists(), c.cacheWritten) << c.what;
        EXPECT_FALSE(Shown()) << c.what;
    }
}

// The JSON stops inside the app list. The file exists, so the handler takes the cache path, fails
// to parse it and stops there, even though a newer version is being served.
TEST_F(IconWindow, ADamagedCacheShowsNothingAndChecksNothing) {
    Files::Write(SelfCrossPromoUtils::GetSettingsFilePath(), "{\"Version\": 1, \"AppsList-Android\": [");
    w.Serve("promo.json", test::PromoWorld::Descriptor(2, {"com.a"}));
    OpenWindow();
    EXPECT_TRUE(test::PromoWorld::Logged("SelfCrossPromo: Json parse error"));
    EXPECT_TRUE(test::PromoWorld::Logged("SelfCrossPromo: desciptor is NULL"));
    EXPECT_EQ(w.Asked("promo.json"), 0);
    EXPECT_FALSE(Shown());
}

TEST_F(IconWindow, ClosedGatesAndNoInternetFetchNothing) {
    w.Serve("promo.json", test::PromoWorld::Descriptor(1, {"com.a"}));
    PromoLinks::TestOverrides().showAds = false;
    OpenWindow(false, "NoAds");
    PromoLinks::TestOverrides() = {false, true};
    OpenWindow(false, "Offline");
    // Covers both windows, since the list is not cleared between them.
    EXPECT_TRUE(w.http.asked.empty());
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

}  // namespace
