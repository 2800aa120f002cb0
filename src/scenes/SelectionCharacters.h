#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class GameObject;
class RectTransform;

// World characters standing in the selection's UI groups: each follows its group's place on the
// canvas and is shown exactly while the group is. Built by the same character builder as the
// salon's, so its strands carry the same names and come back as they were last styled.
class SelectionCharacterFollow : public Behaviour {
public:
    struct Pair {
        Ref<RectTransform> group;
        Ref<GameObject> character;
    };
    std::vector<Pair> pairs;
    float scale = 0.7f;

    void Start() override;
    void Update() override;
    // Puts every character on its group's bottom edge and matches its group's visibility.
    void Follow();
};

// Builds character rightChars[k] for Right_Sets[k] and leftChars[k] for Left_Sets[k] (character
// indices 0..11; -1 leaves a group empty) under one holder object "SelectionCharacters" in the
// scene being built, and returns the holder. Call inside the selection scene's builder, after the
// main camera and the groups exist.
GameObject* PlaceSelectionCharacters(const std::vector<RectTransform*>& Right_Sets,
                                     const std::vector<RectTransform*>& Left_Sets,
                                     const std::vector<int>& rightChars, const std::vector<int>& leftChars,
                                     float scale = 0.7f);

}  // namespace ws
