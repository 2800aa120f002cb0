// The screenshot service on the real photo screen: capture files, the photo and share paths,
// the gallery save behind its permission, and the share counting.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/flow/Keys.h"
#include "game/screens/FinalObj.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/Settings.h"
#include "platform/services/ToastOverlay.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "services/capture/GeneralScript.h"
#include "services/capture/TakeImg.h"
#include "ui/ParentalGate.h"
#include "../../game/screens/ScreensWorld.h"

using namespace ws;
namespace fs = std::filesystem;

namespace {

// The two formats differ in padding: 9:05:02 becomes "952" in the date part but "09-05-02" in the
// gallery stamp. Midnight still gives one zero for each field, hence "000".
TEST(CaptureNames, DatePartHasNoLeadingZerosAndGalleryNamesDo) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* part;
        const char* stamp;
    } cases[] = {
        {2024, 3, 7, 9, 5, 2, "202437_952", "2024-03-07_09-05-02"},
        {2026, 12, 31, 23, 59, 59, "20261231_235959", "2026-12-31_23-59-59"},
        {2024, 2, 29, 0, 0, 0, "2024229_000", "2024-02-29_00-00-00"},
    };
    for (const Case& c : cases) {
        const LocalDateTime t{c.y, c.mo, c.d, c.h, c.mi, c.s};
        EXPECT_EQ(capture::DatePart(t), c.part);
        EXPECT_EQ(capture::GalleryStamp(t), c.stamp);
    }
    // 2024-03-07 09:05:02 as local seconds.
    const LocalDateTime t = LocalDateTime::FromLocalSeconds(1709802302);
    EXPECT_EQ(capture::DatePart(t), "202437_952");
    // The "{0}" is a literal part of the expected file name, not a placeholder that gets filled.
    EXPECT_EQ(capture::GalleryFileName("Whisker Salon", t), "Whisker Salon_Capture{0}_2024-03-07_09-05-02.png");
    EXPECT_EQ(capture::GalleryAlbum("Whisker Salon"), "Whisker Salon Captures");
}

// Opens the final screen for each test and keeps direct pointers to its controller and to the
// screenshot service. The pointers are borrowed from the scene, so they are good only while that
// scene is loaded.
struct Photo : ::testing::Test {
    test::ScreensWorld w;
    FinalObj* final = nullptr;
    GeneralScript* shots = nullptr;
    std::string folder;

    void SetUp() override {
        // The scene has to be open before the static instances are read, since they belong to
        // objects in it.
        w.OpenFinal();
        final = FinalObj::instance.get();
        shots = GeneralScript::_instance.get();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(final, nullptr);
        ASSERT_NE(shots, nullptr);
        folder = DataFolder::Root() + "/Larkfield";
    }
    // Gives an empty list when the folder has not been created yet. The directory order is
    // unspecified, so callers compare a single name or only the size. The method does not hide the
    // platform's Files in calls such as Files::Read, because a name before :: is looked up without
    // regard to functions.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        if (fs::exists(folder))
            for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        return out;
    }
    // The first child of PicPanel: the card that scales in.
    Transform* Card() const { return final->PicPanel->transform()->GetChild(0); }
};

TEST_F(Photo, AFramePickWritesTheDatedScreenAndFillsThePreview) {
    ASSERT_TRUE(w.Tap("FinalObj.PicTake"));
    ASSERT_TRUE(final->Framepanel->activeSelf());
    ASSERT_TRUE(w.Tap("FinalObj.Frames_Click", 2));
    // The camera button goes at once with the pick, while the capture itself needs the frames that
    // follow.
    EXPECT_FALSE(final->CamBtn->activeSelf());
    w.Frames(3);
    const std::string expected = "TempImages" + capture::DatePart(shots->currentDateTime) + ".png";
    EXPECT_EQ(shots->fileNameByDate.substr(0, 6), "202611");
    ASSERT_EQ(Files(), std::vector<std::string>{expected});
    // The path is built with a plain slash, so the service has to join folder and name the same
    // way.
    EXPECT_EQ(shots->imageFinalPath, folder + "/" + expected);

    // A real PNG of the screen: RGB, 8 bits, the viewport's size.
    const std::string png = *Files::Read(shots->imageFinalPath);
    // A PNG starts with an 8-byte signature, a 4-byte length, the 4-byte "IHDR" and two 4-byte
    // sizes, which makes 24 bytes. Byte 24 is thus the bit depth and byte 25 the colour type,
    // where 2 means RGB without alpha.
    EXPECT_EQ(static_cast<int>(png[24]), 8);
    EXPECT_EQ(static_cast<int>(png[25]), 2);
    // The 1x1 size is only a start: LoadImage has to replace it with the size of the picture.
    Texture back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 540);
    EXPECT_EQ(back.height(), 960);

    ASSERT_NE(final->PicCapture->sprite, nullptr);
    EXPECT_EQ(final->PicCapture->sprite->w, 540);
    EXPECT_TRUE(final->PicPanel->activeSelf());
    EXPECT_TRUE(final->CamBtn->activeSelf());
    EXPECT_TRUE(final->PhotoHide->activeSelf()) << "the buttons come back after the capture";
    // Half a second lets the card finish scaling in; it comes to rest at 0.9, not at full size.
    w.Seconds(0.5f);
    EXPECT_NEAR(Card()->localScale().x, 0.9f, 1e-4);
    EXPECT_TRUE(w.share.opened.empty()) << "the photo path never shares";
}

