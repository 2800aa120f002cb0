/*
 * Turns a layout into a tree of objects with a sprite on each part. Ungrouped parts get an object
 * each, while of the eyes and mouth pictures only the default gets one, whose sprite the clips
 * later swap. Closed eyes are added last as a hidden overlay that blinking shows. Object names
 * come from the layout ids, and the animation clips find the parts by them.
 */
#include "scenes/characters/Figure.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/characters/OpenEyesRenderer.h"
#include "scenes/characters/Characters.h"
#include "ui/EyeBlinkBoy.h"

namespace ws::characters {

bool IsHeadPart(const std::string& id) {
    static const char* kHead[] = {"ears", "head", "muzzle", "horns", "horn", "trunk", "ear_l", "ear_r"};
    for (const char* h : kHead)
        if (id == h) return true;
    // A prefix test, so every expression picture, such as "eyes_happy", counts as part of the
    // head.
    return id.rfind("eyes_", 0) == 0 || id.rfind("mouth_", 0) == 0;
}

std::string ObjectName(const std::string& partId) {
    // "Head" is already the name of the pivot object, so the head's picture needs another. Other
    // ids are joined in capitals: "arm_l" becomes "ArmL".
    if (partId == "head") return "HeadSp";
    std::string out;
    bool up = true;
    for (char c : partId) {
        if (c == '_') {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

std::shared_ptr<Sprite> PartSprite(const LayoutPart& p) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // The texture root and the pivot belong to the key: the same file under another root or with
    // another pivot is a different sprite.
    const std::string key = TextureCache::Root() + "|" + p.file + "|" + std::to_string(p.u) + "," + std::to_string(p.v);
    auto& slot = cache[key];
    // The picture is bound again if an earlier read found it missing.
    if (!slot) slot = Sprite::FromAsset("art/characters/" + p.file, {p.u, 1 - p.v});
    return slot;
}

namespace {

template <class Renderer = SpriteRenderer>
GameObject* SpritePart(const std::string& name, const LayoutPart& p, Transform* parent, Vec2 origin) {
    GameObject* go = GameObject::Create(name, parent);
    // Positions are taken relative to the parent's origin. With the neck at x 100, a head part at
    // x 120 sits at 0.2 under "Head", which itself stands at 1.0, so it still lands at 1.2.
    go->transform()->SetLocalPosition({(p.x - origin.x) * kPx, (p.y - origin.y) * kPx, Depth(p.z)});
    auto* r = go->AddComponent<Renderer>();
    r->sprite = PartSprite(p);
    // Body parts share one sorting order, which leaves their stacking to the depth set above.
    r->sortingOrder = kBodyOrder;
    return go;
}

}  // namespace

Figure BuildFigure(const Layout& l, const std::string& name, Transform* parent, bool headPivot) {
    Figure f;
    f.root = GameObject::Create(name, parent);
    f.rig = GameObject::Create("Rig", f.root->transform());
    f.head = f.rig;
    Vec2 headOrigin{0, 0};
    if (headPivot) {
        f.head = GameObject::Create("Head", f.rig->transform());
        headOrigin = {l.neck.x, l.neck.y};
        f.head->transform()->SetLocalPosition({headOrigin.x * kPx, headOrigin.y * kPx, 0});
    }
    const LayoutPart* closed = nullptr;
    for (const LayoutPart& p : l.parts) {
        const bool onHead = headPivot && IsHeadPart(p.id);
        Transform* under = onHead ? f.head->transform() : f.rig->transform();
        const Vec2 origin = onHead ? headOrigin : Vec2{0, 0};
        if (!p.group.empty()) {
            // Remembered before the default check, which would otherwise skip it. The other
            // pictures that are not defaults get no object; the clips fetch them by id.
            if (p.id == "eyes_closed") closed = &p;
            if (!p.isDefault) continue;
            f.parts[p.group] = p.group == "eyes" ? SpritePart<OpenEyesRenderer>("Eyes", p, under, origin)
                                                 : SpritePart("Mouth", p, under, origin);
            continue;
        }
        f.parts[p.id] = SpritePart(ObjectName(p.id), p, under, origin);
    }
    if (closed) {
        const bool onHead = headPivot;
        GameObject* lids = SpritePart("EyesClosed", *closed, onHead ? f.head->transform() : f.rig->transform(),
                                      onHead ? headOrigin : Vec2{0, 0});
        auto* r = lids->GetComponent<SpriteRenderer>();
        r->SetEnabled(false);  // shown only while blinking
        Vec3 p = lids->transform()->localPosition();
        // Half of one layout z step nearer, so the lids cover open eyes at the same z without
        // passing a part one step above.
        lids->transform()->SetLocalPosition({p.x, p.y, p.z - 0.0005f});
        f.parts["eyes_closed"] = lids;
        lids->AddComponent<EyeBlinkBoy>();
        // The open eyes are given the lids' renderer, so this must wait until both exist; a layout
        // without default eyes skips it.
        if (auto it = f.parts.find("eyes"); it != f.parts.end())
            if (auto* open = it->second->GetComponent<OpenEyesRenderer>()) open->lids = r;
    }
    return f;
}

}  // namespace ws::characters
