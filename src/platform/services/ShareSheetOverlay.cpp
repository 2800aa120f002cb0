/*
 * Builds the share sheet's widgets once, then fills, shows and hides them for each share. Show
 * keeps a copy of the content, the album and the launch flag, and the button handlers work from
 * that copy later, so they act on the latest share. The picture and both file buttons use only the
 * first file of the list. Opening the folder starts a separate process whose pid stays in child_
 * until Update finds it finished.
 */
#include "platform/services/ShareSheetOverlay.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/Toast.h"
#include "platform/services/ToastOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// POSIX leaves it to the program to declare this. It is passed on when spawning, so the file
// manager gets the same environment, including what it needs to find the display.
extern char** environ;

namespace ws {
namespace {

const Color kCream = Color::FromBytes(0xFF, 0xF4, 0xE0);
const Color kCreamEdge = Color::FromBytes(0xE0, 0xC8, 0xA0);
const Color kPlum = Color::FromBytes(0x4A, 0x2C, 0x4F);

// Cuts at the last slash: "shots/a.png" gives "shots", and a bare "a.png" gives ".", the current
// folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes an image that is both the button's face and its touch target, with a label inside it. The
// outline is the fill colour darkened by 35 percent, so a caller picks just one colour.
Button* SheetButton(const char* name, RectTransform* parent, Vec2 pos, const char* words, Color fill,
                    const std::string& operation, std::function<void()> call) {
    constexpr Vec2 kSize{270, 150};
    RectTransform* rt = overlay::Child(name, parent, pos, kSize);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = overlay::RoundedPanel(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 50, fill,
                                        Color::Lerp(fill, Color::Black(), 0.35f), 6);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->Bind(operation, std::move(call));
    RectTransform* trt = overlay::Child("Label", rt, {0, 0}, {kSize.x - 30, kSize.y - 20});
    auto* t = trt->gameObject()->AddComponent<Text>();
    t->SetText(words);
    t->SetFontSize(40);
    t->color = Color::White();
    // The label covers most of the button, so it must let touches through to the image below.
    t->raycastTarget = false;
    return b;
}

}  // namespace

// The component sits on the root, while only the "Sheet" child is switched on and off, so hiding
// the sheet leaves the object that runs Update active. The sheet starts hidden until Show.
ShareSheetOverlay* ShareSheetOverlay::Create() {
    RectTransform* root = overlay::MakeOverlayCanvas("ShareSheet", overlay::kShareSheetOrder);
    auto* self = root->gameObject()->AddComponent<ShareSheetOverlay>();
    RectTransform* sheet = overlay::Child("Sheet", root, {0, 0}, {1080, 1920});
    self->sheet = sheet->gameObject();
    // The dimmed screen catches every touch, so nothing of the game is pressed through the sheet.
    auto* dim = sheet->gameObject()->AddComponent<Image>();
    dim->color = Color(0, 0, 0, 0.55f);

    RectTransform* card = overlay::Child("Card", sheet, {0, 0}, {920, 1560});
    card->gameObject()->AddComponent<Image>()->sprite = overlay::RoundedPanel(920, 1560, 70, kCream, kCreamEdge, 6);
    RectTransform* pic = overlay::Child("Picture", card, {0, 60}, {600, 1060});
    self->picture = pic->gameObject()->AddComponent<Image>();
    self->picture->preserveAspect = true;
    self->picture->raycastTarget = false;
    RectTransform* txt = overlay::Child("ShareText", card, {0, 670}, {820, 150});
    self->label = txt->gameObject()->AddComponent<Text>();
    self->label->SetFontSize(44);
    self->label->color = kPlum;
    self->label->raycastTarget = false;

    // The three buttons are 270 wide and their positions 294 apart, which leaves gaps of 24. Each
    // handler holds the raw self pointer, so the component has to live as long as its buttons,
    // which sit below its own root.
    self->folderBtn = SheetButton("OpenFolderBtn", card, {-294, -660}, "Open the folder",
                                  Color::FromBytes(0x5B, 0xC8, 0x78), "ShareSheet.OpenFolder",
                                  [self] { self->OpenFolder(); });
    self->copyBtn = SheetButton("CopyBtn", card, {0, -660}, "Copy to Pictures", Color::FromBytes(0x3F, 0xA7, 0xE0),
                                "ShareSheet.CopyToPictures", [self] { self->CopyToPictures(); });
    SheetButton("CloseBtn", card, {294, -660}, "Close", Color::FromBytes(0xFF, 0x7A, 0x6B), "ShareSheet.Close",
                [self] { self->Close(); });
    self->sheet->SetActive(false);
    return self;
}

bool ShareSheetOverlay::open() const { return sheet && sheet->activeSelf(); }

void ShareSheetOverlay::Show(const ShareContent& content, const std::string& album, bool launch) {
    content_ = content;
    album_ = album;
    launch_ = launch;
    label->SetText(content.text);
    // A share without files, or whose first file does not load as a texture, shows no picture.
    std::shared_ptr<Texture> tex = content.files.empty() ? nullptr : Texture::Load(content.files.front());
    picture->sprite = tex ? Sprite::Create(tex) : nullptr;
    picture->gameObject()->SetActive(tex != nullptr);
    // The two buttons have different needs: the folder can be opened for any attached file, while
    // copying takes a picture that loaded. A file that is no readable image thus leaves the first
    // button on and the second off.
    folderBtn->SetInteractable(!content.files.empty());
    copyBtn->SetInteractable(tex != nullptr);
    sheet->SetActive(true);
}

void ShareSheetOverlay::OpenFolder() {
    if (content_.files.empty()) return;
    const std::string dir = FolderOf(content_.files.front());
    if (!launch_) {
        Log::Info("Share: the folder " + dir + " would open in the file manager");
        return;
    }
    if (child_ > 0) return;  // one file manager at a time
    // Started directly, never through a shell: the path is one argument whatever it holds.
    std::string prog = "xdg-open";
    // The argument list takes mutable char pointers and must end in null, hence the string copy
    // and the cast. Both strings are locals that outlive the spawn call.
    char* argv[] = {prog.data(), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number, zero meaning success.
    // On failure child_ stays 0, so the next press can try again.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Share: cannot start xdg-open for " + dir);
        Toast::Show("Could not open the folder");
        return;
    }
    child_ = pid;
    Log::Info("Share: opened the folder " + dir);
}

void ShareSheetOverlay::CopyToPictures() {
    if (content_.files.empty()) return;
    const std::string& file = content_.files.front();
    std::shared_ptr<Texture> tex = Texture::Load(file);
    GallerySaveResult r = tex ? GallerySaver::Save(*tex, album_, BaseName(file)) : GallerySaveResult{};
    Toast::Show(r.saved ? "Copied to Pictures" : "Could not copy the picture to Pictures");
    // After a failure the sheet stays open, so the player can try again or choose another button.
    if (r.saved) Close();
}

void ShareSheetOverlay::Close() {
    sheet->SetActive(false);
    // Drops this image's hold on the sprite, so the picture is not kept by it between shares; Show
    // loads it anew.
    picture->sprite = nullptr;
}

void ShareSheetOverlay::Update() {
    if (child_ <= 0) return;
    int status = 0;
    // WNOHANG makes this return 0 at once while the child still runs, so the frame never waits. A
    // pid means it has ended and -1 that there is nothing to wait for; both clear child_, which
    // lets OpenFolder start another.
    if (waitpid(child_, &status, WNOHANG) != 0) child_ = 0;
}

}  // namespace ws