TEST_F(Photo, TheButtonsAreLeftOutOfThePicture) {
    // The capture is read while the buttons are hidden: where the pink share button is drawn,
    // the photo shows what lies behind it.
    w.Tap("FinalObj.PicTake");
    w.Tap("FinalObj.Frames_Click", 0);
    w.Frames(3);
    Button* share = test::FlowWorld::FindButton("FinalObj.ShareAutoImage");
    ASSERT_NE(share, nullptr);
    // Canvas units are twice the pixels of the 540x960 capture, so the button's centre is halved
    // to find its pixel.
    const Vec2 c = share->gameObject()->GetTransform<RectTransform>()->CanvasCenter() * 0.5f;
    const Texture& shot = *shots->textureToSave;
    // The row is counted from the opposite edge, because canvas y and pixel rows run in opposite
    // directions: in a picture 960 high, y = 100 is row 859. The factor 3 is the number of bytes
    // in an RGB pixel.
    const size_t i = (static_cast<size_t>(shot.height() - 1 - static_cast<int>(c.y)) * shot.width() +
                      static_cast<size_t>(c.x)) * 3;
    const int r = shot.pixels()[i], g = shot.pixels()[i + 1], b = shot.pixels()[i + 2];
    // The bounds describe the button's pink: strong red, moderate green, clear blue. Any other
    // colour passes, so the check does not depend on the backdrop.
    EXPECT_FALSE(r > 200 && g < 170 && b > 150) << "the share button is in the photo: " << r << "," << g << "," << b;
}

TEST_F(Photo, ANewFrameWhileThePreviewIsOpenReplacesThePhoto) {
    w.Tap("FinalObj.PicTake");
    w.Tap("FinalObj.Frames_Click", 0);
    w.Frames(3);
    // Holding the first sprite keeps it alive, so the new one cannot reuse its address and the
    // comparison below is meaningful.
    std::shared_ptr<Sprite> first = final->PicCapture->sprite;
    // The preview covers the screen; the frame picker is reached again through the camera.
    final->PicTake();
    final->Frames_Click(4);
    w.Frames(3);
    EXPECT_NE(final->PicCapture->sprite, first);
    EXPECT_EQ(final->Frame->sprite, final->FramesSp[4]);
    // File names go down to the second and no further, which is why two captures this close
    // together share one file.
    EXPECT_EQ(Files().size(), 1u) << "the same second: the later photo replaces the file";
}

TEST_F(Photo, SharingCapturesAFreshFileCountsAndLeavesThePreviewAlone) {
    EXPECT_TRUE(w.Tap("FinalObj.ShareAutoImage"));
    w.Frames(3);
    // More than a second has to pass so that the second capture gets a new name; otherwise there
    // would be one file instead of two.
    w.Seconds(1.2f);
    EXPECT_TRUE(w.Tap("FinalObj.ShareAutoImage"));
    w.Frames(3);
    ASSERT_EQ(w.share.opened.size(), 2u);
    EXPECT_EQ(w.share.opened[0].text, Settings::Current().textToShare());
    ASSERT_EQ(w.share.opened[1].files.size(), 1u);
    // Only the second share is compared, since imageFinalPath holds the latest capture and no
    // longer the first.
    EXPECT_EQ(w.share.opened[1].files[0], shots->imageFinalPath);
    EXPECT_EQ(Files().size(), 2u);
    // The stored value is a float that stands at 20 after two shares, so it is not a plain count
    // of shares.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kSharePhotos), 20.0f);
    EXPECT_FALSE(final->PicPanel->activeSelf()) << "the share path never opens the preview";
}

TEST_F(Photo, ShareAgainBeforeAnyCapturePassesNoFile) {
    // Called on the service itself, this shares the last saved file instead of taking a new
    // picture. With no capture yet the path is empty and the sheet opens without a file.
    shots->ShareAutoImage();
    ASSERT_EQ(w.share.opened.size(), 1u);
    EXPECT_TRUE(w.share.opened[0].files.empty());
}

