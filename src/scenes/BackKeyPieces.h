#pragma once
#include <string_view>

#include "platform/ui/BackKeyHandler.h"

namespace ws {

class Button;
class GameObject;
class HomeClick;
struct AchievementPieces;

// A screen opts into the back key with one of these: it closes the open panel (the achievements
// panels first in line when the screen has them, then whatever the builder appends to `panels`,
// later ones counting as on top), else presses `home`, the screen's close or home button.
BackKeyHandler* AddBackKey(Button* home, const AchievementPieces* achievements = nullptr);
// The same with the home button of the screen's HomeClick ("HomeBtn").
BackKeyHandler* AddBackKey(HomeClick* home, const AchievementPieces* achievements = nullptr);

// The first button named `name` at or under `root`, or null.
Button* ButtonIn(GameObject* root, std::string_view name);
// `panel` with its close button, found under it by name.
BackKeyHandler::Panel PanelClosedBy(GameObject* panel, std::string_view closeName);

}  // namespace ws
