#pragma once
#include <memory>

#include "scenes/characters/Figure.h"

namespace ws {
class AnimatorController;
}

namespace ws::characters {

// Idle plus the reactions of ReactionTriggers(), for one salon animal's layout. The tail wags
// only where no strand rides on it.
std::shared_ptr<AnimatorController> CharacterController(const Layout& l, bool tailHasHair);
// "Idle", "Happy", "Sad" for a judge.
std::shared_ptr<AnimatorController> JudgeController(const Layout& l);
// Idle plus MenuTigerTriggers(), within the layout's wave ranges.
std::shared_ptr<AnimatorController> MenuTigerController(const Layout& l);

}  // namespace ws::characters
