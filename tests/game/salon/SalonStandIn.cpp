/*
 * Assembles a small animal out of generated quads so that salon tests run against known shapes and
 * names. BuildCharacter makes the object tree and hangs a fan of strands on it, whose meshes come
 * from StyleFrames; Strands later finds those strands again by their layer. The frames and the
 * reaction controller are built once and shared between characters, so tests can compare meshes by
 * pointer, but a change to a shared mesh shows on every strand using it.
 */
#include "game/salon/SalonStandIn.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SpringBone.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace ws::salonstandin {

namespace {

const char* const kNames[12] = {"Cat", "Cow", "Dog", "Elephant", "Fox", "Hipo",
                                "Llama", "Mouse", "Panda", "Squirrel", "Tiger", "Unicorn"};

// A quad from the root (0, 0) up to (0, length), `width` across.
std::shared_ptr<SpriteMesh> Quad(const char* name, float width, float length) {
    // The root sits at the local origin, so scaling y shortens the strand toward its root and not
    // toward its middle.
    auto m = std::make_shared<SpriteMesh>();
    m->name = name;
    m->texture = TextureCache::Get("art/characters/hair_strand.png");
    const float h = width / 2;
    m->vertices = {{-h, 0}, {h, 0}, {h, length}, {-h, length}};
    m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

std::shared_ptr<AnimatorController> Reactions() {
    static std::shared_ptr<AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        auto idle = std::make_shared<AnimationClip>("Idle", true);
        idle->Key("", ClipProperty::Scale, 0, Vec3{1, 1, 1});
        auto hop = std::make_shared<AnimationClip>("Hop", false);
        hop->Key("", ClipProperty::Scale, 0, Vec3{1, 1, 1});
        hop->Key("", ClipProperty::Scale, 0.2f, Vec3{1.05f, 0.95f, 1});
        hop->Key("", ClipProperty::Scale, 0.4f, Vec3{1, 1, 1});
        c->AddState("Idle", idle);
        c->AddState("Hop", hop);
        c->AddTrigger("Hop");
        c->AddTransition("", "Hop").When("Hop");
        c->AddTransition("Hop", "Idle").ExitTime(1);
        return c;
    }();
    return ctl;
}

}  // namespace

// Built on first use and kept for the run. The three sets start from the same plain shape, yet as
// separate mesh objects, so a pointer tells which set a strand shows.
const Frames& StyleFrames() {
    static Frames f = [] {
        Frames out;
        auto series = [](std::vector<std::shared_ptr<SpriteMesh>>& v, int n, const char* tag) {
            for (int i = 0; i < n; ++i) {
                // t runs from 0 to 1 over the set, so width goes from 0.5 to 0.8 and length from
                // 2.4 down to 1.68. A set needs at least two frames, as n - 1 is the divisor.
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                v.push_back(Quad((std::string(tag) + std::to_string(i)).c_str(), 0.5f + 0.3f * t, kStrandLength * (1 - 0.3f * t)));
            }
        };
        series(out.curl1, 10, "curl1_");
        series(out.curl2, 14, "curl2_");
        series(out.braid, 15, "braid_");
        return out;
    }();
    return f;
}

// The index wraps after 12, so 12 gives the cat again; it must not be negative, or the remainder
// could fall before the table.
GameObject* BuildCharacter(int index, Transform* parent, int strands) {
    const std::string name = kNames[index % 12];
    GameObject* ch = GameObject::Create(name, parent);
    ch->SetActive(false);
    ch->AddComponent<Animator>()->controller = Reactions();

    GameObject* head = GameObject::Create("Head", ch->transform());
    head->transform()->SetLocalPosition({0, 4, 0});
    auto* face = head->AddComponent<SpriteRenderer>();
    face->sprite = Sprite::FromAsset("art/characters/" + [&] {
        std::string s = name;
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }() + "/head.png");
    face->sortingOrder = 16;

    GameObject* faceObj = GameObject::Create("FaceObj", ch->transform());
    faceObj->transform()->SetLocalPosition({0, 4, 0});
    GameObject::Create("PlaceObj", ch->transform())->transform()->SetLocalPosition({0, 1.6f, 0});
    GameObject::Create("DressSp", ch->transform())->AddComponent<SpriteMeshInstance>();
    GameObject::Create("NeckLaceSp", ch->transform())->AddComponent<SpriteRenderer>();

    GameObject* group = GameObject::Create("All_" + name + "Hairs", ch->transform());
    group->transform()->SetLocalPosition({0, 4.6f, 0});
    group->transform()->SetLocalEulerAngles({0, 0, -90});
    GameObject* node = GameObject::Create("Node1", group->transform());

    const Frames& frames = StyleFrames();
    for (int i = 0; i < strands; ++i) {
        char sname[32];
        std::snprintf(sname, sizeof sname, "%sStrand%02d", name.c_str(), i + 1);
        GameObject* s = GameObject::Create(sname, node->transform());
        s->SetTag("Curl1");
        s->SetLayer(9);
        // A fan over the crown, in the group's turned frame: world angle a is local a + 90.
        const float a = -70.0f + 140.0f * static_cast<float>(i) / static_cast<float>(std::max(1, strands - 1));
        // With 12 strands a runs from -70 to 70 in steps of about 12.7; a lone strand gets -70,
        // the max keeping the divisor at 1.
        const float rad = a * 3.14159265f / 180.0f;
        const Vec2 world{-std::sin(rad) * 1.2f, std::cos(rad) * 0.6f};
        // The group's -90 turn maps (-y, x) back to (x, y), so the fan comes out upright; likewise
        // the strand's a + 90 ends at a.
        s->transform()->SetLocalPosition({-world.y, world.x, 0});
        s->transform()->SetLocalEulerAngles({0, 0, a + 90});
        auto* mesh = s->AddComponent<SpriteMeshInstance>();
        mesh->mesh = frames.curl1[0];
        mesh->sortingOrder = 15;
        mesh->color = Color::FromBytes(0xE8, 0xD8, 0xC0);
        auto* box = s->AddComponent<BoxCollider2D>();
        box->size = {0.5f, kStrandLength};
        // Centred half way up, so the box covers the strand from its root at 0 to its tip at 2.4.
        box->offset = {0, kStrandLength / 2};
        GameObject* tip = GameObject::Create("Bone1", s->transform());
        tip->transform()->SetLocalPosition({0, kStrandLength, 0});
        tip->AddComponent<SpringBone>()->tip = {0, 0.3f, 0};
        s->AddComponent<SpringManager>();
    }
    return ch;
}

std::vector<GameObject*> Strands(GameObject* character) {
    std::vector<GameObject*> out;
    if (!character) return out;
    std::vector<SpriteMeshInstance*> meshes;
    // Passing true takes in inactive objects; a freshly built character is still inactive.
    character->GetComponentsInChildren(meshes, true);
    // DressSp carries a mesh instance too; the layer test keeps it out of the result.
    for (auto* m : meshes)
        if (m->gameObject()->layer() == 9) out.push_back(m->gameObject());
    return out;
}

}  // namespace ws::salonstandin
