/*
 * Turns a layout, measured in picture units, into a character's object tree with dress and
 * necklace holders and springy hair. Build starts from BuildFigure's rig and head, adds the
 * holders, then calls AddStrand for each hair entry; AddPlainHair uses the same strand maker for
 * figures outside the salon. Strand meshes, dresses and animator controllers are made on first use
 * and cached by texture root and folder. Characters of one folder share them, so a change to a
 * cached mesh would show on all of them.
 */
#include "scenes/characters/Characters.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "game/salon/HairInit.h"
#include "game/salon/HairTies.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/characters/Clips.h"
#include "scenes/characters/Figure.h"
#include "scenes/characters/HairMeshes.h"
#include "scenes/characters/StrandRenderer.h"
#include "scenes/characters/StrandWeight.h"


namespace ws::characters {
namespace {

// Runs in step with kFolders by character index. These names also go into the hair group and
// strand names, and so into what StrandKey returns.
constexpr const char* kNames[kCount] = {"Cat",   "Cow",   "Dog",      "Elephant", "Fox",   "Hipo",
                                        "Llama", "Mouse", "Panda",    "Squirrel", "Tiger", "Unicorn"};
constexpr const char* kFolders[kCount] = {"cat",   "cow",   "dog",   "elephant", "fox",   "hipo",
                                          "llama", "mouse", "panda", "squirrel", "tiger", "unicorn"};
// Used when a layout names no hair colour: a warm brown that stands out on most fur.
constexpr const char* kFallbackHairColor = "7A4A2E";
// Strands are drawn a little wider than their layout width so neighbours overlap into a hairdo.
constexpr float kFullness = 1.2f;

// Expects six hex digits without a leading mark: "7A4A2E" gives 122, 74, 46. A pair missing from a
// short string counts as 255, so an empty string gives white.
Color ParseHex(const std::string& hex) {
    auto byte = [&](size_t at) {
        return static_cast<uint8_t>(hex.size() >= at + 2 ? std::strtol(hex.substr(at, 2).c_str(), nullptr, 16) : 255);
    };
    return Color::FromBytes(byte(0), byte(2), byte(4));
}

bool Valid(int index) { return index >= 0 && index < kCount; }
// A bad index becomes 0, the cat, not the nearest end: 12 gives 0, not 11.
int Clamp(int index) { return Valid(index) ? index : 0; }

const Layout& LayoutFor(int index) { return LayoutOf(kFolders[Clamp(index)]); }

// Each type T gets its own map. std::map keeps its elements in place when others are added, so
// references handed out stay good until ForgetCaches.
template <class T>
std::map<std::string, T>& PerRoot() {
    static std::map<std::string, T> m;
    return m;
}

// Keyed by the texture root as well: tests point it at other folders.
std::string CacheKey(const std::string& what) { return TextureCache::Root() + "|" + what; }

bool TailHasHair(const Layout& l) {
    return std::any_of(l.hair.begin(), l.hair.end(), [](const LayoutStrand& s) { return s.onTail; });
}

// Makes one strand: an object placed and turned at its root, a chain of spring bones along its y
// axis, and a renderer that bends the shared mesh by those bones.
GameObject* AddStrand(const LayoutStrand& s, const std::string& name, Transform* parent, const Layout& l,
                      const StrandShape& shape, const StyleFrames& styles, const std::string& color, bool withSalon,
                      int order) {
    GameObject* go = GameObject::Create(name, parent);
    Transform* t = go->transform();
    const Vec3 pos{(s.x - l.head.x) * kPx, (s.y - l.head.y) * kPx, 0};
    // The mesh is shared by the whole hairdo, so only the y scale sets this strand's length: a
    // layout length of 100 on a shape 360 long gives about 0.28.
    const float scaleY = s.length * kPx / shape.length;
    t->SetLocalPosition(pos);
    t->SetLocalEulerAngles({0, 0, s.angle});
    t->SetLocalScale({1, scaleY, 1});

    // The reach: the strand's end, first of its children.
    GameObject::Create("Tip", t)->transform()->SetLocalPosition({0, shape.length, 0});
    std::vector<Ref<Transform>> bones;
    auto* springs = go->AddComponent<SpringManager>();
    springs->stiffness = 120;
    springs->damping = 0.2f;
    // A fast turn (the dryer, the comb) would otherwise fling the loose end into a zigzag.
    springs->maxAngle = 30;
    Transform* up = t;
    // Each bone is the child of the one before, so a bend near the root carries the rest along.
    // The springs soften by 0.15 per bone towards the loose end: 1, 0.85, 0.7 and so on.
    for (int b = 0; b < StrandShape::kBones; ++b) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(b + 1), up);
        bone->transform()->SetLocalPosition(b == 0 ? BonePosition(shape, 0) : Vec3{0, shape.BoneSpacing(), 0});
        auto* sb = bone->AddComponent<SpringBone>();
        sb->stiffnessScale = 1.0f - 0.15f * static_cast<float>(b);
        // The last bone has no child to show where it ends, so it is given a point one spacing
        // further on.
        if (b == StrandShape::kBones - 1) sb->tip = {0, shape.BoneSpacing(), 0};
        springs->bones.emplace_back(sb);
        bones.emplace_back(bone->transform());
        up = bone->transform();
    }
    auto* weight = go->AddComponent<StrandWeight>();
    weight->springs = springs;

