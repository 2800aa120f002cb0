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
    std::string why;
    auto bytes = Files::Read(path, limits.maxBytes);
    bool ok = false;
    GifDecoder decoder;
    if (!bytes) {
        Log::Error("File load error.\n");
    } else if (!decoder.Open(std::move(*bytes), limits, &why)) {
        Log::Error("GifPlayer: " + path + ": " + why);
    } else {
        ok = true;
        while (ok && !decoder.finished()) {
            ok = decoder.Step(framesPerStep, &why);
            if (!ok) Log::Error("GifPlayer: " + path + ": " + why);
            else if (!decoder.finished()) co_await NextFrame{};
        }
    }
    if (ok && decoder.frames().empty()) {
        ok = false;
    }
    if (!ok && bytes) Log::Error("Gif texture get error.");
    loading_ = false;
    if (ok) {
        frames_ = std::move(decoder.frames());
        sprites_.clear();
        loopCount_ = decoder.loopCount();
        width_ = decoder.width();
        height_ = decoder.height();
        bundleId_ = std::move(bundleId);
        state_ = State::Ready;
        if (onLoaded) onLoaded(*this);
    } else {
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
        shown_ -= frames_[static_cast<size_t>(current_)].delay;
        current_ = static_cast<int>((static_cast<size_t>(current_) + 1) % frames_.size());
    }
    if (static_cast<size_t>(current_) != before) Show(static_cast<size_t>(current_));
}

}  // namespace ws
