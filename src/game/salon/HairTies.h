#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/salon/HairGather.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

class HairTie;
class Transform;
struct Sprite;

// The ties of one hair group, kept with the look under a key of their own beside the strands'
// keys (older builds never read it). The salon writes it when it is left; every other scene that
// shows the hair (the selection screen) puts the ties back and lets them gather again, which
// gives the same ponytails and buns because the strands come back as they were.
class HairTies : public Behaviour {
public:
    struct Saved {
        TieKind kind = TieKind::Tie;
        Vec2 at;  // in the face's units, as the tie sat under it
        bool operator==(const Saved&) const = default;
    };

    // The group's name followed by this: "All_CatHairsTies_Val".
    static constexpr const char* kSuffix = "Ties_Val";
    // What a saved value may hold: "T,x,y;B,x,y", no longer than this, no more ties than this,
    // every place within this of the face (ties farther out are thrown away in the salon).
    static constexpr size_t kMaxText = 160;
    static constexpr int kMaxTies = 6;
    static constexpr float kMaxOffset = 4.0f;

    // False for damage (nothing is taken then); an empty text is no ties.
    static bool Parse(std::string_view text, std::vector<Saved>& out);
    static std::string Format(const std::vector<Saved>& ties);

    static std::shared_ptr<Sprite> Picture(TieKind kind);
    // The hair group beside `face` (its sibling under the head), or null.
    static HairTies* Beside(const Transform* face);

    std::string Key() const;
    Transform* Face() const;
    // The ties on the face that hold hair, in the order they sit.
    std::vector<HairTie*> Ties() const;
    void Save() const;
    // Puts the saved ties back on the face and lets them gather.
    void Restore();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool started_ = false;
    bool restorePending_ = false;
};

}  // namespace ws