    auto* mesh = go->AddComponent<StrandRenderer>();
    mesh->mesh = styles.curl1.front();
    // Empties the local list, so it has to stay after the loop that fills it.
    mesh->bones = std::move(bones);
    mesh->tipLocal = {0, shape.BoneSpacing(), 0};
    mesh->sortingOrder = order;
    mesh->rootHalfWidth = s.width * kPx * 0.5f * kFullness;
    // Back strands are drawn a little darker, which sets them off from those in front.
    mesh->shade = s.back ? 0.88f : 1.0f;
    mesh->color = ParseHex(color);
    // Plain hair stops here: it swings and draws, but gets no strand layer, tag, collider or
    // HairInit.
    if (!withSalon) return go;

    go->SetLayer(kStrandLayer);
    go->SetTag("Curl1");
    auto* box = go->AddComponent<BoxCollider2D>();
    // Given in the mesh's own measure; the strand's y scale shortens it too. Moving it up by half
    // its length makes it run from root to tip.
    box->size = {shape.width, shape.length};
    box->offset = {0, shape.length / 2};
    box->isTrigger = true;
    // Holds the same pose, colour and tag the strand has just been given, so these values have to
    // change together with the transform above.
    auto* init = go->AddComponent<HairInit>();
    init->Scale_Y_Val = scaleY;
    init->Rot_Z_Val = s.angle;
    init->Pos_X_Val = pos.x;
    init->Pos_Y_Val = pos.y;
    init->ColorVal = color;
    init->TagVal = "Curl1";
    // The plain frame, in keeping with a strand that starts unstyled under the tag "Curl1"; the
    // other two are the last frames of their styles.
    init->Curl1 = styles.curl1.front();
    init->Curl2 = styles.curl2.back();
    init->Braid = styles.braid.back();
    return go;
}

}  // namespace

// --- names

const char* Name(int index) { return Valid(index) ? kNames[index] : ""; }
// Unlike the layout lookups, the name functions do not fall back to the cat: a bad index gives an
// empty string.
const char* Folder(int index) { return Valid(index) ? kFolders[index] : ""; }
std::string HairGroupName(int index) { return Valid(index) ? "All_" + std::string(kNames[index]) + "Hairs" : ""; }

const std::vector<std::string>& ReactionTriggers() {
    static const std::vector<std::string> t{"Hop", "Laugh", "Wiggle", "Wave"};
    return t;
}

// The strand's own colour comes first, then the layout's, then the fallback. A strand number out
// of range skips to the layout's.
std::string DefaultHairColor(int index, int strand) {
    const Layout& l = LayoutFor(index);
    if (strand >= 0 && strand < static_cast<int>(l.hair.size()) && !l.hair[static_cast<size_t>(strand)].color.empty())
        return l.hair[static_cast<size_t>(strand)].color;
    return l.hairColor.empty() ? kFallbackHairColor : l.hairColor;
}

// Offset of the head point from the neck, from which things under the head are measured. Strands
// are measured from the head point, so the two add up: with neck x 280, head x 300 and strand x
// 310, the strand ends up 20 + 10 = 30 from the neck.
Vec3 HairRestPosition(int index) {
    const Layout& l = LayoutFor(index);
    return {(l.head.x - l.neck.x) * kPx, (l.head.y - l.neck.y) * kPx, 0};
}

// --- shared meshes

StrandShape ShapeOf(const Layout& l) {
    StrandShape s;
    float lo = 1e9f, hi = 0, w = 0;
    for (const auto& h : l.hair) {
        lo = std::min(lo, h.length);
        hi = std::max(hi, h.length);
        w = std::max(w, h.width);
    }
    // Without hair, lo and hi still hold their starting values, so the default shape is returned
    // before they are used.
    if (l.hair.empty()) return s;
    // Short enough that the shortest strand starts with its springs on (scale 0.2 or more), long
    // enough that the longest can still grow well past its start before the grower stops at 0.95.
    float len = std::min(hi * 1.8f, lo / 0.21f);
    // With lengths of 100 and 200 the shape is min(360, 476) = 360, and they start at scales 0.28
    // and 0.56. The second bound keeps the longest at 0.8 or less and wins over the first when
    // lengths differ widely: 20 and 200 give 250, and the shortest then starts at 0.08.
    s.length = std::max(len, hi / 0.8f) * kPx;
    s.width = w * kPx;
    return s;
}

