// Skinning: vertex = sum of weights * (bone localToWorld * bindPose) * mesh vertex.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteMesh.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// A vertical strip of three vertices: base, middle and tip (one triangle is enough to draw).
std::shared_ptr<SpriteMesh> Strip(std::vector<BoneWeight> weights, std::vector<Affine> bindPoses) {
    auto m = std::make_shared<SpriteMesh>();
    // The vertices lie on one line, which is enough here because the tests read positions from the
    // draw list and not pixels.
    m->vertices = {{0, 0}, {0, 1}, {0, 2}};
    m->uvs = {{0, 0}, {0, 0.5f}, {0, 1}};
    m->triangles = {0, 1, 2};
    m->weights = std::move(weights);
    m->bindPoses = std::move(bindPoses);
    return m;
}

// Full weight on one bone. The unused slots name bone 0 with weight 0, so they add nothing to the
// sum.
BoneWeight One(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
BoneWeight Half(int a, int b) { return {{a, b, 0, 0}, {0.5f, 0.5f, 0, 0}}; }

// Plain pointers into the world passed to Build, which must outlive the Rig.
struct Rig {
    SpriteMeshInstance* mesh = nullptr;
    Transform* root = nullptr;  // bone 0, at the origin
    Transform* tip = nullptr;   // bone 1, child of the root at (0, 1)
};

// Builds the strand with its two bones below it and hands the mesh over. The strand stays at the
// origin, so bone positions in the world equal those in the strand's space until a test moves it.
Rig Build(test::TestWorld& w, std::shared_ptr<SpriteMesh> mesh) {
    Rig r;
    w.Open("Mesh", [&] {
        GameObject* strand = GameObject::Create("Strand");
        r.root = GameObject::Create("Bone0", strand->transform())->transform();
        r.tip = GameObject::Create("Bone1", r.root)->transform();
        r.tip->SetLocalPosition({0, 1, 0});
        r.mesh = strand->AddComponent<SpriteMeshInstance>();
        r.mesh->mesh = std::move(mesh);
        // The order here gives the bone indices that the weights and bind poses use.
        r.mesh->bones = {r.root, r.tip};
    });
    return r;
}

// Calls Draw directly, with no renderer or camera, and returns the vertex positions in the order
// the list holds them.
std::vector<Vec2> Drawn(SpriteMeshInstance* m) {
    DrawList list;
    m->Draw(list);
    std::vector<Vec2> out;
    for (const auto& v : list.vertices()) out.push_back(v.pos);
    return out;
}

void ExpectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
    // A fatal check leaves this helper at once, so the loop cannot index past the shorter vector.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " vertex " << i;
    }
}

TEST(SpriteMesh, VerticesFollowTheirBones) {
    // The tip bone rests at (0, 1), so its bind pose subtracts that: the mesh tip (0, 2) becomes
    // (0, 1) in the bone's space.
    const Affine tipBind = Affine::TRS({0, -1, 0}, Quat::Identity(), Vec3::One());  // mesh to the tip bone's space
    // With the tip bone turned by 90 degrees, (0, 2) goes to (0, 1) by the bind pose, to (-1, 0)
    // by the turn and to (-1, 1) by the bone's position. Half and half averages that with the
    // root's unmoved (0, 2), giving (-0.5, 1.5).
    struct Case {
        const char* what;
        std::vector<BoneWeight> weights;
        float rootDeg, tipDeg;
        std::vector<Vec2> expect;
    } cases[] = {
        {"all on the root, rotated 90", {One(0), One(0), One(0)}, 90, 0, {{0, 0}, {-1, 0}, {-2, 0}}},
        {"tip bone bends the tip only", {One(0), One(0), One(1)}, 0, 90, {{0, 0}, {0, 1}, {-1, 1}}},
        {"half and half blends", {One(0), One(0), Half(0, 1)}, 0, 90, {{0, 0}, {0, 1}, {-0.5f, 1.5f}}},
        {"unrotated is the bind pose", {One(0), One(1), One(1)}, 0, 0, {{0, 0}, {0, 1}, {0, 2}}},
    };
    for (auto& c : cases) {
        test::TestWorld w;
        // The root rests at the origin, so a default Affine serves as its bind pose.
        Rig r = Build(w, Strip(c.weights, {Affine{}, tipBind}));
        r.root->SetLocalEulerAngles({0, 0, c.rootDeg});
        r.tip->SetLocalEulerAngles({0, 0, c.tipDeg});
        ExpectNear(Drawn(r.mesh), c.expect, c.what);
    }
}

TEST(SpriteMesh, UnweightedAndLostBonesFollowTheInstance) {
    test::TestWorld w;
    Rig r = Build(w, Strip({}, {}));
    r.mesh->transform()->SetPosition({5, 0, 0});
    // The root is turned to show that bones have no effect on a mesh without weights: the strip is
    // just shifted by the instance's (5, 0).
    r.root->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(Drawn(r.mesh), {{5, 0}, {5, 1}, {5, 2}}, "no weights");

    r.mesh->mesh = Strip({One(0), One(0), One(1)}, {Affine{}, Affine{}});
    // After this r.root and r.tip must not be used. The instance still has weights, yet has to
    // draw as if it had none.
    GameObject::Destroy(r.root->gameObject());  // takes the tip bone with it
    w.Frames(1);
    ExpectNear(Drawn(r.mesh), {{5, 0}, {5, 1}, {5, 2}}, "destroyed bones");
}

TEST(SpriteMesh, ColourAndOrderReachTheDrawList) {
    test::TestWorld w;
    Rig r = Build(w, Strip({}, {}));
    r.mesh->color = Color::FromBytes(10, 20, 30, 40);
    r.mesh->sortingOrder = 18;
    r.mesh->transform()->SetPosition({0, 0, 0.5f});
    DrawList list;
    r.mesh->Draw(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].sortingOrder, 18);
    // The object's z becomes the depth of the item.
    EXPECT_FLOAT_EQ(list.items()[0].depth, 0.5f);
    EXPECT_EQ(list.vertices()[1].g, 20);
    EXPECT_EQ(list.vertices()[1].a, 40);
    EXPECT_EQ(list.vertices()[2].uv, (Vec2{0, 1}));
    // A damaged mesh draws nothing rather than reaching past its vertices.
    r.mesh->mesh->triangles = {0, 1, 7};
    // A second list is needed since the first already holds an item. Index 7 is past the three
    // vertices, and the whole mesh is dropped, not just the bad corner.
    DrawList none;
    r.mesh->Draw(none);
    EXPECT_TRUE(none.items().empty());
}

}  // namespace
