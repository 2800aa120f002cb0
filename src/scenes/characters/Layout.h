#pragma once
#include <map>
#include <string>
#include <vector>

namespace ws::characters {

// One character's layout.json (px, y up from the feet centre), read once per assets folder.
struct LayoutPart {
    std::string id, file, group;
    float x = 0, y = 0, z = 0, w = 0, h = 0;
    float u = 0.5f, v = 0.5f;  // pivot from the image's top-left
    bool isDefault = false;
};

struct LayoutStrand {
    std::string name;
    float x = 0, y = 0, angle = 0, length = 100, width = 56;
    std::string color;    // RRGGBB; empty: the animal's hair colour
    bool back = false;    // drawn behind the head
    bool onTail = false;  // moves with the tail part
};

struct LayoutPoint {
    float x = 0, y = 0, z = 0, rx = 0, ry = 0;
};

struct LayoutWave {
    float waveMin = -18, waveMax = 22, tailMin = -8, tailMax = 8, headMin = -5, headMax = 5;
};

struct Layout {
    std::string name, folder;
    bool fromFile = false;  // false: the built-in stand-in after a read error
    std::vector<LayoutPart> parts;
    LayoutPoint head, face, neck, cap, torso;
    LayoutPart dress;  // file unused; files below
    std::vector<std::string> dressFiles;
    float hairBackZ = 50, hairFrontZ = 80;
    std::string hairColor;  // RRGGBB, the default of every strand that names none
    std::vector<LayoutStrand> hair;
    LayoutWave wave;
    // expression name -> group ("eyes", "mouth") -> part id
    std::map<std::string, std::map<std::string, std::string>> expressions;

    const LayoutPart* Part(const std::string& id) const;
};

// "cat", "judges/owl", "menu_tiger": under art/characters/ of the texture root. A missing or
// damaged file logs one error and gives a plain stand-in, so a build never lacks its objects.
const Layout& LayoutOf(const std::string& folder);
// Parses layout text; false with a reason.
bool ParseLayout(const std::string& text, const std::string& folder, Layout& out, std::string* why);
void ClearLayoutCache();
// Replaces every value no drawing can take (not finite, out of its range) by its default, with
// one error line naming `file` and the key; returns how many it replaced.
int CheckLayoutValues(Layout& layout, const std::string& file);

}  // namespace ws::characters
