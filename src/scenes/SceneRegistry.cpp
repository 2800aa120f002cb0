#include "scenes/SceneRegistry.h"

#include "platform/core/Engine.h"
#include "scenes/AdLocksLab.h"
#include "scenes/AdsLab.h"
#include "scenes/ArtGallery.h"
#include "scenes/GameScenes.h"
#include "scenes/characters/Gallery.h"

namespace ws {

// The game's scenes first (the splash is build index 0), then the developer galleries.
void RegisterScenes(Engine& engine) {
    RegisterGameScenes(engine);
    RegisterCharacterGallery(engine);
    RegisterHairGallery(engine);
    RegisterArtGallery(engine);
    RegisterAdsLab(engine);
    RegisterAdLocksLab(engine);
}

}  // namespace ws
