#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ws::mixer {
struct Sound;
}

namespace ws {

// A sound from a WAV or OGG Vorbis asset. Its length comes from the file's own headers, so it
// is known with no device open; the mixer's decoded copy is made on first play.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Relative to the assets folder (Assets::Root: "sounds/click1.ogg"); shared by name. Null
    // with "Missing asset: <path>" (or a damaged-file error) logged once per name.
    static std::shared_ptr<AudioClip> Load(const std::string& assetName);
    // From file bytes; null when they are not a WAV or OGG Vorbis sound.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes);
    static void ClearCache();

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int64_t samples() const { return samples_; }  // per channel
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f; }

    // The mixer's copy; null without a device or when the mixer cannot decode it.
    mixer::Sound* chunk();
    // Drops the mixer's copy (the device is closing).
    void ReleaseChunk();

private:
    AudioClip() = default;
    std::string name_;
    std::string bytes_;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t samples_ = 0;
    mixer::Sound* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

// Sample rate, channel count and length of a WAV or OGG Vorbis file; false when unreadable.
bool ReadSoundInfo(std::string_view bytes, int& frequency, int& channels, int64_t& samples);

}  // namespace ws
