/*
 * Writes the loaded scenes as JSON text for comparing runs. DumpScenes walks the roots of each
 * scene, and DumpObject appends one flat record per object to a shared array, then recurses into
 * the children with the path built so far. The nesting therefore shows only in "path" and in the
 * order, parent before child. The ordered JSON type keeps keys in the order they are assigned, so
 * moving an assignment changes the output.
 */
#include "app/SceneDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {
namespace {

using json = nlohmann::ordered_json;

// 1.23456 becomes 12346 / 10000 = 1.2346. A tiny negative such as -0.00003 rounds to -0.0, which
// compares equal to 0 and is replaced by plain 0.0; otherwise two equal scenes could differ by a
// sign.
double Round(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

json Vec(Vec3 v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// Falls back from the sprite's own name to its texture's name, then to an empty string, so a null
// sprite or texture is fine here.
std::string SpriteName(const std::shared_ptr<Sprite>& s) {
    if (!s) return {};
    if (!s->name.empty()) return s->name;
    return s->texture ? s->texture->name() : std::string();
}

// Inactive objects are not filtered out; the two active flags tell them apart. Siblings with the
// same name get the same path.
void DumpObject(GameObject* go, const std::string& parentPath, json& out) {
    const std::string path = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
    Transform* t = go->transform();
    json o;
    o["path"] = path;
    o["name"] = go->name();
    o["active"] = go->activeSelf();
    o["activeInHierarchy"] = go->activeInHierarchy();
    o["tag"] = go->tag();
    o["layer"] = go->layer();
    o["position"] = Vec(t->position());
    o["localPosition"] = Vec(t->localPosition());
    o["localScale"] = Vec(t->localScale());
    double z = t->localEulerAngles().z;
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. An angle such as 359.99999
    // rounds up to 360, which the line below writes as 0.
    z = std::fmod(z, 360.0);
    if (z < 0) z += 360.0;
    o["eulerZ"] = Round(z) >= 360.0 ? 0.0 : Round(z);

    // Points into the first component found that has a colour, in the order sprite renderer,
    // sprite mesh, image, text. Later ones still add their own keys but do not replace the colour,
    // and without any of them the key is left out.
    const Color* color = nullptr;
    if (auto* r = go->GetComponent<SpriteRenderer>()) {
        color = &r->color;
        if (r->sprite) o["sprite"] = SpriteName(r->sprite);
    } else if (auto* m = go->GetComponent<SpriteMeshInstance>()) {
        color = &m->color;
        if (m->mesh) o["sprite"] = m->mesh->name;
    }
    if (auto* img = go->GetComponent<Image>()) {
        if (!color) color = &img->color;
        if (img->sprite && !o.contains("sprite")) o["sprite"] = SpriteName(img->sprite);
        if (img->type == Image::Type::Filled) o["fill"] = Round(img->fillAmount);
    }
    if (auto* text = go->GetComponent<Text>()) {
        if (!color) color = &text->color;
        o["text"] = text->text();
    }
    if (auto* b = go->GetComponent<Button>()) o["interactable"] = b->interactable();
    if (color) o["color"] = ColorHex(color->r, color->g, color->b, color->a);

    json comps = json::array();
    for (const auto& c : go->components()) comps.push_back(c->TypeName());
    o["components"] = std::move(comps);
    // The record goes in before the recursion, which is what puts a parent ahead of its children.
    out.push_back(std::move(o));
    for (Transform* c : t->children()) DumpObject(c->gameObject(), path, out);
}

}  // namespace

// Clamping keeps each channel to two hex digits, so eight digits and the terminator fill buf
// exactly. For example (1, 0.5, 0, 1) gives FF8000FF: 0.5 * 255 = 127.5 rounds to 128, hex 80.
std::string ColorHex(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

// Works without a current engine too: the scene name is then empty and frame and time are 0.
std::string DumpScenes() {
    const bool engine = Engine::HasCurrent();
    Scene* active = engine ? Engine::Current().activeScene() : nullptr;
    json objects = json::array();
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots()) DumpObject(r, {}, objects);
    // One object a line: dumps of two runs compare line by line.
    std::string out = "{\"scene\": " + json(active ? active->name() : std::string()).dump() +
                      ", \"frame\": " + std::to_string(engine ? Engine::Current().timeState().frame : 0) +
                      ", \"time\": " + json(engine ? Round(Engine::Current().timeState().time) : 0.0).dump() +
                      ",\n \"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i) out += (i ? ",\n  " : "\n  ") + objects[i].dump();
    out += objects.empty() ? "]}\n" : "\n ]}\n";
    return out;
}

}  // namespace ws
