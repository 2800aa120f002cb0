#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class FingerMove;
class GameObject;
class MainController;
class RectTransform;
class WorkingDrag;
class BackKeyHandler;
class Button;
class Transform;

// The salon as the working scene and its tutorial build it.
struct SalonParts {
    MainController* controller = nullptr;
    FingerMove* follower = nullptr;
    WorkingDrag* shower = nullptr;
    RectTransform* canvas = nullptr;
    Button* dryerButton = nullptr;
    std::vector<GameObject*> characters;
};

// tutorial: no dress-up panel and no finish, the tutorial moves on by itself.
SalonParts BuildSalon(bool tutorial);

namespace salonscene {
// Canvas places shared by the builders: the dress-up and finish buttons at the top left, the
// close cross under them, clear of the shower's reach on the right.
inline constexpr Vec2 kGoAt{-390, 790};
inline constexpr Vec2 kCloseAt{-450, 540};
inline constexpr Vec2 kUndoAt{-280, -400};
// The colour page: two rows of six swatches and a seventh column for the two-tone and rainbow dyes.
inline constexpr float kSwatchX0 = -402, kSwatchStep = 134, kSwatchRowY = 85, kSwatchSize = 124;

// Parts of the build, one file each.
void BuildWorld(SalonParts& parts);
void BuildPanel(SalonParts& parts, bool tutorial);
void BuildSounds(MainController& c);
void BuildDressUpPanel(SalonParts& parts);
// The undo button and its keeper (SalonUndo.cpp).
void BuildUndo(SalonParts& parts);
// The two-tone and rainbow swatches (SalonDyes.cpp); after the panel.
void BuildDyes(SalonParts& parts);
// The lock panel and the locked buttons (SalonLocks.cpp); last, so the panel lies over all.
// The back key closes the panel first.
void BuildLocks(SalonParts& parts, BackKeyHandler* back);
// The stand-in animals until the real ones build; one switch.
GameObject* BuildCharacter(int index, Transform* parent);
// The salon's behaviours on a built character: the hair shake on its hair group, the strand
// behaviour on every strand.
void PrepareHair(GameObject* character, int index);
// The chosen character's style frames and reactions into the controller.
void BindHairData(MainController& c, int index);
}  // namespace salonscene

}  // namespace ws
