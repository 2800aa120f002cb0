/*
 * Shows one animal many times over, one copy per cell, each with its hair as a different salon
 * tool leaves it. Show replaces the copies and starts a short countdown; when Update has run it
 * down, Apply poses each copy once. A cell's index is also its state number, which picks both the
 * label and the case in Apply. Next steps through the animals, and Play opens the working scene
 * with the one on show.
 */
#include "scenes/characters/HairGallery.h"

#include <cmath>
#include <string>

#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/characters/Characters.h"
#include "scenes/characters/StrandWeight.h"

namespace ws {
namespace {

// In the order of the cases in Apply; a state added or moved in one must be changed in the other.
constexpr const char* kStateNames[HairGallery::kStates] = {"wash", "dry",     "cut",   "grow",       "comb",
                                                           "curl 1", "curl 2", "braid", "straighten", "dye"};

// Degrees counter-clockwise from the x axis: a target straight above gives 90.
float AngleTo(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg; }

}  // namespace

const char* HairGallery::StateName(int state) { return state >= 0 && state < kStates ? kStateNames[state] : ""; }

void HairGallery::Start() { Show(Animal); }

// The strands set their own defaults when they start; the tools' values go over them after.
void HairGallery::Update() {
    // Show sets the count to 2: the first Update lowers it to 1 and leaves, the second reaches 0
    // and applies the states, and later ones stop at the first test.
    if (settle_ <= 0 || --settle_ > 0) return;
    for (size_t i = 0; i < shown_.size(); ++i) Apply(shown_[i], static_cast<int>(i));
}

void HairGallery::Next() { Show((Animal + 1) % characters::kCount); }

void HairGallery::Play() {
    GameManager::Instance().SelectedChar = Animal;
    SceneManager::LoadScene("3.WorkingScene");
}

void HairGallery::Show(int animal) {
    Animal = animal;
    for (GameObject* g : shown_) GameObject::Destroy(g);
    shown_.clear();
    const Prefab build("HairGalleryAnimal", [animal](Transform* parent) { return characters::Build(animal, parent); });
    for (size_t i = 0; i < Cells.size(); ++i) {
        GameObject* c = build.Instantiate(Cells[i]);
        // Build leaves the character inactive, and it has to be active for its strands to start
        // and set their defaults.
        c->SetActive(true);
        shown_.push_back(c);
    }
    settle_ = 2;
    if (Text* t = Title.get())
        t->SetText(std::string("Hair: ") + characters::Name(animal) + " (" + std::to_string(animal + 1) + "/12)");
}

// What each tool leaves in a strand: its turn, its length, its style frame and its colour.
void HairGallery::Apply(GameObject* character, int state) {
    const auto& st = characters::Styles(Animal);
    Transform* head = character->transform()->Find("Rig/Head");
    Transform* group = head ? head->Find(characters::HairGroupName(Animal)) : nullptr;
    // Offsets below are multiplied by this, so they keep their proportion to the animal at any
    // cell scale. At 0.5 the crown lies 0.85 above the hair group.
    const float unit = character->transform()->lossyScale().x;
    const Vec2 crown = group ? group->position().xy() + Vec2{0, 1.7f * unit} : Vec2{};
    int n = 0;
    for (GameObject* s : characters::Strands(character)) {
        Transform* t = s->transform();
        auto* mesh = s->GetComponent<SpriteMeshInstance>();
        const Vec3 sc = t->localScale();
        const Vec2 at = t->position().xy();
        switch (state) {
            case 0: t->SetEulerAngles({0, 0, 180}); break;  // rinsed: the wet hair hangs
            case 1: {
                // The dryer to the upper right: every strand turns away from it and flutters.
                const Vec2 dryer = crown + Vec2{2.6f, 0.6f} * unit;
                // A strand at angle 0 points up, so adding 90 to the direction of the dryer points
                // it the opposite way. With the dryer due right the angle is 0 and the strand
                // turns 90, to the left.
                t->SetEulerAngles({0, 0, AngleTo(at, dryer) + 90});
                // The breeze has strength 30 at any distance from 0.1 up: 3 units away the offset
                // is multiplied by 10. The floor of 0.1 avoids a division by zero.
                if (auto* w = s->GetComponent<characters::StrandWeight>())
                    w->breeze = (at - dryer) * (30.0f / std::max(0.1f, (at - dryer).Length()));
                break;
            }
            // Halves the length the strand has now, so differences between strands remain: 0.9
            // becomes 0.45.
            case 2: t->SetLocalScale({0.7f, sc.y * 0.5f, 1}); break;
            case 3: t->SetLocalScale({1, 0.95f, 1}); break;
            case 4: {
                // Combed out toward a finger low on the right.
                const Vec2 finger = crown + Vec2{3.0f, -3.4f} * unit;
                // Taking 90 off points the strand at the finger, the reverse of the dryer's case.
                t->SetEulerAngles({0, 0, AngleTo(at, finger) - 90});
                break;
            }
            // The last frame is the finished style. Tag and mesh change together so that the
            // strand's tag names the style it shows.
            case 5: s->SetTag("Curl1"), mesh->mesh = st.curl1.back(); break;
            case 6: s->SetTag("Curl2"), mesh->mesh = st.curl2.back(); break;
            case 7: s->SetTag("Braid"), mesh->mesh = st.braid.back(); break;
            // A length of 0.5 grows to 0.8, while 0.7 would reach 1.12 and is held at 0.95.
            case 8: t->SetLocalScale({1, std::min(0.95f, sc.y * 1.6f), 1}); break;  // straight and long
            case 9: {
                static const Color dyes[] = {Color::FromBytes(0x9B, 0x6B, 0xDB), Color::FromBytes(0x3F, 0xA7, 0xE0),
                                             Color::FromBytes(0xFF, 0x6F, 0xB5)};
                // Colours change every three strands: 0 to 2 take the first, 3 to 5 the second, 6
                // to 8 the third, and 9 starts again.
                mesh->color = dyes[(n / 3) % 3];
                break;
            }
            default: break;
        }
        ++n;
    }
    if (state == 0 && head) {
        // The shampoo's bubbles left on the crown.
        static const auto bubble = Sprite::FromAsset("art/salon/fx/foam_bubble.png");
        // Each bubble turns 2.4 radians on from the last while its sideways reach grows from 0.48
        // to about 2 units, so they spread across the crown. Height stays within 0.35 either way.
        for (int i = 0; i < 9; ++i) {
            GameObject* b = GameObject::Create("Bubble", head);
            const float a = static_cast<float>(i) * 2.4f;
            b->transform()->SetPosition(
                {crown.x + std::cos(a) * (0.3f + 0.12f * i) * unit * 1.6f, crown.y + std::sin(a) * 0.35f * unit, -0.2f});
            b->transform()->SetLocalScale(Vec3::One() * (0.6f + 0.08f * static_cast<float>(i % 4)));
            auto* r = b->AddComponent<SpriteRenderer>();
            r->sprite = bubble;
            // Above the front hair, which rests at 18.
            r->sortingOrder = 30;
        }
    }
}

}  // namespace ws
