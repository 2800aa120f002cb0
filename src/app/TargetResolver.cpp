/*
 * Turns a script target into an object or a screen point. ScreenPoint converts canvas and world
 * points directly; other kinds go through FindObject and then ScreenPointOf, with checks that the
 * object is active and its point on the screen. The searches walk the loaded scenes afresh on each
 * call and keep no state between calls. A failure to find a point returns nullopt with the reason
 * in `why`, which must not be null.
 */
#include "app/TargetResolver.h"

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ws {
namespace {

// Every object of the loaded scenes in tree order, active scene first.
template <class F>
void Walk(GameObject* go, F& visit) {
    visit(go);
    for (Transform* c : go->transform()->children()) Walk(c->gameObject(), visit);
}

template <class F>
void WalkAll(F visit) {
    for (Scene* s : Scene::LoadedScenes())
        for (GameObject* r : s->roots()) Walk(r, visit);
}

// The first active candidate, else the first one.
GameObject* Pick(const std::vector<GameObject*>& found) {
    // Lets a name shared by a hidden and a visible object mean the visible one, while a hidden
    // object can still be found when it is the sole match.
    for (GameObject* go : found)
        if (go->activeInHierarchy()) return go;
    return found.empty() ? nullptr : found.front();
}

// Every object down `parts` from `go` (same-named siblings all followed).
void FollowPath(GameObject* go, const std::vector<std::string_view>& parts, size_t i, std::vector<GameObject*>& out) {
    // parts[i] is the name expected at this depth, and parts[0] must match a scene root, so a path
    // is spelled from the root down.
    if (go->name() != parts[i]) return;
    if (i + 1 == parts.size()) {
        out.push_back(go);
        return;
    }
    for (Transform* c : go->transform()->children()) FollowPath(c->gameObject(), parts, i + 1, out);
}

bool Matches(const Button& b, const ScriptTarget& t) {
    // Without an argument in the target, any listener bound to the operation matches; with one,
    // the listener must have an equal argument.
    for (const Button::Listener& l : b.boundListeners())
        if (l.operation == t.operation && (!t.argument || (l.hasArgument && l.argument == *t.argument))) return true;
    return false;
}

}  // namespace

GameObject* TargetResolver::FindObject(const ScriptTarget& t) {
    std::vector<GameObject*> found;
    switch (t.kind) {
        case ScriptTarget::Kind::Name:
            WalkAll([&](GameObject* go) {
                if (go->name() == t.text) found.push_back(go);
            });
            return Pick(found);
        case ScriptTarget::Kind::Path: {
            std::vector<std::string_view> parts;
            // "Menu/Play" splits into "Menu" and "Play". A trailing slash adds no part, but a
            // leading one adds an empty name.
            for (std::string_view rest = t.text; !rest.empty();) {
                const size_t slash = rest.find('/');
                parts.push_back(rest.substr(0, slash));
                rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            }
            for (Scene* s : Scene::LoadedScenes())
                for (GameObject* r : s->roots()) FollowPath(r, parts, 0, found);
            return Pick(found);
        }
        case ScriptTarget::Kind::Operation: {
            GameObject* hit = nullptr;
            WalkAll([&](GameObject* go) {
                // Inactive objects are skipped, so a hidden button counts as not found. Once there
                // is a hit the rest of the walk does nothing, which keeps the first in tree order.
                if (hit || !go->activeInHierarchy()) return;
                std::vector<Button*> buttons;
                go->GetComponents<Button>(buttons);
                for (Button* b : buttons)
                    if (Matches(*b, t)) hit = go;
            });
            return hit;
        }
        default:
            return nullptr;
    }
}

std::optional<Vec2> TargetResolver::ScreenPointOf(GameObject* go, std::string* why) {
    // A rectangle outside any canvas falls through and is placed by the main camera like a world
    // object.
    if (auto* rt = go->GetTransform<RectTransform>())
        if (Canvas* canvas = go->GetComponentInParent<Canvas>()) return canvas->CanvasToScreen(rt->CanvasCenter());
    Camera* cam = Camera::main();
    if (!cam) {
        *why = "no camera to place \"" + go->name() + "\" on the screen";
        return std::nullopt;
    }
    Vec3 world = go->transform()->position();
    // A disabled collider is ignored in favour of the transform's position. For a box, bounds (1,
    // 2) to (3, 6) give the centre (2, 4); z stays the object's own.
    if (auto* col = go->GetComponent<Collider2D>(); col && col->enabled()) {
        const Shape2D& s = col->WorldShape();
        Vec2 c = s.circle ? s.center : (s.bounds.min + s.bounds.max) * 0.5f;
        world = {c.x, c.y, world.z};
    }
    Vec3 p = cam->WorldToScreenPoint(world);
    return Vec2{p.x, p.y};
}

std::optional<Vec2> TargetResolver::ScreenPoint(const ScriptTarget& t, std::string* why) {
    if (t.kind == ScriptTarget::Kind::CanvasPoint) {
        // Canvas units of the 1080-wide reference, from the top-left, as a shot scaled to 1080 wide.
        const float s = static_cast<float>(Screen::width()) / 1080.0f;
        // Flips y to a bottom-left origin. On a 540 by 960 screen the scale is 0.5, so canvas
        // point (200, 100) becomes (100, 910).
        return Vec2{t.point.x * s, static_cast<float>(Screen::height()) - t.point.y * s};
    }
    if (t.kind == ScriptTarget::Kind::WorldPoint) {
        Camera* cam = Camera::main();
        if (!cam) {
            *why = "no camera for \"" + t.text + "\"";
            return std::nullopt;
        }
        Vec3 p = cam->WorldToScreenPoint({t.point.x, t.point.y, 0});
        return Vec2{p.x, p.y};
    }
    GameObject* go = FindObject(t);
    if (!go) {
        *why = "target not found: \"" + t.text + "\"";
        return std::nullopt;
    }
    if (!go->activeInHierarchy()) {
        // A hidden object takes no touch; tapping where it would be proves nothing.
        *why = "target is inactive: \"" + t.text + "\"";
        return std::nullopt;
    }
    auto p = ScreenPointOf(go, why);
    // Width and height themselves are already outside, as pixels count from 0. Canvas and world
    // points return earlier and do not get this check.
    if (p && (p->x < 0 || p->y < 0 || p->x >= static_cast<float>(Screen::width()) ||
              p->y >= static_cast<float>(Screen::height()))) {
        // Nor does one lying beyond the edge of the screen: no finger reaches it there.
        *why = "target is off screen: \"" + t.text + "\"";
        return std::nullopt;
    }
    return p;
}

}  // namespace ws
