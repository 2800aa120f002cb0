/*
 * Loads the salon's sound clips and hands the controller a separate audio source for each, all on
 * one object.
 */
#include <string>

#include "game/salon/MainController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "scenes/SalonScene.h"

namespace ws::salonscene {

void BuildSounds(MainController& c) {
    GameObject* go = GameObject::Create("SalonSounds");
    // A source of its own lets each sound keep its clip and loop flag, and lets a one-shot overlap
    // a running tool. The looping ones don't end by themselves, so whoever starts one must also
    // stop it.
    auto source = [go](const char* clip, bool loop) {
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::Load(std::string("sounds/") + clip + ".ogg");
        s->loop = loop;
        return s;
    };
    c.BrushSound = source("brush", false);
    c.StyleSound = source("style", false);
    c.ColorChange = source("colourchange", false);
    c.TrimmerSound = source("trimmer", true);
    c.SpraySound = source("spray", true);
    c.ToolsSound = source("tools", true);
    c.GrowerSound = source("grower", true);
    c.DryerSound = source("dryer", true);
    c.ShowerSound = source("shower", true);
    c.ShampooSound = source("shampoo", true);
    c.ScissorSound = source("scissors", false);
    c.CombSound = source("comb", true);
    c.LoveWater = source("lovewater", false);
}

}  // namespace ws::salonscene
