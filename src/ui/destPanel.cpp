/*
 * Start schedules Hide, which deactivates the panel's own GameObject.
 */
#include "ui/destPanel.h"

#include "platform/core/GameObject.h"

namespace ws {

void destPanel::Start() { Invoke(&destPanel::Hide, 2.0f); }

void destPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace ws
