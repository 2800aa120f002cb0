#include <string>
#include <vector>

#include "game/screens/SelectionObj.h"
#include "game/screens/VideoLockHandle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AchievementPieces.h"
#include "scenes/BackKeyPieces.h"
#include "scenes/FlowBuild.h"
#include "scenes/FlowHome.h"
#include "scenes/FlowPieces.h"
#include "scenes/GameScenes.h"
#include "scenes/SelectionCharacters.h"
#include "scenes/SelectionLockPanel.h"
#include "ui/BtnAnim.h"

namespace ws {
namespace {

constexpr const char* kIconFolders[12] = {"cat",  "cow",   "dog",   "elephant", "fox",   "hipo",
                                          "llama", "mouse", "panda", "squirrel", "tiger", "unicorn"};

// Who stands in which set. The achievement unlocks fix three places: the panda left in set 4,
// the llama right and the hippo left in set 5. The cat and the fox come first.
const std::vector<int> kRightChars = {0, 2, 3, 10, 11, 6};
const std::vector<int> kLeftChars = {4, 1, 7, 9, 8, 5};

// The lock overlays by slot; slots 3, 4 and 6 also open by achievement marks, 2 and 5 stay
// empty. The unicorn and the squirrel open by videos only; the hippo, the llama and the panda
// by their achievement or, for a child who cannot reach it, five videos. Everyone else, and the
// tiger on the menu, is free from the first visit.
struct Lock {
    int character;  // -1: an empty slot
    const char* name;  // keys its watched-video counter
    int videos;
};
const Lock kLocks[] = {{11, "UnicornLock", 3}, {9, "SquirrelLock", 2}, {-1, "", 0}, {5, "HipoLock", 5},
                       {6, "LlamaLock", 5},    {-1, "", 0},          {8, "PandaLock", 5}};

constexpr Vec2 kGroupSize{520, 600};
constexpr Vec2 kIconSize{150, 150};
constexpr Vec2 kLockAt{0, -110};  // on the animal's belly, its face left to be seen

std::string IconAsset(int character) { return std::string("art/characters/icons/") + kIconFolders[character] + ".png"; }

// An icon of a set's character with its new badge as child 2, hidden until the carousel shows it.
Image* SetIcon(Transform* parent, int set, int character, bool left, Vec2 pos) {
    const std::string name = std::string(left ? "LIcon" : "RIcon") + std::to_string(set);
    Image* icon = flowbuild::UiImage(name.c_str(), parent, IconAsset(character).c_str(), pos, kIconSize);
    icon->color.a = 0;
    flowbuild::UiObject("Halo", icon->transform());
    flowbuild::UiObject("Sparkle", icon->transform());
    Image* badge = flowbuild::UiImage("NewBadge", icon->transform(), "art/selection/badge_new.png", {55, 55}, {90, 90});
    badge->gameObject()->SetActive(false);
    return icon;
}

// A button with no picture of its own: the animal standing behind it is what the child taps.
Button* TapArea(const char* name, Transform* parent, Vec2 size) {
    RectTransform* rt = flowbuild::UiObject(name, parent, {0, 0}, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color.a = 0;
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

}  // namespace

void BuildSelectionScene() {
    using namespace flowbuild;
    MainCamera();
    // The backdrop is a world sprite so the animals, drawn in the world, stand in front of it.
    WorldBackdrop("art/selection/backdrop.png", {0, 0, 5}, 1.0f);
    RectTransform* canvas = MakeCanvas();
    auto* sel = GameObject::Create("SelectionObj")->AddComponent<SelectionObj>();

    // Each set: a right group low and a left group high, every group one tap area over its
    // animal; the carousel jumps them in from the sides.
    RectTransform* carousel = UiObject("Carousel", canvas);
    carousel->Stretch();
    Button* pick[12] = {};
    std::vector<RectTransform*> rights, lefts;
    for (int k = 0; k < SelectionObj::kSets; ++k) {
        for (bool left : {false, true}) {
            const int who = (left ? kLeftChars : kRightChars)[static_cast<size_t>(k)];
            const std::string name = std::string(left ? "LeftSet" : "RightSet") + std::to_string(k);
            RectTransform* group = UiObject(name.c_str(), carousel, left ? Vec2{-600, 454} : Vec2{600, -297}, kGroupSize);
            group->gameObject()->SetActive(false);
            const std::string btnName = std::string("Char") + std::to_string(who);
            Button* b = TapArea(btnName.c_str(), group, kGroupSize);
            b->Bind("SelectionObj.CharClick", who, [sel, who] { sel->CharClick(who); });
            pick[who] = b;
            (left ? lefts : rights).push_back(group);
            (left ? sel->Left_Sets : sel->Right_Sets).push_back(group);
        }
    }
    for (int k = 0; k < SelectionObj::kSets; ++k) {
        sel->All_RIcons.push_back(SetIcon(canvas, k, kRightChars[static_cast<size_t>(k)], false, {390, -560}));
        sel->All_LIcons.push_back(SetIcon(canvas, k, kLeftChars[static_cast<size_t>(k)], true, {-390, 700}));
    }
    PlaceSelectionCharacters(rights, lefts, kRightChars, kLeftChars, 0.7f);

    Button* back = UiButton("LeftArrow", canvas, "art/selection/arrow_left.png", {-440, 80}, {160, 160},
                            "SelectionObj.LeftBtn", [sel] { sel->LeftBtn(); });
    Button* next = UiButton("RightArrow", canvas, "art/selection/arrow_right.png", {440, 80}, {160, 160},
                            "SelectionObj.RightBtn", [sel] { sel->RightBtn(); });
    sel->ArrowsBtn = {back, next};

    Button* mini = UiButton("MiniGameBtn", canvas, "art/selection/btn_minigame.png", {330, -760}, {200, 200},
                            "SelectionObj.MiniGameClick", [sel] { sel->MiniGameClick(); });
    mini->gameObject()->AddComponent<BtnAnim>()->val = 0.08f;

    HomeClick* home = AddHomeButtons(canvas, false);
    AddSoundManager();
    AchievementPieces pieces = AddAchievementPieces(canvas, "2.CharacterSelection");
    sel->AchPanel = pieces.listPanel;
    BindAchievementsButton(pieces, "SelectionObj.AchClick", [sel] { sel->AchClick(); });
    BackKeyHandler* backKey = AddBackKey(home, &pieces);

    // Last on the canvas: the open panel lies over everything else.
    std::vector<std::pair<std::string, std::string>> faces;
    for (const Lock& lock : kLocks)
        if (lock.character >= 0) faces.emplace_back(lock.name, IconAsset(lock.character));
    VideoLockHandle* panel = lockpanel::Build(canvas, faces);
    backKey->panels.push_back(lockpanel::ClosedByBack(panel));
    for (const Lock& lock : kLocks) {
        sel->AllChar.push_back(lock.character < 0 ? nullptr
                                                  : lockpanel::AddLock(panel, pick[lock.character]->gameObject(), lock.name,
                                                                       "Chars", lock.videos,
                                                                       lockpanel::LockKind::CountsVideos, 240,
                                                                       kLockAt));
    }
}

}  // namespace ws
