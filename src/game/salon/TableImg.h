#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;

// The tool table: a sideways swipe turns one page, and while the dryer is armed the hair is
// drawn above or below the table's edge.
class TableImg : public Behaviour {
public:
    Ref<GameObject> Node1;
    float x = 0;           // finger's world x at the last drag event
    bool onetime = false;  // this swipe may still turn a page

    static constexpr int kHairAbove = 18, kHairBelow = 15;

    void Start() override;
    void Dee();
    void UpperSpace();
    void LowerSpace();
    void Drag_Begin();
    void Dragging();

private:
    void SortHair(int order);
};

}  // namespace ws
