#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A tool page's soft tint, sliding with the pages: it shows in full on its own page and fades
// out as it slides away, so a neighbour's tint never shows at the shelf's edge.
class PageTint : public Behaviour {
public:
    float alpha = 1;             // the tint's alpha on its own page
    float fadeDistance = 960;    // canvas units from the screen's middle at which it is gone

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace ws
