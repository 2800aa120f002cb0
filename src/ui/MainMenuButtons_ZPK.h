#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;

// The menu's back key (the first press ever offers rate-us, every later one the exit panel),
// quitting, closing those panels, the data notice, and the three link buttons.
class MainMenuButtons_ZPK : public Behaviour {
public:
    Ref<GameObject> ExistPanel;
    Ref<GameObject> RateUs;
    Ref<GameObject> GDPRPanel;
    Ref<GameObject> Main_Panel;

    void Update() override;

    void ClosePanel();
    void ExitApplication();
    void CloseGDPRPanel();
    // Each after the grown-ups' check.
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

private:
    void BackKey();
};

}  // namespace ws
