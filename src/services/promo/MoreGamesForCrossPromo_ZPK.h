#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A more-games promotion slot: the icon window does this job, so it takes itself away.
class MoreGamesForCrossPromo_ZPK : public Behaviour {
public:
    void Start() override;
};

}  // namespace ws
