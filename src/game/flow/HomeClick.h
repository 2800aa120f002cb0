#pragma once
#include <string_view>

#include "platform/core/Behaviour.h"

namespace ws {

class GameObject;

// Home and character-select buttons of the later screens. Leaving drops the carried character.
class HomeClick : public Behaviour {
public:
    GameObject* AdsCaller = nullptr;  // interstitial caller, inactive until a button is pressed

    void HomeBtn();       // to "1.Mainmenu"
    void CharClickBtn();  // to "2.CharacterSelection"

private:
    void Leave(std::string_view scene);
};

}  // namespace ws
