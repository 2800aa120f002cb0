#pragma once

namespace ws {

class Engine;

inline constexpr const char* kCharacterGalleryScene = "Gallery.Characters";

// A developer scene: every animal in a grid, plain and at the last frame of each style, then
// the judges and the menu tiger. "CharacterGallery.Next" steps the page.
void RegisterCharacterGallery(Engine& engine);

inline constexpr const char* kHairGalleryScene = "Gallery.Hair";
// A developer scene: the hair contact sheet of one animal (HairGallery), and a way into the
// salon with it ("HairGallery.Play").
void RegisterHairGallery(Engine& engine);
void BuildCharacterGalleryScene();

}  // namespace ws