TEST_F(Photo, AnUnwritableFolderLosesNothingAndStillShowsThePhoto) {
    // A plain file under the folder's name keeps the folder from being created, so saving the
    // capture must fail.
    ASSERT_TRUE(Files::Write(folder, "a file where the folder should be"));
    final->Frames_Click(1);
    w.Frames(3);
    // The path is left empty after a failed save, and that is what makes the later share go out
    // without a file.
    EXPECT_TRUE(shots->imageFinalPath.empty());
    ASSERT_NE(final->PicCapture->sprite, nullptr) << "the photo comes from memory";
    EXPECT_TRUE(final->PicPanel->activeSelf());
    shots->ShareAutoImage();
    ASSERT_EQ(w.share.opened.size(), 1u);
    EXPECT_TRUE(w.share.opened[0].files.empty());
    // The file that is in the way must survive: the service may not delete or overwrite it to make
    // room.
    EXPECT_EQ(*Files::Read(folder), "a file where the folder should be");
}

// Each row scripts the permission answer and the gallery's result, and expects exactly one long
// toast. An empty fail text lets the save succeed.
TEST_F(Photo, GallerySaveAsksFirstAndSaysWhatHappened) {
    struct Case {
        PermissionAnswer answer;
        const char* fail;
        const char* toast;
        size_t saved;
    } cases[] = {
        {PermissionAnswer::Denied, "", TakeImg::kDeclined, 0},
        {PermissionAnswer::Granted, "", TakeImg::kSaved, 1},
        {PermissionAnswer::Granted, "disk full", TakeImg::kNotSaved, 0},
    };
    for (const Case& c : cases) {
        w.toasts.shown.clear();
        w.gallery.saved.clear();
        w.gallery.fail = c.fail;
        w.permission.answers = {c.answer};
        // The save button exists only on the preview. If no saver is found, a frame pick opens the
        // preview first; later rounds can use the one already there.
        auto* saver = GameObject::FindObjectOfType<TakeImg>();
        if (!saver) {
            final->Frames_Click(0);  // the save button lives on the preview
            w.Frames(3);
            saver = GameObject::FindObjectOfType<TakeImg>();
        }
        ASSERT_NE(saver, nullptr);
        ASSERT_TRUE(w.Tap("TakeImg.SaveClick"));
        // The two waits sit on either side of the 0.43 s delay: at 0.3 s nothing may show, at 0.6
        // s the result must be there.
        w.Seconds(0.3f);
        EXPECT_TRUE(w.toasts.shown.empty()) << "nothing before the 0.43 s";
        w.Seconds(0.3f);
        // The flag has to be cleared after a refusal and a failed save as well, not only after a
        // success.
        EXPECT_FALSE(saver->takingScreenshot);
        ASSERT_EQ(w.toasts.shown.size(), 1u);
        EXPECT_EQ(w.toasts.shown[0].text, c.toast);
        EXPECT_EQ(w.toasts.shown[0].length, ToastLength::Long);
        ASSERT_EQ(w.gallery.saved.size(), c.saved);
        if (c.saved) {
            EXPECT_EQ(w.gallery.saved[0].album, "Whisker Salon Captures");
            // The first 24 characters are the fixed part: 13 for the game's name, 8 for "_Capture"
            // and 3 for "{0}". The time stamp after them is left unchecked.
            EXPECT_EQ(w.gallery.saved[0].fileName.substr(0, 24), "Whisker Salon_Capture{0}");
            EXPECT_EQ(w.gallery.saved[0].width, 540);
        }
    }
    // Three taps ask three times. The third follows a granted answer, so an earlier grant does not
    // spare the question.
    EXPECT_EQ(w.permission.asked.size(), 3u);
    EXPECT_EQ(w.permission.asked[0], "android.permission.WRITE_EXTERNAL_STORAGE");
}

TEST_F(Photo, LeavingWithTheCarrierGoneStillDropsTheCharacterAndAsksForTheAd) {
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a plain pointer would dangle.
    Ref<GameObject> fox = final->charPaa;
    ASSERT_TRUE(fox);
    GameObject::Destroy(GameObject::Find("CharParent"));
    // Destruction takes effect with the next frame, and only then is the carrier really gone for
    // GoClick.
    w.Frames(1);
    ASSERT_EQ(GameObject::Find("CharParent"), nullptr);
    GameObject* ads = final->AdsObj;
    final->GoClick();
    EXPECT_TRUE(ads->activeSelf());
    // The ad object is switched on within GoClick, while the scene change and the loss of the
    // character need frames.
    w.Frames(2);
    EXPECT_FALSE(fox);
    EXPECT_EQ(w.flow->Active(), "2.CharacterSelection");
}

