#include "ui/ParentSettings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Vibration.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BtnAnim.h"

namespace ws {

namespace {

ParentSettings g_current;

bool Switch(std::string_view key, bool fallback) {
    const int v = Prefs::GetInt(key, fallback ? 1 : 0);
    return v == 0 || v == 1 ? v == 1 : fallback;
}

float Volume(std::string_view key) {
    const float v = Prefs::GetFloat(key, 1);
    return std::isfinite(v) && v >= 0 && v <= 1 ? v : 1;
}

// Silence for the buzz when a grown-up switched it off; the desktop stand-in for a rumble is a
// camera shake, which calm mode drops as well.
class QuietVibration : public Vibration {
public:
    void Buzz() override {}
};
QuietVibration g_quiet;

// The volume a source was given by its scene, so a later scene start scales from that and not
// from an already scaled value.
class BaseVolumes : public Component {
public:
    std::vector<std::pair<Ref<AudioSource>, float>> bases;
    float BaseOf(AudioSource* s) {
        for (auto& [src, v] : bases)
            if (src.get() == s) return v;
        bases.emplace_back(s, s->volume());
        return s->volume();
    }
};

bool IsTune(const AudioSource& s) { return s.clip && s.clip->name().find("music_") != std::string::npos; }

// A touch area of at least the minimum around a small button, in no colour: the picture keeps
// its size and only the place a finger may land grows.
void WidenTarget(Button& b) {
    auto* rt = b.gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const Vec2 size = rt->sizeDelta();
    if (size.x >= ParentSettings::kMinTarget && size.y >= ParentSettings::kMinTarget) return;
    for (Transform* child : b.transform()->children())
        if (child->gameObject()->name() == "BigTarget") return;
    GameObject* area = GameObject::CreateWith<RectTransform>("BigTarget", b.transform());
    area->GetTransform<RectTransform>()->Place(
        {0, 0}, {std::max(size.x, ParentSettings::kMinTarget), std::max(size.y, ParentSettings::kMinTarget)});
    auto* img = area->AddComponent<Image>();
    img->color = {1, 1, 1, 0};
    img->raycastTarget = true;
    area->transform()->SetSiblingIndex(0);  // under the button's own children
}

}  // namespace

ParentSettings ParentSettings::Load() {
    ParentSettings s;
    s.calm = Switch(kCalmKey, false);
    s.sound = Volume(kSoundKey);
    s.music = Volume(kMusicKey);
    s.vibration = Switch(kVibrationKey, true);
    s.bigTargets = Switch(kBigTargetsKey, false);
    return s;
}

void ParentSettings::Store() const {
    Prefs::SetInt(kCalmKey, calm ? 1 : 0);
    Prefs::SetFloat(kSoundKey, std::clamp(sound, 0.0f, 1.0f));
    Prefs::SetFloat(kMusicKey, std::clamp(music, 0.0f, 1.0f));
    Prefs::SetInt(kVibrationKey, vibration ? 1 : 0);
    Prefs::SetInt(kBigTargetsKey, bigTargets ? 1 : 0);
}

const ParentSettings& ParentSettings::Current() { return g_current; }

void ParentSettings::Apply() const {
    g_current = *this;
    if (!vibration || calm) Vibration::SetCurrent(&g_quiet);
    else if (Vibration::Current() == &g_quiet) Vibration::SetCurrent(nullptr);

    std::vector<AudioSource*> sources;
    GameObject::FindObjectsOfType(sources);
    for (AudioSource* s : sources) {
        auto* bases = s->gameObject()->GetComponent<BaseVolumes>();
        if (!bases) bases = s->gameObject()->AddComponent<BaseVolumes>();
        s->SetVolume(bases->BaseOf(s) * (IsTune(*s) ? music : sound));
    }
    if (calm) {
        std::vector<BtnAnim*> breathing;
        GameObject::FindObjectsOfType(breathing);
        for (BtnAnim* b : breathing) b->SetEnabled(false);
        std::vector<ParticleSystem*> particles;
        GameObject::FindObjectsOfType(particles);
        for (ParticleSystem* p : particles) {
            p->rateOverTime *= kCalmRate;
            p->startSpeed *= kCalmSpeed;
        }
    }
    if (bigTargets) {
        std::vector<Button*> buttons;
        GameObject::FindObjectsOfType(buttons);
        for (Button* b : buttons) WidenTarget(*b);
    }
}

void ParentSettingsSystem::OnSceneSwitched() { ParentSettings::Load().Apply(); }

}  // namespace ws
