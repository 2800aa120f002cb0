#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace ws {

class Engine;
class RectTransform;

// Developer scene "Gallery.Screens": every screen's art laid out page by page, so a shot of each
// page shows clipped edges, wrong sizes or muddy colours at a glance.
class ArtGallery : public Behaviour {
public:
    static int page;  // the page shown when the scene opens; follows Page()

    Ref<RectTransform> Root;  // the canvas; pages are built under it, one at a time
    int pageCount = 0;

    void Start() override;
    // Replaces the shown page with page n (clamped to the pages there are).
    void Page(int n);

private:
    Ref<GameObject> shown_;
};

inline constexpr const char* kArtGalleryScene = "Gallery.Screens";

void RegisterArtGallery(Engine& engine);
void BuildArtGalleryScene();

}  // namespace ws
