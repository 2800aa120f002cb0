/*
 * Builds the tool shelf at the bottom of the salon's canvas: a table that takes drags, a strip of
 * tints, a row of four pages with tools and colour swatches, and the two arrows. Each button is
 * bound to a MainController method, and the objects the controller works with later are stored in
 * its fields. Those lists are filled by appending, so build order is index order. The dyes builder
 * later takes the last page from AllBtns_Cont and the wiggle from the first entry of AnimColors,
 * so this has to run before it.
 */
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/salon/MainController.h"
#include "game/salon/PageTint.h"
#include "game/salon/TableImg.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/render/Texture.h"
#include "platform/services/ColorUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerBinding.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AdPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/Palette.h"
#include "scenes/SalonScene.h"

namespace ws::salonscene {

namespace {

using flowbuild::UiButton;
using flowbuild::UiImage;
using flowbuild::UiObject;

constexpr float kButtonsY = 0;  // within the page row

// The armed tool's button wiggles until the next disarm.
std::shared_ptr<AnimatorController> ButtonWiggle() {
    // Built on the first call and then shared by the tool buttons and the colour swatches, so a
    // change here shows on both.
    static std::shared_ptr<AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        // Idle keys the rotation as well, so a button disarmed in mid-swing goes back to 0 instead
        // of staying tilted.
        auto idle = std::make_shared<AnimationClip>("Idle", true);
        idle->Key("", ClipProperty::RotationZ, 0, 0.0f);
        // The swing starts and ends at 0, so a repeat joins without a jump. Each leg covers 60
        // degrees per second: 9 in 0.15, 18 in 0.3, 9 in 0.15.
        auto wiggle = std::make_shared<AnimationClip>("Wiggle", true);
        wiggle->Key("", ClipProperty::RotationZ, 0, 0.0f);
        wiggle->Key("", ClipProperty::RotationZ, 0.15f, 9.0f);
        wiggle->Key("", ClipProperty::RotationZ, 0.45f, -9.0f);
        wiggle->Key("", ClipProperty::RotationZ, 0.6f, 0.0f);
        c->AddState("Idle", idle);
        c->AddState("Wiggle", wiggle);
        c->AddBool("StartAnim");
        c->AddTransition("Idle", "Wiggle").When("StartAnim", ConditionKind::IfTrue);
        c->AddTransition("Wiggle", "Idle").When("StartAnim", ConditionKind::IfFalse);
        return c;
    }();
    return ctl;
}

// The art is a file name under art/salon and x counts from the page's centre. The op text only
// labels the binding while fn is what runs, so the two must be changed together. The animator is
// appended to AnimBtns, which makes the order of calls the order of that list: Shampoo, Dryer,
// Scissors and so on.
Button* ToolButton(MainController& c, Transform* page, const char* name, const char* art, float x,
                   const char* op, void (MainController::*fn)()) {
    // The click keeps this bare pointer, so the controller has to outlive the button.
    MainController* self = &c;
    Button* b = UiButton(name, page, (std::string("art/salon/") + art).c_str(), {x, kButtonsY}, {220, 220},
                         std::string("MainController.") + op, [self, fn] { (self->*fn)(); });
    auto* anim = b->gameObject()->AddComponent<Animator>();
    anim->controller = ButtonWiggle();
    c.AnimBtns.push_back(anim);
    return b;
}

// Returns the swatch colours and fills images with their picture names, which the caller reads
// with the same index, so both lists must match in length. When the file can't be read, the error
// is logged and both stay empty: the colour page is then built without swatches.
std::vector<Color> LoadPalette(std::vector<std::string>& images) {
    const std::string path = TextureCache::Root() + "/art/salon/palette.json";
    auto text = Files::Read(path, kMaxPaletteBytes);
    if (!text) {
        Log::Error("Missing or damaged asset: " + path);
        return {};
    }
    return ParsePalette(*text, path, images);
}

// Places a page at its index times the page width, so with pages 960 apart page 2 sits at x 1920.
// Call it with 0, 1, 2, 3 in that order, because a page's place in AllBtns_Cont has to equal its
// index. Just page 0 starts active.
GameObject* Page(MainController& c, Transform* container, int index) {
    RectTransform* page = UiObject(("Page" + std::to_string(index)).c_str(), container,
                                   {MainController::kPageWidth * static_cast<float>(index), 0}, {960, 400});
    page->gameObject()->SetActive(index == 0);
    c.AllBtns_Cont.push_back(page->gameObject());
    return page->gameObject();
}

}  // namespace

