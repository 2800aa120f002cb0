/*
 * Builds the one play record on first use and hands back the same object until ResetForTests drops
 * it.
 */
#include "game/flow/GameManager.h"

#include <memory>

namespace ws {

static std::unique_ptr<GameManager>& Slot() {
    static std::unique_ptr<GameManager> slot;
    return slot;
}

GameManager& GameManager::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<GameManager>();
    return *s;
}

void GameManager::ResetForTests() { Slot().reset(); }

}  // namespace ws
