#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class Text;

// Pages through the content gallery: 0 plain, 1 curl, 2 coil, 3 braid (each strand at the
// style's last frame, a dress on), 4 the judges and the menu tiger.
class CharacterGallery : public Behaviour {
public:
    static constexpr int kPages = 5;
    std::vector<GameObject*> Animals;  // by character index
    std::vector<GameObject*> Extras;   // judges and tiger
    Ref<Text> Title;
    int Page = 0;

    void Start() override;
    void Next();
    void Show(int page);
};

}  // namespace ws
