/*
 * Hides the linked panel from its close buttons; CrossBtn_Click also hides its own object and
 * resets the panel's scale.
 */
#include "ui/CrossHandleObj.h"

#include "platform/core/GameObject.h"

namespace ws {

void CrossHandleObj::CrossBtn_Click() {
    gameObject()->SetActive(false);
    if (MainPanel) {
        MainPanel->SetActive(false);
        MainPanel->transform()->SetLocalScale({1, 1, 1});
    }
}

void CrossHandleObj::Cross22Btn_Click() {
    if (MainPanel) MainPanel->SetActive(false);
}

}  // namespace ws
