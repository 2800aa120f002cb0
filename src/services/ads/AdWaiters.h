#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ws {

// Delivers a named message to a waiting object if it still exists.
inline void SendToWaiting(const Ref<GameObject>& waiting, const char* message) {
    if (GameObject* go = waiting.get()) go->SendMessage(message);
}

}  // namespace ws