StyleFrames MakeStyles(const StrandShape& shape) {
    auto tex = TextureCache::Get("art/characters/hair_strand.png");
    StyleFrames st;
    auto plain = StyleFrame(shape, tex, StrandStyle::Plain, 0);
    // The rows hold references, so pushing frames into them fills st directly.
    struct Row {
        std::vector<std::shared_ptr<SpriteMesh>>& frames;
        StrandStyle style;
        int count;
    } rows[] = {{st.curl1, StrandStyle::Curl1, kCurl1Frames},
                {st.curl2, StrandStyle::Curl2, kCurl2Frames},
                {st.braid, StrandStyle::Braid, kBraidFrames}};
    // Frame 0 of each style is the same plain mesh, so a strand can go from one style to another
    // through it. The counts include that frame, hence the inner loop starts at 1.
    for (Row& r : rows) {
        r.frames.push_back(plain);
        for (int f = 1; f < r.count; ++f) r.frames.push_back(StyleFrame(shape, tex, r.style, f));
    }
    return st;
}

const StyleFrames& StylesOf(const Layout& l) {
    auto& slot = PerRoot<StyleFrames>()[CacheKey(l.folder)];
    // An empty curl1 means not yet built; MakeStyles puts at least the plain frame in it, so the
    // work is done once per key.
    if (slot.curl1.empty()) slot = MakeStyles(ShapeOf(l));
    return slot;
}

const StyleFrames& Styles(int index) { return StylesOf(LayoutFor(index)); }

// References got earlier from StylesOf, Styles or Dresses are dead after this and have to be
// fetched again.
void ForgetCaches() {
    PerRoot<StyleFrames>().clear();
    PerRoot<std::vector<std::shared_ptr<SpriteMesh>>>().clear();
    PerRoot<std::shared_ptr<AnimatorController>>().clear();
}

// Fills seven meshes on the first call for a folder; callers may index 0 to 6.
const std::vector<std::shared_ptr<SpriteMesh>>& Dresses(int index) {
    const Layout& l = LayoutFor(index);
    auto& slot = PerRoot<std::vector<std::shared_ptr<SpriteMesh>>>()[CacheKey(l.folder)];
    if (!slot.empty()) return slot;
    const LayoutPart& d = l.dress;
    const float w = d.w * kPx, h = d.h * kPx;
    for (int i = 0; i < 7; ++i) {
        auto m = std::make_shared<SpriteMesh>();
        m->name = std::string(Folder(Clamp(index))) + "_dress" + std::to_string(i);
        // A dress the layout does not list falls back to a name made from folder and number, such
        // as "dresses/cat_dress0.png".
        const std::string file = i < static_cast<int>(l.dressFiles.size()) ? l.dressFiles[static_cast<size_t>(i)]
                                                                           : "dresses/" + m->name + ".png";
        m->texture = TextureCache::Get("art/characters/" + file);
        // The dress's pivot (from its top-left) sits on DressSp.
        const float left = -d.u * w, right = (1 - d.u) * w, top = d.v * h, bottom = -(1 - d.v) * h;
        m->vertices = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        // The picture's v runs downwards, so the bottom corners take 1 and the top ones 0.
        m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        m->triangles = {0, 1, 2, 0, 2, 3};
        slot.push_back(std::move(m));
    }
    return slot;
}

// --- the prefab

