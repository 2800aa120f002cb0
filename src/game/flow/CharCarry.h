#pragma once

namespace ws {

class GameObject;

// The styled character's carrier from the salon through the verdict into the final scene.
inline constexpr const char* kCharParent = "CharParent";

// Destroys the carrier "CharParent" (and whatever it still holds) if it exists.
void DestroyCharParent();
// Destroys the character the final screen took out of the carrier, if it has one.
void DestroyFinalCharacter();

}  // namespace ws