// Needs the controller and the canvas already set in parts. Later children of the canvas lie over
// earlier ones, which is why the table comes first, then the tints, the pages and the arrows.
void BuildPanel(SalonParts& parts, bool tutorial) {
    MainController& c = *parts.controller;
    MainController* self = &c;
    RectTransform* canvas = parts.canvas;

    // The table fills the bottom 480 of the canvas: its top edge is world y -2.3.
    Image* table = UiImage("TableImg", canvas, "art/salon/table.png", {0, -720}, {1080, 480});
    table->raycastTarget = true;
    auto* swipe = table->gameObject()->AddComponent<TableImg>();
    auto* events = table->gameObject()->AddComponent<PointerBinding>();
    events->Bind(PointerEvent::BeginDrag, "TableImg.Drag_Begin", [swipe] { swipe->Drag_Begin(); });
    events->Bind(PointerEvent::Drag, "TableImg.Dragging", [swipe] { swipe->Dragging(); });
    events->Bind(PointerEvent::Enter, "TableImg.LowerSpace", [swipe] { swipe->LowerSpace(); });
    events->Bind(PointerEvent::Exit, "TableImg.UpperSpace", [swipe] { swipe->UpperSpace(); });

    // A soft tint per page, sliding with the buttons; each fades as it leaves the middle, or the
    // next page's would show at the shelf's right edge (pages are 960 apart, the screen 1080).
    RectTransform* bg = UiObject("Bg", canvas, {0, -745}, {960, 400});
    const Color tints[4] = {Color::FromBytes(0xDD, 0xEE, 0xFF, 150), Color::FromBytes(0xD8, 0xF5, 0xEA, 150),
                            Color::FromBytes(0xED, 0xE3, 0xFF, 150), Color::FromBytes(0xFF, 0xE1, 0xEA, 150)};
    for (int i = 0; i < 4; ++i) {
        RectTransform* t = UiObject(("Tint" + std::to_string(i)).c_str(), bg, {960.0f * static_cast<float>(i), 0}, {900, 360});
        auto* img = t->gameObject()->AddComponent<Image>();
        img->color = tints[i];
        img->raycastTarget = false;
        auto* fade = t->gameObject()->AddComponent<PageTint>();
        // The fade gets the tint's own alpha, 150 of 255 or about 0.59, and a distance of one page
        // width, which is also the spacing of the tints.
        fade->alpha = tints[i].a;
        fade->fadeDistance = MainController::kPageWidth;
    }
    c.Bg = bg;

    // Same place and size as Bg, and the same step between pages, so moving both by one offset
    // keeps each tint under its buttons.
    RectTransform* container = UiObject("Container", canvas, {0, -745}, {960, 400});
    c.Container = container;
    Transform* p0 = Page(c, container, 0)->transform();
    Transform* p1 = Page(c, container, 1)->transform();
    Transform* p2 = Page(c, container, 2)->transform();
    Transform* p3 = Page(c, container, 3)->transform();

    // Buttons are 220 wide. On the pages with four they stand 240 apart, leaving gaps of 20 and
    // reaching from -470 to 470 inside the 960 page.
    ToolButton(c, p0, "Shampoo", "tool_shampoo.png", -170, "Shampoo_Click", &MainController::Shampoo_Click);
    parts.dryerButton = ToolButton(c, p0, "Dryer", "tool_dryer.png", 170, "Dryer_Click", &MainController::Dryer_Click);
    ToolButton(c, p1, "Scissors", "tool_scissors.png", -360, "Scissor_Click", &MainController::Scissor_Click);
    ToolButton(c, p1, "Trimmer", "tool_trimmer.png", -120, "Trimmer_Click", &MainController::Trimmer_Click);
    ToolButton(c, p1, "Comb", "tool_comb.png", 120, "Comb_Click", &MainController::Comb_Click);
    ToolButton(c, p1, "Grower", "tool_grower.png", 360, "Grower_Click", &MainController::Grower_Click);
    ToolButton(c, p2, "Curl1", "tool_curler1.png", -360, "Curl1_Click", &MainController::Curl1_Click);
    ToolButton(c, p2, "Curl2", "tool_curler2.png", -120, "Curl2_Click", &MainController::Curl2_Click);
    ToolButton(c, p2, "Braid", "tool_braid.png", 120, "Braid_Click", &MainController::Braid_Click);
    ToolButton(c, p2, "Straightener", "tool_straightener.png", 360, "Straightner_Click", &MainController::Straightner_Click);

    std::vector<std::string> swatches;
    c.HairColors = LoadPalette(swatches);
    // Six to a row: colour 8 falls in column 2 of the lower row, x -402 + 2 * 134 = -134 and y
    // -85. The grid holds twelve, since colour 12 would land on colour 6.
    for (size_t i = 0; i < c.HairColors.size(); ++i) {
        const float x = kSwatchX0 + kSwatchStep * static_cast<float>(i % 6);
        const float y = i < 6 ? kSwatchRowY : -kSwatchRowY;
        const int arg = static_cast<int>(i);
        // The name matters to other builders: the dyes read the number after "Color", and the
        // locks find their swatches by a path such as Container/Page3/Color10.
        Button* b = UiButton(("Color" + std::to_string(i)).c_str(), p3, ("art/salon/" + swatches[i]).c_str(), {x, y}, {kSwatchSize, kSwatchSize});
        b->Bind("MainController.Colors_Click", arg, [self, arg] { self->Colors_Click(arg); });
        auto* anim = b->gameObject()->AddComponent<Animator>();
        anim->controller = ButtonWiggle();
        c.AnimColors.push_back(anim);
    }

    Button* back = UiButton("BackBtn", canvas, "art/salon/arrow_left.png", {-450, -400}, {160, 160}, "MainController.BackArrow",
                            [self] { self->BackArrow(); });
    // The first page is showing, so there is nothing to go back to yet.
    back->gameObject()->SetActive(false);
    c.BackBtn = back->gameObject();
    Button* next = UiButton("NextBtn", canvas, "art/salon/arrow_right.png", {450, -400}, {160, 160}, "MainController.NextArrow",
                            [self] { self->NextArrow(); });
    c.NextBtn = next->gameObject();

    if (!tutorial) {
        Button* go = UiButton("GoBtn", canvas, "art/salon/dressup_button.png", kGoAt, {240, 240},
                              "MainController.GoBtn_Click", [self] { self->GoBtn_Click(); });
        c.GoBtn = go->transform();
    }
    c.AdsC = AddAdsCaller("AdsC", nullptr, Adspref::GamePause);
}

}  // namespace ws::salonscene
