#pragma once

namespace ws {

class MainObj;
class MainMenuButtons_ZPK;
class PopupHandler_ZPK;
class RectTransform;

// The menu's dialogs: the popup holder ("MainPanel") with the consent, rate-us, back-key
// rate-us and exit panels, the every-third-start prompt and the data notice. Binds them into
// the three behaviours and binds their buttons.
void AddMainMenuDialogs(RectTransform* canvas, MainObj* menu, MainMenuButtons_ZPK* buttons,
                        PopupHandler_ZPK* prompt);

}  // namespace ws
