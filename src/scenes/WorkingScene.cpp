/*
 * Builds the full salon; the tutorial passes true instead.
 */
#include "scenes/GameScenes.h"
#include "scenes/SalonScene.h"

namespace ws {

void BuildWorkingScene() { BuildSalon(false); }

}  // namespace ws
