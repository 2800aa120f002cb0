#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class Text;
class Transform;

// The hair contact sheet: one animal ten times, each with its strands as one tool leaves them
// (wash, dry, cut, grow, comb, curl 1, curl 2, braid, straighten, dye: the values the tools
// store, set directly). "HairGallery.Next" steps the animal; "HairGallery.Play" takes the animal
// shown into the salon, where the tools can be played for real.
class HairGallery : public Behaviour {
public:
    static constexpr int kStates = 10;
    static const char* StateName(int state);

    std::vector<Transform*> Cells;  // kStates
    Ref<Text> Title;
    int Animal = 0;

    void Start() override;
    void Update() override;
    void Next();
    void Show(int animal);
    void Play();

private:
    void Apply(GameObject* character, int state);
    std::vector<GameObject*> shown_;
    int settle_ = 0;  // frames until the strands have restored their defaults
};

}  // namespace ws
