#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ws {

struct SpriteMesh;

// Gives a strand its starting look and remembers the styling done to it. The saved state is keyed
// by the strand's, its parent's and its grandparent's names, so any scene holding a strand of the
// same names (the salon, the selection screen) shows it as it was last styled.
class HairInit : public Behaviour {
public:
    // Defaults, used while nothing has been saved for this strand.
    float Scale_Y_Val = 1;
    float Rot_Z_Val = 0;  // degrees
    float Pos_X_Val = 0;
    float Pos_Y_Val = 0;
    std::string ColorVal = "FFFFFF";  // RRGGBB, without "#"
    std::string TagVal = "Curl1";

    // The mesh shown for each restored tag.
    std::shared_ptr<SpriteMesh> Curl1;
    std::shared_ptr<SpriteMesh> Curl2;
    std::shared_ptr<SpriteMesh> Braid;

    Color newCol;  // scratch of the colour parse

    void Start() override;
    void OnDisable() override;

    // Frame counters a restored styled strand continues from.
    static constexpr int kCurl2Frame = 13;
    static constexpr int kBraidFrame = 14;
    static constexpr float kSpringMinScale = 0.2f;
    // What the tools can make of a saved value; anything else is damage. The trimmer cuts down to
    // just above 0.03 and the grower stops under 1; a strand never moves from its root, so an
    // offset beyond the whole view is nonsense.
    static constexpr float kMinSavedScale = 0.02f, kMaxSavedScale = 2.0f;
    static constexpr float kMaxSavedAngle = 720.0f;
    static constexpr float kMaxSavedOffset = 20.0f;

    // Grandparent + parent + own name; missing parents count as empty names.
    std::string KeyPrefix() const;
    void Save();
    void Restore();
};

}  // namespace ws
