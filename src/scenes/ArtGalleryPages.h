#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class RectTransform;

namespace gallery {

// One picture of a page; label empty = the file's stem.
struct Entry {
    std::string asset;
    std::string label;
};

// Called for each placed picture with its image's object (difference circles go on top of it);
// scale = canvas units per picture pixel.
using Decorate = std::function<void(size_t index, RectTransform* image, float scale)>;

struct PageDef {
    std::string title;
    std::vector<Entry> entries;
    Decorate decorate;
};

// Every page, in order; the ones read from the art's data files are read when called.
std::vector<PageDef> AllPages();

// Lays the pictures out in rows at one shared scale (at most 1:1) so that their sizes compare
// truthfully, each over a checker that shows its transparent edges, each with its name and size.
void LayOut(const PageDef& page, RectTransform* area, Vec2 areaSize);

}  // namespace gallery
}  // namespace ws
