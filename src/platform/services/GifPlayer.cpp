/*
 * Plays GIF frames on a UI image, decoding either inside a load or ahead of time on a worker
 * thread. Decode touches no player members, so it can run on either thread; its result is applied
 * to the player only in LoadFromFile. That coroutine takes a matching prefetched result or decodes
 * on the spot, then waits the same number of game frames in both cases. Play starts from frame 0,
 * and Update moves on by elapsed time, with Show building sprites as they are first needed.
 */
#include "platform/services/GifPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Image.h"

namespace ws {


Image* GifPlayer::Target() {
    if (!image) image = gameObject()->GetComponent<Image>();
    return image;
}

GifPlayer::Decoded GifPlayer::Decode(const std::string& path, const GifLimits& limits, int framesPerStep) {
    return Decode(path, Files::Read(path, limits.maxBytes), limits, framesPerStep);
}

GifPlayer::Decoded GifPlayer::Decode(const std::string& path, std::optional<std::string> bytes,
                                     const GifLimits& limits, int framesPerStep) {
    Decoded d;
    if (!bytes) {
        d.error = "File load error.\n";
        return d;
    }
    d.read = true;
    std::string why;
    GifDecoder decoder;
    if (!decoder.Open(std::move(*bytes), limits, &why)) {
        d.error = "GifPlayer: " + path + ": " + why;
        return d;
    }
    bool ok = true;
    // Counts a yield only after a step that leaves work over: 40 GIF frames at 16 per step take
    // three steps and give 2 yields.
    while (ok && !decoder.finished()) {
        ok = decoder.Step(framesPerStep, &why);
        if (!ok) d.error = "GifPlayer: " + path + ": " + why;
        else if (!decoder.finished()) ++d.yields;
    }
    d.ok = ok && !decoder.frames().empty();
    if (d.ok) {
        d.frames = std::move(decoder.frames());
        d.loopCount = decoder.loopCount();
        d.width = decoder.width();
        d.height = decoder.height();
    }
    return d;
}

void GifPlayer::Prefetch(const std::string& path) {
    if (path.empty() || ahead_.count(path)) return;
    const GifLimits lim = limits;
    const int step = framesPerStep;
    // The limits and step are copied into the lambda and stored beside the future, so the worker
    // never reads the player's fields and a load can tell whether the result still fits.
    ahead_[path] = {lim, step, std::async(std::launch::async, [path, lim, step] { return Decode(path, lim, step); })};
}

void GifPlayer::Prefetch(const std::string& path, std::string bytes) {
    if (path.empty() || ahead_.count(path)) return;
    const GifLimits lim = limits;
    const int step = framesPerStep;
    std::optional<std::string> read;
    // Bytes over the bound leave `read` empty, which Decode reports as a file that could not be
    // read.
    if (bytes.size() <= lim.maxBytes) read = std::move(bytes);  // as a bounded read of the file would
    ahead_[path] = {lim, step, std::async(std::launch::async, [path, read = std::move(read), lim, step]() mutable {
                        return Decode(path, std::move(read), lim, step);
                    })};
}

// Erasing a future made by std::async waits for its task, so this blocks until a decode still
// running has ended.
void GifPlayer::DropPrefetch(const std::string& path) { ahead_.erase(path); }

Task GifPlayer::LoadFromFile(std::string path, std::string bundleId) {
    if (path.empty()) {
        Log::Error("URL is nothing.");
        if (onLoadEnded) onLoadEnded(*this);
        co_return;
    }
    if (loading_) {
        Log::Warning("Already loading.");
        if (onLoadEnded) onLoadEnded(*this);
        co_return;
    }
    loading_ = true;
    state_ = State::Loading;
    Decoded d;
    auto it = ahead_.find(path);
    if (it != ahead_.end() && it->second.limits == limits && it->second.framesPerStep == framesPerStep) {
        // Blocks the game thread if the worker has not finished yet.
        d = it->second.result.get();
        ahead_.erase(it);
    } else {
        if (it != ahead_.end()) ahead_.erase(it);  // made for other bounds
        d = Decode(path, limits, framesPerStep);
    }
    // The frames a load decoded here would have spread over, so the game sees the same pace.
    for (int i = 0; i < d.yields; ++i) co_await NextFrame{};
    if (!d.error.empty()) Log::Error(d.error);
    if (!d.ok && d.read) Log::Error("Gif texture get error.");
    loading_ = false;
    if (d.ok) {
        frames_ = std::move(d.frames);
        // Sprites are cached by frame index, so those of the previous animation must go; Show
        // sizes the list again.
        sprites_.clear();
        loopCount_ = d.loopCount;
        width_ = d.width;
        height_ = d.height;
        bundleId_ = std::move(bundleId);
        state_ = State::Ready;
        if (onLoaded) onLoaded(*this);
    } else {
        // A failed load keeps the earlier frames, but playback that was running stops at Ready
        // until Play is called.
        state_ = frames_.empty() ? State::None : State::Ready;
    }
    if (onLoadEnded) onLoadEnded(*this);
}

void GifPlayer::Clear() {
    frames_.clear();
    sprites_.clear();
    current_ = 0;
    shown_ = 0;
    state_ = State::None;
    if (Image* img = Target()) img->sprite = nullptr;
}

// Leaves the state alone: from None, a caller must also use SetState before Play has an effect.
void GifPlayer::SetGifTextureList(std::vector<GifFrame> frames) {
    frames_ = std::move(frames);
    sprites_.assign(frames_.size(), nullptr);
    current_ = 0;
    shown_ = 0;
}

void GifPlayer::Play() {
    if (frames_.empty() || state_ == State::None || state_ == State::Loading) return;
    state_ = State::Playing;
    current_ = 0;
    shown_ = 0;
    Show(0);
}

void GifPlayer::Show(size_t index) {
    if (sprites_.size() != frames_.size()) sprites_.assign(frames_.size(), nullptr);
    if (!sprites_[index] && frames_[index].texture) sprites_[index] = Sprite::Create(frames_[index].texture);
    if (Image* img = Target()) img->sprite = sprites_[index];
}

void GifPlayer::Update() {
    if (state_ != State::Playing || frames_.empty()) return;
    shown_ += Time::deltaTime();
    const size_t before = static_cast<size_t>(current_);
    // A long frame time skips frames rather than showing each for one game frame.
    for (int guard = 0; guard < 1000 && shown_ >= frames_[static_cast<size_t>(current_)].delay; ++guard) {
        // The remainder carries over: 0.25 s against delays of 0.1 s advances two frames and keeps
        // 0.05 s.
        shown_ -= frames_[static_cast<size_t>(current_)].delay;
        current_ = static_cast<int>((static_cast<size_t>(current_) + 1) % frames_.size());
    }
    if (static_cast<size_t>(current_) != before) Show(static_cast<size_t>(current_));
}

}  // namespace ws
