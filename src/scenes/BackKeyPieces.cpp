/*
 * Gives a screen its back-key handler: the fallback button is set first, then the achievement
 * panels are appended in opening order, each paired with the close button that ButtonIn finds by
 * name.
 */
#include "scenes/BackKeyPieces.h"

#include "game/flow/HomeClick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/AchievementPieces.h"

namespace ws {

Button* ButtonIn(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    // A match without a Button does not end the search; it goes on into the children, depth first.
    if (root->name() == name)
        if (auto* b = root->GetComponent<Button>()) return b;
    for (Transform* child : root->transform()->children())
        if (Button* b = ButtonIn(child->gameObject(), name)) return b;
    return nullptr;
}

BackKeyHandler::Panel PanelClosedBy(GameObject* panel, std::string_view closeName) {
    return {panel, ButtonIn(panel, closeName)};
}

BackKeyHandler* AddBackKey(Button* home, const AchievementPieces* achievements) {
    auto* handler = GameObject::Create("BackKey")->AddComponent<BackKeyHandler>();
    handler->fallback = home;
    if (achievements) {
        // The trophy panel opens over the list.
        if (achievements->listPanel) handler->panels.push_back(PanelClosedBy(achievements->listPanel, "CloseBtn"));
        if (achievements->trophyPanel)
            handler->panels.push_back(PanelClosedBy(achievements->trophyPanel, "CrossBtn"));
    }
    return handler;
}

BackKeyHandler* AddBackKey(HomeClick* home, const AchievementPieces* achievements) {
    // Without a HomeClick the fallback stays null, and the panels are still added.
    return AddBackKey(home ? ButtonIn(home->gameObject(), "HomeBtn") : nullptr, achievements);
}

}  // namespace ws
