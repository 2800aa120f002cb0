#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class MainController;
class Transform;

// Drags its object with the finger: the shower (which then runs and trails the finger inside
// its box) and the placed accessories (thrown away when dropped too far from their anchor).
class WorkingDrag : public Behaviour {
public:
    using Event = std::function<void()>;

    Vec3 offset;
    Vec3 Pos;  // local position at start; the shower comes back here
    float Dis = 0;
    Ref<GameObject> Node1;
    float x = 0, y = 0;  // the shower's clamped target

    // Raised at the end of touch-down, drag and release. Subscribe returns an id.
    int SubscribeDown(Event e) { return Subscribe(down_, std::move(e)); }
    int SubscribeMove(Event e) { return Subscribe(move_, std::move(e)); }
    int SubscribeUp(Event e) { return Subscribe(up_, std::move(e)); }
    void Unsubscribe(int id);

    static constexpr float kShowerMinX = 0, kShowerMaxX = 4.32f;
    static constexpr float kShowerMinY = 10.6f, kShowerMaxY = 11.5f;
    static constexpr float kFaceLimit = 2.5f, kNecklaceLimit = 1.5f;

    // The anchor a placed item is measured against and the distance it is kept within: PlaceObj
    // and 1.5 for a "Necklace", FaceObj and 2.5 otherwise. Null anchor without a controller.
    static Transform* AnchorOf(const GameObject& item, MainController& c, float& limit);
    // Being thrown away: it takes no more touches while it spins off.
    bool thrown() const { return thrown_; }

    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    struct Sub {
        int id;
        Event fn;
    };
    int Subscribe(std::vector<Sub>& list, Event e);
    static void Raise(const std::vector<Sub>& list);
    bool IsShower() const;

    std::vector<Sub> down_, move_, up_;
    int nextId_ = 1;
    bool thrown_ = false;
};

}  // namespace ws
