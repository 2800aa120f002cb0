/*
 * Loads sounds by asset name, reads their rate, channels and length from the file headers, and
 * keeps the file bytes for the mixer to decode. Load looks in a cache of clips and a set of failed
 * names before it reads a file; FromBytes parses the bytes and registers the clip, so that closing
 * the device can reach its chunk. The chunk is made by the first chunk() call with a device open,
 * and can be made again after ReleaseChunk.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <map>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace ws {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}
std::set<std::string>& Failed() {
    static std::set<std::string> failed;
    static uint64_t generation = Assets::Generation();
    if (generation != Assets::Generation()) {
        generation = Assets::Generation();
        failed.clear();  // another folder may hold what the last one lacked
    }
    return failed;
}

// Reads little-endian whatever the host's byte order: bytes 44 AC 00 00 give 44100. Callers check
// the bounds first.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Walks the chunks after the 12-byte RIFF header, skipping those it does not know. Fails unless
// both a usable format and a data chunk turn up.
bool WavInfo(std::string_view b, int& freq, int& ch, int64_t& samples) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
    int blockAlign = 0;
    int64_t dataBytes = -1;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            ch = U16(b, body + 2);
            freq = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
        } else if (id == "data") {
            // A truncated file plays what it holds.
            dataBytes = std::min<int64_t>(size, static_cast<int64_t>(b.size() - body));
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    if (freq <= 0 || ch <= 0 || blockAlign <= 0 || dataBytes < 0) return false;
    // A block is one sample of every channel: 16-bit stereo has 4 bytes, so 176400 bytes make
    // 44100 samples.
    samples = dataBytes / blockAlign;
    return true;
}

bool OggInfo(std::string_view b, int& freq, int& ch, int64_t& samples) {
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return false;
    // Byte 26 counts the entries of the segment table that follows, so with one segment the first
    // packet starts at 28.
    const size_t segments = static_cast<uint8_t>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return false;
    ch = static_cast<uint8_t>(b[packet + 11]);
    freq = static_cast<int>(U32(b, packet + 12));
    // The last page's granule position counts every sample of the stream.
    const size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return false;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<uint8_t>(b[last + 6 + i]);
    // A granule position of all ones means that no packet ends on that page, so it gives no
    // length.
    if (freq <= 0 || ch <= 0 || granule == ~0ull) return false;
    samples = static_cast<int64_t>(granule);
    return true;
}

}  // namespace

bool ReadSoundInfo(std::string_view bytes, int& frequency, int& channels, int64_t& samples) {
    return WavInfo(bytes, frequency, channels, samples) || OggInfo(bytes, frequency, channels, samples);
}

AudioClip::~AudioClip() {
    ReleaseChunk();
    audio_detail::UnregisterClip(this);
}

// Clips still held elsewhere live on; the next Load of the same name reads the file again into a
// new clip.
void AudioClip::ClearCache() {
    Cache().clear();
    Failed().clear();
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes) {
    int freq = 0, ch = 0;
    int64_t samples = 0;
    if (!ReadSoundInfo(bytes, freq, ch, samples)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    clip->frequency_ = freq;
    clip->channels_ = ch;
    clip->samples_ = samples;
    audio_detail::RegisterClip(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName) {
    if (auto it = Cache().find(assetName); it != Cache().end()) return it->second;
    // A failed name is neither read nor logged again until the assets root is set anew or the
    // cache is cleared.
    if (Failed().count(assetName)) return nullptr;
    const std::string path = Assets::Path(assetName);
    auto bytes = Files::Read(path);
    if (!bytes) {
        Failed().insert(assetName);
        Log::Error("Missing asset: " + path);
        return nullptr;
    }
    auto clip = FromBytes(assetName, std::move(*bytes));
    if (!clip) {
        Failed().insert(assetName);
        Log::Error("Damaged sound (not WAV or OGG Vorbis): " + path);
        return nullptr;
    }
    Cache()[assetName] = clip;
    return clip;
}

mixer::Sound* AudioClip::chunk() {
    // A failed decode is remembered, so it is tried and logged once. Having no device is not
    // marked as a failure, so a later call can still decode.
    if (chunk_ || chunkFailed_ || !Audio::deviceOpen()) return chunk_;
    std::string why;
    chunk_ = mixer::Decode(bytes_, &why);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Error("Cannot decode sound " + name_ + ": " + why);
    }
    return chunk_;
}

void AudioClip::ReleaseChunk() {
    if (chunk_ && Audio::deviceOpen()) mixer::Free(chunk_);
    chunk_ = nullptr;
}

}  // namespace ws
