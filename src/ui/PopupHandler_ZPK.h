#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;

// The rate-us prompt at every third start of its scene until the player has chosen to rate,
// and the rate operation.
class PopupHandler_ZPK : public Behaviour {
public:
    int ratePopupCount = 0;  // the value read at start
    Ref<GameObject> rateUsPopUp;

    void Start() override;
    // After the grown-ups' check: opens the rate page and stops the prompt for good.
    void RateUs();

private:
    void RateNow();
};

}  // namespace ws