// The service keeps its slot for the first live one, and its log hook dies with it.
TEST(GeneralScriptLife, FirstLiveServiceKeepsTheSlotAndTheHookGoesWithIt) {
    test::ScreensWorld w;
    w.flow->Load("5.FinalScene");
    w.Frames(1);
    GeneralScript* first = GeneralScript::_instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isExceptionHandlingSetup);
    auto* second = GameObject::Create("Another")->AddComponent<GeneralScript>();
    w.Frames(1);
    EXPECT_EQ(GeneralScript::_instance.get(), first);
    // Only the owner of the slot goes. The second service stays alive but does not move up, so the
    // slot reads as empty.
    GameObject::Destroy(first->gameObject());
    w.Frames(1);
    Log::Info("after the first service went");  // reaches only live hooks
    EXPECT_EQ(GeneralScript::_instance.get(), nullptr) << "a destroyed service counts as empty";
    // A service takes the slot when it starts and finds it empty, which is why the third gets it
    // and not the older second one.
    auto* third = GameObject::Create("Third")->AddComponent<GeneralScript>();
    w.Frames(1);
    EXPECT_EQ(GeneralScript::_instance.get(), third);
    (void)second;
}

// Gives null for an empty path, a missing file and a file that is not a picture; a sprite comes
// back only when the picture decodes.
TEST(GeneralScriptLife, LoadSpriteWantsAnExistingPicture) {
    test::TestWorld world;
    EXPECT_EQ(GeneralScript::LoadSprite(""), nullptr);
    EXPECT_EQ(GeneralScript::LoadSprite(world.dataDir() + "/none.png"), nullptr);
    ASSERT_TRUE(Files::Write(world.dataDir() + "/junk.png", "not a picture"));
    EXPECT_EQ(GeneralScript::LoadSprite(world.dataDir() + "/junk.png"), nullptr);
    // Unequal sides would reveal a swap of width and height.
    Texture t(7, 5, Texture::Format::RGB24);
    ASSERT_TRUE(Files::Write(world.dataDir() + "/ok.png", t.EncodeToPNG()));
    std::shared_ptr<Sprite> s = GeneralScript::LoadSprite(world.dataDir() + "/ok.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 7);
    EXPECT_EQ(s->h, 5);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
}

}  // namespace

namespace {

TEST_F(Photo, RatingOpensTheStorePageOnlyPastTheGrownUpsCheck) {
    RecordingUrlOpener opener;
    // The opener is a local object behind a global pointer, so the pointer has to be cleared
    // before the test returns.
    UrlOpener::SetCurrent(&opener);
    w.Tap("FinalObj.CongClick");
    w.Seconds(0.5f);
    ASSERT_TRUE(w.Tap("FinalObj.RateUSClick"));
    ParentalGate* gate = ParentalGate::Shown();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(opener.opened.empty());
    gate->HoldDown();
    // The gate opens after a full hold, so the wait runs 0.2 s past kHoldSeconds.
    w.Seconds(ParentalGate::kHoldSeconds + 0.2f);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_NE(opener.opened[0].find("/store/apps/details?id=com.whiskersalon.game"), std::string::npos) << opener.opened[0];
    UrlOpener::SetCurrent(nullptr);
}

}  // namespace

namespace {

TEST_F(Photo, AToastOnScreenIsNoPartOfThePhoto) {
    // The world's own toasts only record. This one draws a real card on the screen, which the
    // capture could pick up.
    DesktopToast toast;
    Toast::SetCurrent(&toast);
    Toast::Show("Image Save To Gallery");
    w.Seconds(0.5f);
    final->Frames_Click(0);
    w.Frames(3);
    // The card's left part, clear of its text: plum on screen, not in the photo.
    const Vec2 c = (Vec2{540, 960} + ToastOverlay::kPosition - Vec2{420, 0}) * 0.5f;
    const Texture& shot = *shots->textureToSave;
    const size_t i = (static_cast<size_t>(shot.height() - 1 - static_cast<int>(c.y)) * shot.width() +
                      static_cast<size_t>(c.x)) * 3;
    const int r = shot.pixels()[i], g = shot.pixels()[i + 1];
    EXPECT_FALSE(r < 110 && g < 80) << "the toast's plum card is in the photo: " << r << "," << g;
    ASSERT_NE(toast.overlay(), nullptr);
    // Hiding the card for the capture must not end the toast: it is still running and visible
    // again afterwards.
    EXPECT_TRUE(toast.overlay()->showing());
    EXPECT_TRUE(toast.overlay()->gameObject()->activeSelf()) << "shown again after the capture";
    // Puts the recording toasts back before the local one goes out of scope.
    Toast::SetCurrent(&w.toasts);
}

}  // namespace
