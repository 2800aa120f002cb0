#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class HomeClick;
class Transform;
struct AchievementPieces;

// A HomeClick with its home button (and the character-select button when asked) at the top of
// the screen, and its inactive interstitial caller.
HomeClick* AddHomeButtons(Transform* canvas, bool withCharSelect, Vec2 at = {-420, 830});

// The face of a character (by index) for buttons that go back to the animals; the fox's for an
// index out of range.
std::string AnimalIcon(int character);

// Binds the scene's achievements button, when the achievements pieces made one, to the
// screen's AchClick under its "Class.AchClick" label.
void BindAchievementsButton(const AchievementPieces& pieces, const std::string& operation,
                            std::function<void()> call);

}  // namespace ws
