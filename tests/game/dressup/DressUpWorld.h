#pragma once
// The real working scene with its dress-up panel open, the device vibration counted, seven named
// dresses for the chosen character and a pointer that touches world points.
#include <memory>
#include <string>

#include "game/salon/MainController.h"
#include "game/salon/SalonWorld.h"
#include "platform/render/SpriteMesh.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace ws::test {

class DressUpWorld : public SalonWorld {
public:
    DressUpWorld() {
        Vibration::SetCurrent(&vibration);
        world.Open("3.WorkingScene", BuildWorkingScene);
        Frames(1);
        MainController& c = controller();
        c.Char1_Dress.clear();
        for (int i = 0; i < 7; ++i) {
            auto m = std::make_shared<SpriteMesh>();
            m->name = "dress" + std::to_string(i);
            c.Char1_Dress.push_back(m);
        }
        c.GoBtn_Click();
        Frames(1);
    }
    ~DressUpWorld() { Vibration::SetCurrent(nullptr); }

    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<no text>"; }
    int placedCount() { return controller().FaceObj ? controller().FaceObj->childCount() : -1; }

    CountingVibration vibration;
};

}  // namespace ws::test
