/*
 * Keeps the master volume and the pause as plain state that works without a device, and passes
 * changes on to the mixer when one is open. Clock is game time less the finished pauses and the
 * one still running.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ws {
namespace {

float g_volume = 1.0f;
bool g_paused = false;
double g_pausedTotal = 0;
double g_pausedSince = 0;

double Now() { return Engine::HasCurrent() ? Time::timeAsDouble() : 0.0; }

}  // namespace

void AudioListener::SetVolume(float v) {
    g_volume = std::clamp(v, 0.0f, 1.0f);
    if (Audio::deviceOpen()) mixer::SetMasterVolume(g_volume);
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetPause(bool on) {
    // A repeated pause must not move the start of the running one.
    if (on == g_paused) return;
    const double now = Now();
    if (on)
        g_pausedSince = now;
    else
        g_pausedTotal += std::max(0.0, now - g_pausedSince);
    g_paused = on;
    if (Audio::deviceOpen()) {
        if (on)
            mixer::Pause(-1);
        else
            mixer::Resume(-1);
    }
}

bool AudioListener::paused() { return g_paused; }

double AudioListener::Clock() {
    const double now = Now();
    const double held = g_paused ? std::max(0.0, now - g_pausedSince) : 0.0;
    // Paused from 10 to 14, the clock stays at 10 meanwhile and reads 16 at time 20.
    return now - g_pausedTotal - held;
}

}  // namespace ws