GameObject* Build(int index, Transform* parent) {
    const int i = Clamp(index);
    const Layout& l = LayoutFor(i);
    Figure f = BuildFigure(l, kNames[i], parent, true);
    const bool tailHair = TailHasHair(l);
    // The controller is made once per folder and shared; it is told whether the tail carries hair,
    // the same test that decides on the tail layer below.
    f.root->AddComponent<Animator>()->controller = [&] {
        auto& slot = PerRoot<std::shared_ptr<AnimatorController>>()[CacheKey(l.folder)];
        if (!slot) slot = CharacterController(l, tailHair);
        return slot;
    }();

    Transform* rig = f.rig->transform();
    Transform* head = f.head->transform();
    const Vec2 neck{l.neck.x, l.neck.y};

    GameObject* dress = GameObject::Create("DressSp", rig);
    // A depth of zero or less in the layout counts as not given, and 35 is used; necklace and face
    // do likewise with 45 and 90.
    dress->transform()->SetLocalPosition({l.dress.x * kPx, l.dress.y * kPx, Depth(l.dress.z > 0 ? l.dress.z : 35)});
    // Left without a mesh: the dress is chosen later, from Dresses.
    dress->AddComponent<SpriteMeshInstance>()->sortingOrder = kBodyOrder;

    GameObject* necklace = GameObject::Create("NeckLaceSp", rig);
    necklace->transform()->SetLocalPosition({l.neck.x * kPx, l.neck.y * kPx, Depth(l.neck.z > 0 ? l.neck.z : 45)});
    necklace->AddComponent<SpriteRenderer>()->sortingOrder = kBodyOrder;
    GameObject::Create("PlaceObj", rig)->transform()->SetLocalPosition({l.neck.x * kPx, l.neck.y * kPx, 0});
    GameObject::Create("FaceObj", head)->transform()->SetLocalPosition(
        {(l.face.x - neck.x) * kPx, (l.face.y - neck.y) * kPx, Depth(l.face.z > 0 ? l.face.z : 90)});

    GameObject* group = GameObject::Create(HairGroupName(i), head);
    group->transform()->SetLocalPosition(HairRestPosition(i));
    group->transform()->SetLocalEulerAngles({0, 0, kHairRestRotationZ});
    group->AddComponent<HairTies>();
    auto layer = [&](const char* name, float z) {
        GameObject* g = GameObject::Create(name, group->transform());
        g->transform()->SetLocalPosition({0, 0, Depth(z)});
        // Undoes the group's rest turn, so the strands below keep their layout angles while the
        // group itself holds kHairRestRotationZ.
        g->transform()->SetLocalEulerAngles({0, 0, -kHairRestRotationZ});
        return g->transform();
    };
    Transform* back = layer("BackHairs", l.hairBackZ);
    Transform* front = layer("Node1", l.hairFrontZ);
    Transform* tail = nullptr;
    if (tailHair) {
        const LayoutPart* tp = l.Part("tail");
        // One step past the tail's own depth, or 11 when the layout has no tail part.
        tail = layer("TailHairs", (tp ? tp->z : 10) + 1);
    }
    const StrandShape shape = ShapeOf(l);
    const StyleFrames& styles = StylesOf(l);
    int n = 0;
    for (const LayoutStrand& s : l.hair) {
        // The tail mark is tested first, so a strand marked both tail and back goes to the tail.
        // Only front strands get the front order; tail and back hair share the body's.
        Transform* under = s.onTail && tail ? tail : s.back ? back : front;
        const int order = under == front ? kFrontHairOrder : kBodyOrder;
        // n advances with the loop, which pairs each strand with its own colour entry.
        AddStrand(s, std::string(kNames[i]) + s.name, under, l, shape, styles, DefaultHairColor(i, n++), true, order);
    }
    // Handed back hidden; the caller switches it on.
    f.root->SetActive(false);
    return f.root;
}

std::vector<GameObject*> Strands(GameObject* character) {
    std::vector<GameObject*> out;
    if (!character) return out;
    std::vector<SpriteMeshInstance*> meshes;
    // The flag takes in inactive objects too, needed because Build returns a hidden character.
    character->GetComponentsInChildren<SpriteMeshInstance>(meshes, true);
    for (SpriteMeshInstance* m : meshes)
        if (m->gameObject()->GetComponent<SpringManager>()) out.push_back(m->gameObject());
    return out;
}

// Joins the names of grandparent, parent and strand, so a cat's front strand begins
// "All_CatHairsNode1Cat". Renaming any of these objects changes the key; a null strand gives an
// empty one.
std::string StrandKey(const GameObject* strand) {
    std::string key;
    const Transform* p = strand ? strand->transform()->parent() : nullptr;
    if (p && p->parent()) key += p->parent()->gameObject()->name();
    if (p) key += p->gameObject()->name();
    if (strand) key += strand->name();
    return key;
}

// --- used by the judges and the menu tiger

void AddPlainHair(const Layout& l, Transform* headT, const std::string& prefix) {
    // This group has no rest turn, so its layers need no counter-turn as they do in Build.
    GameObject* group = GameObject::Create("Hairs", headT);
    group->transform()->SetLocalPosition({(l.head.x - l.neck.x) * kPx, (l.head.y - l.neck.y) * kPx, 0});
    const StrandShape shape = ShapeOf(l);
    const StyleFrames& styles = StylesOf(l);
    Transform* back = GameObject::Create("BackHairs", group->transform())->transform();
    back->SetLocalPosition({0, 0, Depth(l.hairBackZ)});
    Transform* front = GameObject::Create("FrontHairs", group->transform())->transform();
    front->SetLocalPosition({0, 0, Depth(l.hairFrontZ)});
    // One colour serves the whole hairdo, and strands' own colours are not read. If the layout
    // names none, that of character 10, the tiger, is used.
    for (const LayoutStrand& s : l.hair)
        AddStrand(s, prefix + s.name, s.back ? back : front, l, shape, styles, l.hairColor.empty() ? DefaultHairColor(10, 0) : l.hairColor, false,
                  s.back ? kBodyOrder : kFrontHairOrder);
}

}  // namespace ws::characters
