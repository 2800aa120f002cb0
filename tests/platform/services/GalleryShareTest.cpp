// The desktop gallery saver and share sheet, and the reusable share request.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/ShareSheetOverlay.h"
#include "platform/services/Toast.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

using namespace ws;
namespace fs = std::filesystem;

namespace {

// Fills the bytes with a running pattern that wraps at 256 (byte 37 holds 259 - 256 = 3), so a
// shifted or swapped byte shows up when pictures are compared.
std::unique_ptr<Texture> Pic(int w, int h) {
    auto t = std::make_unique<Texture>(w, h, Texture::Format::RGB24);
    for (size_t i = 0; i < t->pixels().size(); ++i) t->pixels()[i] = static_cast<uint8_t>(i * 7);
    return t;
}
// Hands out references that stay valid until the program ends. The list holds pointers, so growing
// it moves the pointers and not the textures, and a test may keep an earlier picture while asking
// for another.
const Texture& Picture(int w, int h) {
    static std::vector<std::unique_ptr<Texture>> keep;
    keep.push_back(Pic(w, h));
    return *keep.back();
}

TEST(GallerySaver, NumbersTheMarkSoEarlierPicturesStay) {
    const std::string root = test::FreshDir("gallery");
    DesktopGallerySaver saver(root);
    const Texture& pic = Picture(12, 8);
    GallerySaveResult a = saver.SaveImage(pic, "Whisker Salon Captures", "Whisker Salon_Capture{0}_2024-03-07_09-05-02.png");
    // The same name is passed twice on purpose. The {0} mark becomes the first free number, so the
    // second save gets 2 because the file with 1 already exists.
    GallerySaveResult b = saver.SaveImage(pic, "Whisker Salon Captures", "Whisker Salon_Capture{0}_2024-03-07_09-05-02.png");
    ASSERT_TRUE(a.saved) << a.error;
    ASSERT_TRUE(b.saved) << b.error;
    EXPECT_EQ(a.path, root + "/Whisker Salon Captures/Whisker Salon_Capture1_2024-03-07_09-05-02.png");
    EXPECT_EQ(b.path, root + "/Whisker Salon Captures/Whisker Salon_Capture2_2024-03-07_09-05-02.png");
    // The size given here does not matter, since loading replaces it. PNG loses nothing, so the
    // pixels can be compared byte for byte.
    Texture back(1, 1, Texture::Format::RGB24);
    ASSERT_TRUE(back.LoadImage(*Files::Read(a.path)));
    EXPECT_EQ(back.width(), 12);
    EXPECT_TRUE(back.pixels() == pic.pixels());
}

TEST(GallerySaver, NamesStayInsideTheAlbum) {
    // Slashes and newlines turn into underscores, then leading dots go: "../../etc/x.png" becomes
    // ".._.._etc_x.png" and then "_.._etc_x.png". When nothing is left, as with ".." or an empty
    // name, the fallback "F" is used.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain.png", "plain.png"},
        {"../../etc/x.png", "_.._etc_x.png"},
        {"..", "F"},
        {"a/b\nc.png", "a_b_c.png"},
        {"", "F"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopGallerySaver::SafePart(c.in, "F"), c.out) << c.in;
    const std::string root = test::FreshDir("gallery-safe");
    GallerySaveResult r = DesktopGallerySaver(root).SaveImage(Picture(2, 2), "../out", "../../x.png");
    ASSERT_TRUE(r.saved);
    // Going up twice from the saved file must give the root: the album is one folder directly
    // below it, although both names tried to climb out.
    EXPECT_EQ(fs::path(r.path).parent_path().parent_path(), fs::path(root));
}

TEST(GallerySaver, UnwritableFolderReportsAndWritesNothing) {
    // A file where the pictures folder should be: no folder can be made there, even by root.
    const std::string dir = test::FreshDir("gallery-ro");
    ASSERT_TRUE(Files::Write(dir + "/Pictures", "not a folder"));
    GallerySaveResult r = DesktopGallerySaver(dir + "/Pictures").SaveImage(Picture(4, 4), "Album", "x.png");
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.error.empty());
    // The file standing in the way must survive the failed save unchanged.
    EXPECT_EQ(*Files::Read(dir + "/Pictures"), "not a folder");
}

