/*
 * Shows the built animals in one state per page by swapping meshes and tags on the existing
 * objects, without rebuilding them. Start and Next both go through Show, which records the page
 * and sets everything that depends on it.
 */
#include "scenes/characters/CharacterGallery.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteMesh.h"
#include "platform/ui/Text.h"
#include "scenes/characters/Characters.h"

namespace ws {

void CharacterGallery::Start() { Show(Page); }

// Wraps round: from page 4, (4 + 1) % 5 gives 0.
void CharacterGallery::Next() { Show((Page + 1) % kPages); }

// The page indexes the title and tag arrays unchecked, so it has to be from 0 to kPages - 1.
void CharacterGallery::Show(int page) {
    static const char* kTitles[kPages] = {"plain", "Curl1 last", "Curl2 last", "Braid last", "judges, menu tiger"};
    static const char* kTags[kPages] = {"Curl1", "Curl1", "Curl2", "Braid", "Curl1"};
    Page = page;
    const bool extras = page == kPages - 1;
    for (GameObject* e : Extras)
        if (e) e->SetActive(extras);
    for (size_t i = 0; i < Animals.size(); ++i) {
        GameObject* a = Animals[i];
        if (!a) continue;
        a->SetActive(!extras);
        const int index = static_cast<int>(i);
        const auto& st = characters::Styles(index);
        // Pages 0 and 4 both fall to curl1: page 0 needs just its plain first frame, and on page 4
        // the animals are hidden.
        const auto& frames = page == 1 ? st.curl1 : page == 2 ? st.curl2 : page == 3 ? st.braid : st.curl1;
        for (GameObject* s : characters::Strands(a)) {
            s->SetTag(kTags[page]);
            if (auto* m = s->GetComponent<SpriteMeshInstance>()) m->mesh = page == 0 ? frames.front() : frames.back();
        }
        if (GameObject* d = a->transform()->Find("Rig/DressSp") ? a->transform()->Find("Rig/DressSp")->gameObject()
                                                                  : nullptr) {
            const auto& dresses = characters::Dresses(index);
            auto* m = d->GetComponent<SpriteMeshInstance>();
            // Gives neighbours different dresses and changes them with the page: animal 0 wears 3,
            // 6 and 2 on pages 1 to 3, the last from 9 % 7.
            if (m) m->mesh = page == 0 ? nullptr : dresses[static_cast<size_t>((index + page * 3) % 7)];
        }
    }
    if (Title) Title->SetText(std::string("Characters: ") + kTitles[page]);
}

}  // namespace ws
