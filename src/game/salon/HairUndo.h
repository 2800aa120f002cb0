#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class Button;
class GameObject;
class Image;
class MainController;
class Transform;
struct SpriteMesh;

// Takes the hair back to how it was before the last strokes. A stroke is everything a touch
// that began off the panel did to the strands (a tool from press to release, a shower or a
// dryer run); touches on buttons are no strokes.
class HairUndo : public Behaviour {
public:
    struct Strand {
        Ref<Transform> t;
        Vec3 scale, position;
        Quat rotation;
        Color color;
        std::shared_ptr<SpriteMesh> mesh;
        std::string tag;
        int frame = 0;
        bool springs = true;
        bool tipOn = false;
        Color tip;
        bool operator==(const Strand&) const = default;
    };
    struct Foam {
        Ref<Transform> parent;
        Vec3 position, scale;
        bool operator==(const Foam&) const = default;
    };
    struct Look {
        std::vector<Strand> strands;
        std::vector<Foam> foams;
        bool operator==(const Look&) const = default;
    };

    Ref<Button> button;  // greyed out while there is nothing to undo
    Ref<Image> image;
    static constexpr size_t kDepth = 10;

    void Start() override;
    void Update() override;

    // One stroke back; false when there is none.
    bool Undo();
    size_t depth() const { return done_.size(); }

    // The chosen character's strands and the live foam, as they are now.
    static Look Capture(MainController& c);
    static void Apply(MainController& c, const Look& look);

private:
    void Refresh();
    std::deque<Look> done_;
    Look settled_;    // the hair as it was when no finger was on it
    Look before_;     // the hair before the stroke in progress or just ended
    bool stroking_ = false;
    bool open_ = false;  // a stroke has ended but has not changed anything yet
};

}  // namespace ws
