#include "scenes/SelectionCharacters.h"

#include "platform/core/GameObject.h"
#include "platform/physics/SpringManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/characters/Characters.h"

namespace ws {

namespace {

constexpr float kCanvasW = 1080, kCanvasH = 1920;

// The canvas and the camera fill the same viewport at the same aspect, so a canvas point maps to
// the camera's view without going through the window's pixels (headless runs have none).
Vec3 CanvasToWorld(const Camera& cam, Vec2 c) {
    const Vec3 eye = cam.transform()->position();
    const float halfH = cam.orthographicSize, halfW = halfH * cam.aspect;
    return {eye.x + (c.x / kCanvasW * 2 - 1) * halfW, eye.y + (c.y / kCanvasH * 2 - 1) * halfH, 0};
}

}  // namespace

void SelectionCharacterFollow::Start() { Follow(); }
void SelectionCharacterFollow::Update() { Follow(); }

void SelectionCharacterFollow::Follow() {
    const Camera* cam = Camera::main();
    for (const Pair& p : pairs) {
        RectTransform* group = p.group.get();
        GameObject* ch = p.character.get();
        if (!ch) continue;
        const bool shown = group && group->gameObject()->activeInHierarchy();
        if (ch->activeSelf() != shown) ch->SetActive(shown);
        if (!shown || !cam) continue;
        Vec2 corners[4];
        group->GetCanvasCorners(corners);
        const Vec2 feet{(corners[0].x + corners[1].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f};
        ch->transform()->SetPosition(CanvasToWorld(*cam, feet));
        ch->transform()->SetLocalScale({scale, scale, 1});
    }
}

GameObject* PlaceSelectionCharacters(const std::vector<RectTransform*>& Right_Sets,
                                     const std::vector<RectTransform*>& Left_Sets,
                                     const std::vector<int>& rightChars, const std::vector<int>& leftChars,
                                     float scale) {
    GameObject* holder = GameObject::Create("SelectionCharacters");
    auto* follow = holder->AddComponent<SelectionCharacterFollow>();
    follow->scale = scale;
    auto place = [&](const std::vector<RectTransform*>& groups, const std::vector<int>& who) {
        for (size_t k = 0; k < groups.size() && k < who.size(); ++k) {
            if (who[k] < 0 || who[k] >= characters::kCount) continue;
            // Built inactive; shown once its group is.
            GameObject* ch = characters::Build(who[k], holder->transform());
            if (!ch) continue;
            // The hair holds still here: its springs would trail far behind the carousel's jumps.
            std::vector<SpringManager*> springs;
            ch->GetComponentsInChildren<SpringManager>(springs, true);
            for (SpringManager* s : springs) s->SetEnabled(false);
            follow->pairs.push_back({groups[k], ch});
        }
    };
    place(Right_Sets, rightChars);
    place(Left_Sets, leftChars);
    return holder;
}

}  // namespace ws
