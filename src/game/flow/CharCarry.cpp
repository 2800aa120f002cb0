/*
 * Destroys the object found under the name kCharParent, or the one FinalObj holds in charPaa; each
 * function does nothing if there is none.
 */
#include "game/flow/CharCarry.h"

#include "game/screens/FinalObj.h"
#include "platform/core/GameObject.h"

namespace ws {

void DestroyCharParent() {
    if (GameObject* holder = GameObject::Find(kCharParent)) GameObject::Destroy(holder);
}

void DestroyFinalCharacter() {
    if (auto* final = FinalObj::instance.get())
        if (GameObject* c = final->charPaa.get()) GameObject::Destroy(c);
}

}  // namespace ws
