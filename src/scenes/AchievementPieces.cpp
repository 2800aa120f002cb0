/*
 * Builds the achievements interface of a scene in code and wires its parts to the game components.
 * AddAchievementPieces is the entry: in the scenes that show achievements it makes the button, the
 * trophy panel and the list panel, in that order because the list's trophy button calls into the
 * trophy panel. It then adds the updater with its two popups to every scene. The builders make
 * objects, hand pointers to the component that drives them, and hide whatever should start hidden.
 * The button handlers capture plain component pointers, so those components must live as long as
 * the buttons.
 */
#include "scenes/AchievementPieces.h"

#include <string>

#include "game/achievements/AchieveBtn.h"
#include "game/achievements/AchieveObj.h"
#include "game/achievements/AchievementItem.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementUpdater.h"
#include "game/achievements/AchivementButton.h"
#include "game/achievements/AchivementUnlockNotification.h"
#include "game/achievements/RGF_GameData.h"
#include "game/flow/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"

namespace ws {
namespace {

using namespace flowbuild;

constexpr Color kDim{0x4A / 255.0f, 0x2C / 255.0f, 0x4F / 255.0f, 0.55f};
constexpr Color kLeaf{0x5B / 255.0f, 0xC8 / 255.0f, 0x78 / 255.0f, 1};
constexpr float kRowHeight = 168;
// Rows are 168 high, so a step of 174 leaves a gap of 6. Nine rows take 8 * 174 + 168 = 1560,
// which just fits the list's content height of 1570; a tenth would not.
constexpr float kRowStep = 174;
constexpr float kFirstRowY = 700;

std::shared_ptr<Sprite> Art(const std::string& file) { return Sprite::FromAsset("art/achievements/" + file + ".png"); }

// A full-screen veil that keeps touches off the screen beneath an open panel.
void Veil(Transform* parent) {
    RectTransform* rt = UiObject("Veil", parent);
    rt->Stretch();
    rt->gameObject()->AddComponent<Image>()->color = kDim;
}

// Turns a picture into a progress bar that starts empty; from then on fillAmount decides how much
// of it shows.
Image* Filled(Image* img) {
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0;
    return img;
}

// An empty single-line text, to be filled in later. With wrapping off, a string too long for the
// box runs past it instead of breaking into a second line.
Text* Label(const char* name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, TextAnchor align) {
    Text* t = UiText(name, parent, "", pos, size, fontSize);
    t->alignment = align;
    t->wrap = false;
    return t;
}

// One row, laid out from the row art's left edge (x from 0 to 900).
GameObject* MakeRow(int index, Transform* content) {
    // Positions count from the row's centre, and half of 900 is 450: left(255) is -195.
    const auto left = [](float x) { return x - 450; };
    std::string rowName = "Row" + std::to_string(index);
    Image* bg = UiImage(rowName.c_str(), content, "art/achievements/row.png",
                        {0, kFirstRowY - kRowStep * static_cast<float>(index)}, {900, kRowHeight});
    GameObject* row = bg->gameObject();
    Transform* t = row->transform();
    // The item finds its parts through the pointers set below, so a part added to the row must
    // also be assigned here if the item is to drive it.
    auto* item = row->AddComponent<AchievementItem>();

    // The numbers sit where the icon lands once claimed, so the icon covers them then.
    item->curentProgress = Label("Progress", t, {left(255), 20}, {70, 50}, 40, TextAnchor::MiddleRight);
    // The three boxes meet edge to edge, 220 to 290, 290 to 310 and 310 to 380 from the row's
    // left. The progress is right-aligned and the target left-aligned, so both hug the slash
    // whatever their number of digits.
    Label("Slash", t, {left(300), 20}, {20, 50}, 40, TextAnchor::MiddleCenter)->SetText("/");
    item->target = Label("Target", t, {left(345), 20}, {70, 50}, 40, TextAnchor::MiddleLeft);

    RectTransform* icon = UiObject("AchIcon", t);
    icon->Place({106, 0}, {130, 130}, {0, 0.5f});
    // The picture and the sparkles hang under AchIcon, so moving or scaling that one object, the
    // one the item is given, carries them along.
    RectTransform* pic = UiObject("Icon", icon);
    pic->Stretch();
    item->image = pic->gameObject()->AddComponent<Image>();
    // The picture must not take touches meant for what lies under it.
    item->image->raycastTarget = false;
    RectTransform* sparkle = UiObject("Sparkle", icon, {0, 0}, {130, 130});
    UiImage("SparkleA", sparkle, "art/common/sparkle.png", {-58, 52}, {56, 56});
    UiImage("SparkleB", sparkle, "art/common/sparkle.png", {56, -50}, {48, 48});
    sparkle->gameObject()->SetActive(false);
    item->achevmenticon = icon;

    item->name = Label("Name", t, {left(570), 52}, {340, 52}, 40, TextAnchor::MiddleLeft);
    // Up to two lines, kept clear of the star and the claim button at the row's right.
    item->Description = Label("Description", t, {left(550), -1}, {300, 58}, 24, TextAnchor::MiddleLeft);
    // Label switched wrapping off; two lines at size 24 need it back on, within a height of 58.
    item->Description->wrap = true;

    // The frame is 420 by 44 and the fill 404 by 28, which leaves a border of 8 on each side. The
    // item gets the fill twice: as an object, to show or hide it, and as an image, to set its
    // amount.
    item->BakBar = UiImage("BakBar", t, "art/achievements/bar_frame.png", {left(400), -50}, {420, 44})->gameObject();
    Image* fill = Filled(UiImage("FillBAr", t, "art/achievements/bar_fill.png", {left(400), -50}, {404, 28}));
    item->FillBAr = fill->gameObject();
    item->progressSlider = fill;

    // The star, the claim button and the claimed mark share one spot at 800, 22. The last two
    // start hidden, so a fresh row shows the star; whoever turns one on should turn the others
    // off.
    item->rewardImage = UiImage("Reward", t, "art/achievements/reward_star.png", {left(800), 22}, {80, 80})->gameObject();
    item->rewardText = Label("RewardText", t, {left(800), -58}, {160, 36}, 30, TextAnchor::MiddleCenter);
    Button* claim = UiButton("ClaimBtn", t, "art/achievements/btn_claim.png", {left(800), 22}, {200, 120},
                             "AchievementItem.ClaimBtn", [item] { item->ClaimBtn(); });
    item->claimBtn = claim->gameObject();
    item->claimBtn->SetActive(false);
    item->claimedImage =
        UiImage("Claimed", t, "art/achievements/claimed_mark.png", {left(800), 22}, {110, 110})->gameObject();
    item->claimedImage->SetActive(false);

    row->SetActive(false);
    return row;
}

// Needs the trophy component already made, since TrophyBtn's handler keeps the pointer it is given
// here.
GameObject* MakeListPanel(Transform* canvas, AchieveObj* trophies) {
    RectTransform* root = UiObject("AchievementList", canvas);
    root->Stretch();
    GameObject* go = root->gameObject();
    auto* list = go->AddComponent<AchievementManager>();
    list->Achievements = AchievementTable();

    // The veil comes first so that the siblings made after it are drawn over it and stay bright.
    Veil(root);
    UiImage("Panel", root, "art/achievements/list_panel.png", {0, -10}, {960, 1780});
    UiImage("Badge", root, "art/achievements/btn_achievements.png", {0, 790}, {130, 130});
    UiButton("TrophyBtn", root, "art/achievements/trophy_golden.png", {-390, 790}, {150, 150}, "AchieveObj.OpenClick",
             [trophies] { trophies->OpenClick(); });
    UiButton("CloseBtn", root, "art/common/btn_close.png", {390, 790}, {130, 130}, "AchievementManager.Close",
             [list] { list->Close(); });

    RectTransform* content = UiObject("Content", root, {0, -70}, {900, 1570});
    list->achivementContainer = content;
    // Row i belongs to Achievements[i]. The two lists are filled in the same order and must stay
    // the same length.
    for (size_t i = 0; i < list->Achievements.size(); ++i)
        list->achievementsRows.push_back(MakeRow(static_cast<int>(i), content));

    // Switched off only at the end, once the rows and buttons are in place.
    go->SetActive(false);
    return go;
}

// A band of the trophy panel: the trophy at the left, its bar at the right, the shine hidden
// behind the trophy until it is full.
struct Band {
    // Only carries pointers from MakeBand to MakeTrophyPanel, which copies them into the
    // component; the objects belong to the scene.
    RectTransform* trophy;
    Image* fill;
    GameObject* bar;
    RectTransform* shine;
};

// `name` is the object's name, while `kind` picks the art: "golden" gives trophy_golden.png and
// trophy_fill_golden.png. A new kind therefore needs both files.
Band MakeBand(const char* name, Transform* panel, float y, const std::string& kind) {
    RectTransform* band = UiObject(name, panel, {0, y}, {860, 280});
    Band b{};
    // Made before the trophy, because later siblings are drawn on top and the shine must lie
    // behind.
    b.shine = UiImage("Shine", band, "art/achievements/trophy_shine.png", {-290, 0}, {300, 300})
                  ->gameObject()
                  ->GetTransform<RectTransform>();
    b.shine->gameObject()->SetActive(false);
    // The trophy is a button with no action yet; AddAchievementPieces binds one to the golden
    // trophy.
    b.trophy = UiButton("Trophy", band, ("art/achievements/trophy_" + kind + ".png").c_str(), {-290, 0}, {220, 220})
                   ->gameObject()
                   ->GetTransform<RectTransform>();
    RectTransform* bar = UiObject("Bar", band, {110, 0}, {500, 60});
    UiImage("Frame", bar, "art/achievements/trophy_bar_frame.png", {0, 0}, {500, 60});
    b.fill = Filled(UiImage("Fill", bar, ("art/achievements/trophy_fill_" + kind + ".png").c_str(), {0, 0}, {484, 44}));
    b.bar = bar->gameObject();
    return b;
}

// Returns the panel's object and passes its component out through `out`, since the caller needs
// the component for the list's trophy button and for the golden trophy's action.
GameObject* MakeTrophyPanel(Transform* canvas, AchieveObj*& out) {
    RectTransform* root = UiObject("TrophyPanel", canvas);
    root->Stretch();
    GameObject* go = root->gameObject();
    auto* obj = go->AddComponent<AchieveObj>();
    Veil(root);
    UiImage("Panel", root, "art/achievements/trophy_panel.png", {0, 0}, {900, 1200});
    // The centres are 310 apart and a band is 280 high, so 30 is left between neighbours.
    Band golden = MakeBand("Golden", root, 230, "golden");
    Band bronze = MakeBand("Bronze", root, -80, "bronze");
    Band crystal = MakeBand("Crystal", root, -390, "crystal");
    obj->GoldenTrophy = golden.trophy, obj->GoldenFill = golden.fill, obj->GoldenBar = golden.bar,
    obj->GoldenShine = golden.shine;
    obj->BronzeTrophy = bronze.trophy, obj->BronzeFill = bronze.fill, obj->BronzeBar = bronze.bar,
    obj->BronzeShine = bronze.shine;
    obj->CrystalTrophy = crystal.trophy, obj->CrystalFill = crystal.fill, obj->CrystalBar = crystal.bar,
    obj->CrystalShine = crystal.shine;
    UiButton("CrossBtn", root, "art/common/btn_close.png", {390, 540}, {130, 130}, "AchieveObj.CrossClick",
             [obj] { obj->CrossClick(); });
    go->SetActive(false);
    out = obj;
    return go;
}

// The achievements button: the pressable picture is a child, so that hiding the whole button
// by scale leaves the press feedback of the picture alone.
GameObject* MakeButton(Transform* canvas, AchivementButton*& out) {
    RectTransform* root = UiObject("AchievementsBtn", canvas, {400, 820}, {170, 170});
    auto* ab = root->gameObject()->AddComponent<AchivementButton>();
    UiButton("Btn", root, "art/achievements/btn_achievements.png", {0, 0}, {170, 170});
    // The circle is a child of the root, not of the picture, so it disappears with the whole
    // button but does not move with the picture's press feedback. The number hangs under the
    // circle, so hiding the circle hides both.
    Image* circle = UiImage("CountCircle", root, "art/achievements/count_circle.png", {62, 62}, {70, 70});
    Text* count = Label("Count", circle->transform(), {0, 0}, {70, 70}, 36, TextAnchor::MiddleCenter);
    count->color = Color::White();
    ab->notificationCircle = circle->gameObject();
    ab->notificationCircleText = count;
    ab->notificationCircle->SetActive(false);
    out = ab;
    return root->gameObject();
}

// Makes a hidden popup. With points it has a one-line description above a pair of numbers;
// without, a single description fills the area, and the two number fields are not set.
AchivementUnlockNotification* MakePopup(const char* name, Transform* parent, const char* art, float y,
                                        bool withPoints) {
    Image* bg = UiImage(name, parent, art, {0, y}, {800, 260});
    auto* n = bg->gameObject()->AddComponent<AchivementUnlockNotification>();
    Transform* t = bg->transform();
    // The cream area of the popup art spans x 220..760 of its 800.
    if (withPoints) {
        // The cream area is centred at (220 + 760) / 2 = 490, which is 90 right of the art's
        // centre at 400, and it is 540 wide.
        n->descriptionText = Label("Description", t, {90, 45}, {540, 80}, 44, TextAnchor::MiddleCenter);
        n->alreadyPoints = Label("AlreadyPoints", t, {0, -50}, {200, 70}, 44, TextAnchor::MiddleRight);
        n->addingPoints = Label("AddingPoints", t, {215, -50}, {170, 70}, 44, TextAnchor::MiddleLeft);
        n->addingPoints->color = kLeaf;
    } else {
        // Uses UiText directly because Label would switch wrapping off, and this tall box is meant
        // for several lines.
        n->descriptionText = UiText("Description", t, "", {90, 0}, {540, 180}, 40);
    }
    bg->gameObject()->SetActive(false);
    return n;
}

// Must match the scene names exactly. Any other scene gets the updater alone, and its panel and
// button pointers stay null.
bool ShowsAchievements(std::string_view scene) {
    return scene == "2.CharacterSelection" || scene == "4.VictoryScene" || scene == "5.FinalScene";
}

}  // namespace

// Builds a new vector on each call, so the list and the updater hold separate copies. Both come
// from the same rows, which keeps their keys, points and targets in step. The order here is also
// the order of the rows on screen.
std::vector<Achievement> AchievementTable(bool withIcons) {
    struct Row {
        const char* key;
        const char* slug;
        const char* name;
        const char* description;
        int points;
    };
    static constexpr Row kRows[] = {
        {keys::kAllTools, "all_tools", "Tool Master", "Braid, curl and straighten", 100},
        {keys::kHairColors, "hair_colors", "Colour Artist", "Dye hair in many colours", 100},
        {keys::kAllDresses, "all_dresses", "Fashion Star", "Try on lots of dresses", 150},
        {keys::kAllHats, "all_hats", "Hat Collector", "Try on lots of caps", 150},
        {keys::kAllGlasses, "all_glasses", "Cool Shades", "Try on lots of glasses", 150},
        {keys::kNewHairStyles, "new_hairstyles", "Style Judge", "Show styles to the judges", 200},
        {keys::kSharePhotos, "share_photos", "Photo Sharer", "Share photos of friends", 200},
        {keys::kGameWin, "game_win", "Sharp Eyes", "Spot all the differences", 250},
        {keys::kGoldFree, "goldfree", "Golden Touch", "Polish the golden trophy", 300},
    };
    std::vector<Achievement> table;
    for (const Row& r : kRows) {
        Achievement a;
        a.Key = r.key;
        a.Name = r.name;
        a.Description = r.description;
        // The slug gives a pair of pictures: "all_hats" becomes all_hats_off.png and
        // all_hats_on.png. Leaving icons out saves eighteen sprite requests.
        if (withIcons) {
            a.IconIncomplete = Art(std::string(r.slug) + "_off");
            a.IconComplete = Art(std::string(r.slug) + "_on");
        }
        a.RewardPoints = r.points;
        a.TargetProgress = 50;
        table.push_back(std::move(a));
    }
    return table;
}

AchievementPieces AddAchievementPieces(Transform* canvas, std::string_view sceneName) {
    AchievementPieces p;
    // The store survives scene loads: only the first scene makes it.
    if (!RGF_GameData::Instance) GameObject::Create("RGF_GameData")->AddComponent<RGF_GameData>();

    // Filled in by MakeButton. It stays null in the other scenes, where the handler that uses it
    // is not bound.
    AchivementButton* counter = nullptr;
    if (ShowsAchievements(sceneName)) {
        p.button = MakeButton(canvas, counter);
        AchieveObj* trophies = nullptr;
        GameObject* trophyPanel = MakeTrophyPanel(canvas, trophies);
        p.listPanel = MakeListPanel(canvas, trophies);
        // The trophy panel opens over the list.
        trophyPanel->transform()->SetAsLastSibling();
        p.trophyPanel = trophyPanel;
        if (trophies->GoldenTrophy)
            if (auto* b = trophies->GoldenTrophy->gameObject()->GetComponent<Button>())
                b->Bind("AchivementButton.LevelUp", [counter] { counter->LevelUp(); });
    }

    // Made last so the popups show over the panels.
    RectTransform* root = UiObject("AchievementUpdater", canvas);
    root->Stretch();
    p.updater = root->gameObject();
    auto* u = p.updater->AddComponent<AchievementUpdater>();
    // The popups show text only, so this copy needs no icons.
    u->Achievements = AchievementTable(false);
    // The popups are 260 high and centred at 730 and 430, so 40 is left between them and both can
    // show at once.
    u->achivementUpdateNotification = MakePopup("UpdatePopup", root, "art/achievements/popup_progress.png", 730, true);
    u->achivementUnlockNotification =
        MakePopup("UnlockPopup", root, "art/achievements/popup_complete.png", 430, false);
    // Every scene runs it: outside the three scenes it keeps a button hidden.
    p.updater->AddComponent<AchieveBtn>()->AchBtn = p.button;
    return p;
}

}  // namespace ws
