#pragma once

namespace ws {

class Engine;

// Registers every scene of the game in build order (index 0 opens first).
void RegisterScenes(Engine& engine);

}  // namespace ws