TEST(ShareRequest, CarriesOnlyExistingFilesAndEmptiesOnShare) {
    test::TestWorld world;
    RecordingShareSheet sheet;
    ShareSheet::SetCurrent(&sheet);
    const std::string file = world.dataDir() + "/pic.png";
    ASSERT_TRUE(Files::Write(file, Picture(3, 3).EncodeToPNG()));
    ShareRequest req;
    // The empty path and the missing file are dropped without stopping the chain, so a caller can
    // add a path without checking it first.
    req.SetText("look").AddFile("").AddFile(world.dataDir() + "/missing.png").AddFile(file);
    req.Share();
    // Reuses the same request. Share has emptied it, so the file from the first round must not
    // turn up in the second.
    req.SetText("again").AddFile("");
    req.Share();
    // The sheet is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    ShareSheet::SetCurrent(nullptr);
    ASSERT_EQ(sheet.opened.size(), 2u);
    EXPECT_EQ(sheet.opened[0].text, "look");
    EXPECT_EQ(sheet.opened[0].files, std::vector<std::string>{file});
    EXPECT_EQ(sheet.opened[1].text, "again");
    EXPECT_TRUE(sheet.opened[1].files.empty()) << "the first share's file is not sent again";
}

TEST(DesktopShareSheet, ShowsThePictureAndCopiesItToTheGallery) {
    test::TestWorld world;
    world.Open("Share", [] {});
    RecordingGallerySaver gallery;
    RecordingToast toasts;
    // The recorders take the place of the real saver and toast, so the copy below writes no
    // picture and its messages can be read back.
    GallerySaver::SetCurrent(&gallery);
    Toast::SetCurrent(&toasts);
    const std::string file = world.dataDir() + "/TempImages1.png";
    ASSERT_TRUE(Files::Write(file, Picture(9, 16).EncodeToPNG()));

    DesktopShareSheet sheet("Whisker Salon", false);
    sheet.Open({"look", {file}});
    ShareSheetOverlay* o = sheet.overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->open());
    EXPECT_TRUE(o->picture->gameObject()->activeInHierarchy());
    EXPECT_TRUE(o->copyBtn->interactable());
    o->OpenFolder();  // not launched: only logged
    o->CopyToPictures();
    // A successful copy closes the sheet by itself, unlike the failed one further down.
    EXPECT_FALSE(o->open());
    ASSERT_EQ(gallery.saved.size(), 1u);
    // The album is the title given to the sheet, and the file keeps its own name without the
    // folder.
    EXPECT_EQ(gallery.saved[0].album, "Whisker Salon");
    EXPECT_EQ(gallery.saved[0].fileName, "TempImages1.png");
    EXPECT_EQ(gallery.saved[0].width, 9);
    EXPECT_TRUE(toasts.Has("Copied to Pictures"));

    // Nothing to show: the picture and its buttons are off; a failed copy keeps the sheet open.
    sheet.Open({"no file", {}});
    EXPECT_TRUE(o->open());
    EXPECT_FALSE(o->picture->gameObject()->activeInHierarchy());
    EXPECT_FALSE(o->folderBtn->interactable());
    EXPECT_FALSE(o->copyBtn->interactable());
    // From here on the recorder refuses saves, which makes the next copy take the failure path.
    gallery.fail = "disk full";
    sheet.Open({"again", {file}});
    o->CopyToPictures();
    EXPECT_TRUE(o->open());
    EXPECT_TRUE(toasts.Has("Could not copy the picture to Pictures"));

    GallerySaver::SetCurrent(nullptr);
    Toast::SetCurrent(nullptr);
}

}  // namespace
