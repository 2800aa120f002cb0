/*
 * Checks sound loading and playback timing against the game clock, so results depend on how far
 * the world is advanced. The fixture writes small silent WAV files into a fresh folder, points the
 * asset root there and clears the clip cache; tests then load clips, start sources and ask whether
 * they still play. Pause, volume, asset root and cache are global, so they are set again around
 * the tests to keep one from affecting the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/TestWorld.h"

using namespace ws;

namespace {

// A silent 16-bit mono WAV of `seconds` at 22050 Hz.
std::string Wav(float seconds) {
    // Rounds to the nearest frame: 0.25 s is 5512.5, which becomes 5513 frames and 11026 bytes.
    const uint32_t frames = static_cast<uint32_t>(seconds * 22050 + 0.5f);
    const uint32_t data = frames * 2;
    std::string b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<char>(v & 0xff)); b.push_back(static_cast<char>(v >> 8)); };
    b += "RIFF";
    // The RIFF size counts what follows this field: 36 more bytes of header, then the samples.
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    // From here: PCM, one channel, 22050 frames per second, 44100 bytes per second (22050 times
    // 2), 2 bytes per frame, 16 bits per sample.
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    b.append(data, '\0');
    return b;
}

// Each test starts with fresh sounds on disk, an empty cache and the listener at rest.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshDir("audio");
        Files::Write(dir_ + "/long.wav", Wav(1.0f));
        Files::Write(dir_ + "/short.wav", Wav(0.25f));
        Files::Write(dir_ + "/broken.wav", "RIFF not really a sound");
        Assets::SetRoot(dir_);
        AudioClip::ClearCache();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
    }
    void TearDown() override {
        AudioListener::SetPause(false);
        AudioClip::ClearCache();
        Assets::SetRoot("assets");
    }
    AudioSource* Source(const char* clipName) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::Load(clipName);
        return s;
    }
    test::TestWorld world_;
    std::string dir_;
};

TEST_F(AudioTest, IsPlayingLastsTheClipLengthOnTheGameClock) {
    struct Case {
        bool loop;
        float after;
        bool playing;
    };
    const Case cases[] = {{false, 0.0f, true}, {false, 0.9f, true}, {false, 1.05f, false}, {true, 3.5f, true}};
    for (const Case& c : cases) {
        AudioSource* s = Source("long.wav");
        ASSERT_TRUE(s->clip);
        EXPECT_EQ(s->clip->samples(), 22050);
        EXPECT_FLOAT_EQ(s->clip->length(), 1.0f);
        s->loop = c.loop;
        s->Play();
        world_.Seconds(c.after);
        EXPECT_EQ(s->isPlaying(), c.playing) << "loop " << c.loop << " after " << c.after;
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioTest, OneShotPlaysOnTopWithoutInterrupting) {
    AudioSource* s = Source("long.wav");
    auto pop = AudioClip::Load("short.wav");
    // The source's own clip lasts 1 s, so falling silent within 0.3 s shows that only the 0.25 s
    // one-shot ran.
    s->PlayOneShot(pop);
    EXPECT_TRUE(s->isPlaying());
    world_.Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    world_.Seconds(0.5f);
    s->PlayOneShot(pop);
    s->PlayOneShot(pop);
    // If the one-shots had replaced the clip, the sound would have ended at 0.75 s.
    world_.Seconds(0.3f);
    EXPECT_TRUE(s->isPlaying());  // the clip, 0.8 s in
    world_.Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());

    // A one-shot outlasting the clip keeps the source playing.
    s->Play();
    world_.Seconds(0.9f);
    s->PlayOneShot(pop);
    // At 1.05 s the clip is over, but the one-shot started at 0.9 s lasts until 1.15 s. Stop then
    // ends it as well.
    world_.Seconds(0.15f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseStopsTheClockAndVolumeIsClamped) {
    AudioSource* s = Source("short.wav");
    s->Play();
    AudioListener::SetPause(true);
    // Eight clip lengths pass while paused and none count; after resuming, 0.2 s is still inside
    // the 0.25 s clip and 0.3 s is past it.
    world_.Seconds(2.0f);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    world_.Seconds(0.2f);
    EXPECT_TRUE(s->isPlaying());
    world_.Seconds(0.1f);
    EXPECT_FALSE(s->isPlaying());

    for (auto [in, out] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.75f, 0.75f}}) {
        AudioListener::SetVolume(in);
        EXPECT_EQ(AudioListener::volume(), out);
        s->SetVolume(in);
        EXPECT_EQ(s->volume(), out);
    }
}

TEST_F(AudioTest, MissingOrDamagedClipIsNullWithOneError) {
    Log::ClearHistory();
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case c : {Case{"nope.ogg", "Missing asset: "}, Case{"broken.wav", "Damaged sound"}}) {
        EXPECT_EQ(AudioClip::Load(c.name), nullptr);
        EXPECT_EQ(AudioClip::Load(c.name), nullptr);
        const auto& h = Log::History();
        // Two loads must leave exactly one line holding both the error text and the file name, so
        // repeated requests for a bad clip do not flood the log.
        EXPECT_EQ(std::count_if(h.begin(), h.end(),
                                [&](const std::string& l) {
                                    return l.find(c.error) != std::string::npos && l.find(c.name) != std::string::npos;
                                }),
                  1)
            << c.name;
    }
    AudioSource* s = Source("nope.ogg");
    // A null clip and a null one-shot are both accepted and leave the source silent.
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OggLengthComesFromItsHeaders) {
    Assets::SetRoot(std::string(WS_SOURCE_DIR) + "/assets");
    auto click = AudioClip::Load("sounds/click1.ogg");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->frequency(), 22050);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_NEAR(click->length(), 0.24f, 0.01f);
    EXPECT_EQ(AudioClip::Load("sounds/click1.ogg"), click);  // cached
}

TEST_F(AudioTest, DummyDeviceSoundsAndKeepsTheSameTiming) {
    ASSERT_TRUE(Audio::Init(true));
    AudioSource* s = Source("long.wav");
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(AudioClip::Load("short.wav"));
    EXPECT_NE(s->clip->chunk(), nullptr);
    // No frame runs between pause and resume, so the pair costs no play time: 0.5 s is inside the
    // 1 s clip, 1.1 s is past it.
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    world_.Seconds(0.5f);
    EXPECT_TRUE(s->isPlaying());
    world_.Seconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // Closing the device under a playing source must leave the source usable, so Stop is still
    // called afterwards.
    Audio::Shutdown();  // while a clip plays
    EXPECT_FALSE(Audio::deviceOpen());
    s->Stop();
}

}  // namespace
