/*
 * Decodes GIF data held in memory into full-size RGBA pictures with giflib. Open checks the byte
 * count and the header's picture size before giflib gets the data; Step then walks the records,
 * sending images to ReadFrame and extensions to ReadExtension. A graphic control extension leaves
 * disposal, transparency and delay in members for the frame that follows. Each frame is drawn on
 * one canvas that carries over to the next. Open has to succeed before Step can decode, and giflib
 * is closed once the trailer is read, on reopening or on destruction.
 */
#include "platform/services/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/render/Texture.h"

namespace ws {

// giflib's read callback; UserData is the decoder that Open passed to DGifOpen. It copies no more
// than is left in bytes_ and returns a short count at the end, which giflib reports as a read
// error. readAt_ never passes the size, so the subtraction cannot wrap.
int GifRead(GifFileType* gif, unsigned char* out, int length) {
    auto* self = static_cast<GifDecoder*>(gif->UserData);
    if (length <= 0) return 0;
    const size_t left = self->bytes_.size() - self->readAt_;
    const size_t n = std::min(left, static_cast<size_t>(length));
    std::memcpy(out, self->bytes_.data() + self->readAt_, n);
    self->readAt_ += n;
    return static_cast<int>(n);
}

namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "damaged GIF data";
}

// The little-endian size in the logical screen descriptor, read before giflib sees the data.
bool HeaderSize(const std::string& bytes, int* w, int* h) {
    // Six bytes of signature and seven of screen descriptor.
    if (bytes.size() < 13) return false;
    if (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0) return false;
    // Through unsigned char, so bytes from 128 up do not turn negative. Bytes 0x40 0x01 at 6 and 7
    // give 64 + 256 = 320.
    const auto b = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    *w = b(6) | (b(7) << 8);
    *h = b(8) | (b(9) << 8);
    return true;
}

}  // namespace

GifDecoder::GifDecoder() = default;
GifDecoder::~GifDecoder() { Close(); }

void GifDecoder::Close() {
    if (gif_) {
        int err = 0;
        DGifCloseFile(gif_, &err);
        gif_ = nullptr;
    }
}

bool GifDecoder::Open(std::string bytes, const GifLimits& limits, std::string* error) {
    // Comes before bytes_ is replaced, because an open giflib handle still reads from it.
    Close();
    frames_.clear();
    finished_ = false;
    limits_ = limits;
    if (bytes.size() > limits.maxBytes) return Fail(error, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    int w = 0, h = 0;
    if (!HeaderSize(bytes, &w, &h)) return Fail(error, "not a GIF");
    if (w <= 0 || h <= 0) return Fail(error, "empty picture");
    if (w > limits.maxWidth || h > limits.maxHeight)
        return Fail(error, "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                               std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight));
    // Both must be in place before DGifOpen, which already reads the header through GifRead.
    bytes_ = std::move(bytes);
    readAt_ = 0;
    int err = 0;
    gif_ = DGifOpen(this, &GifRead, &err);
    if (!gif_) return Fail(error, GifError(err));
    width_ = w;
    height_ = h;
    // All zero: the canvas starts out fully transparent.
    canvas_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    return true;
}

bool GifDecoder::Step(int count, std::string* error) {
    // The handle is gone after the trailer, so further steps on a finished file succeed and do
    // nothing.
    if (!gif_) return finished_ ? true : Fail(error, "not open");
    int decoded = 0;
    // Only images count towards `count`. A file of exactly 16 frames is not finished after
    // Step(16): the trailer is read by the next call.
    while (decoded < count && !finished_) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return Fail(error, GifError(gif_->Error));
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                if (!ReadFrame(error)) return false;
                ++decoded;
                break;
            case EXTENSION_RECORD_TYPE:
                if (!ReadExtension(error)) return false;
                break;
            case TERMINATE_RECORD_TYPE:
                finished_ = true;
                break;
            default:
                return Fail(error, "unknown record in GIF data");
        }
    }
    if (finished_) Close();
    return true;
}

bool GifDecoder::ReadExtension(std::string* error) {
    int code = 0;
    GifByteType* ext = nullptr;
    if (DGifGetExtension(gif_, &code, &ext) == GIF_ERROR) return Fail(error, GifError(gif_->Error));
    bool netscape = false;
    // ext[0] is the block's length and the data starts at ext + 1.
    if (ext && code == GRAPHICS_EXT_FUNC_CODE && ext[0] >= 4) {
        GraphicsControlBlock gcb{};
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) {
            disposal_ = gcb.DisposalMode;
            transparent_ = gcb.TransparentColor;
            // The file counts in hundredths of a second: 5 gives 0.05 s, while 0 and 1 give
            // kDefaultDelay.
            delay_ = gcb.DelayTime <= 1 ? kDefaultDelay : static_cast<float>(gcb.DelayTime) / 100.0f;
        }
    } else if (ext && code == APPLICATION_EXT_FUNC_CODE && ext[0] == 11) {
        netscape = std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0;
    }
    // Sub-blocks are read until giflib returns null, whether they are used or not; otherwise the
    // next record type would be read from the middle of this extension.
    for (int blocks = 0; ext; ++blocks) {
        if (DGifGetExtensionNext(gif_, &ext) == GIF_ERROR) return Fail(error, GifError(gif_->Error));
        // The first sub-block after the identifier holds a 1 and then the little-endian loop
        // count: 3, 1, 5, 0 means 5.
        if (netscape && ext && blocks == 0 && ext[0] >= 3 && ext[1] == 1) loopCount_ = ext[2] | (ext[3] << 8);
    }
    return true;
}

bool GifDecoder::ReadFrame(std::string* error) {
    if (static_cast<int>(frames_.size()) >= limits_.maxFrames)
        return Fail(error, "more than " + std::to_string(limits_.maxFrames) + " frames");
    // Counts this frame too, in 64 bits so the product does not overflow an int. At 1024x1024 the
    // default limit of 32 << 20 pixels allows 32 frames and refuses the 33rd.
    const int64_t pixels = static_cast<int64_t>(width_) * height_ * static_cast<int64_t>(frames_.size() + 1);
    if (pixels > limits_.maxPixels) return Fail(error, "frames hold more than " + std::to_string(limits_.maxPixels) + " pixels");
    if (DGifGetImageDesc(gif_) == GIF_ERROR) return Fail(error, GifError(gif_->Error));
    const GifImageDesc& d = gif_->Image;
    // A frame may reach past the picture and is clipped while drawing, but a negative offset would
    // index before the canvas.
    if (d.Width <= 0 || d.Height <= 0 || d.Width > limits_.maxWidth || d.Height > limits_.maxHeight || d.Left < 0 ||
        d.Top < 0)
        return Fail(error, "frame of " + std::to_string(d.Width) + "x" + std::to_string(d.Height) + " out of bounds");
    // A frame's own colour table goes before the file's shared one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif_->SColorMap;
    if (!map || !map->Colors) return Fail(error, "frame without a colour table");

    // Copied before drawing, so the canvas can be put back once this frame has been stored.
    if (disposal_ == DISPOSE_PREVIOUS) saved_ = canvas_;
    std::vector<GifByteType> line(static_cast<size_t>(d.Width));
    // Interlaced rows come in four passes.
    static const int kStart[] = {0, 4, 2, 1};
    // For a height of 8 the rows arrive as 0, 4, 2, 6, 1, 3, 5, 7.
    static const int kStep[] = {8, 8, 4, 2};
    std::vector<int> order;
    order.reserve(static_cast<size_t>(d.Height));
    if (d.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) order.push_back(y);
    } else {
        for (int y = 0; y < d.Height; ++y) order.push_back(y);
    }
    for (int row : order) {
        // Read even for rows that get cut off, because the compressed rows can only be taken in
        // sequence.
        if (DGifGetLine(gif_, line.data(), d.Width) == GIF_ERROR) return Fail(error, GifError(gif_->Error));
        const int y = d.Top + row;
        if (y >= height_) continue;  // parts beyond the picture are cut off
        for (int x = 0; x < d.Width; ++x) {
            const int cx = d.Left + x;
            if (cx >= width_) break;
            const int index = line[static_cast<size_t>(x)];
            // A skipped pixel keeps what earlier frames left on the canvas. Indexes beyond the
            // colour table are skipped too, which keeps the lookup in range.
            if (index == transparent_ || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            uint8_t* px = &canvas_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(cx)) * 4];
            px[0] = c.Red;
            px[1] = c.Green;
            px[2] = c.Blue;
            px[3] = 255;
        }
    }
    auto texture = std::make_shared<Texture>(width_, height_);
    // A copy, since the canvas goes on to the next frame.
    texture->pixels() = canvas_;
    texture->Apply();
    frames_.push_back({std::move(texture), delay_});

    // Disposal runs after the frame is stored, so it only affects what the next one is drawn on.
    // The area becomes transparent; the file's background colour is not used.
    if (disposal_ == DISPOSE_BACKGROUND) {
        for (int y = d.Top; y < std::min(height_, d.Top + d.Height); ++y) {
            // Both ends are clamped to the width, so a frame wholly to the right of the picture
            // gives x0 == x1 and clears nothing.
            const int x0 = std::min(width_, d.Left), x1 = std::min(width_, d.Left + d.Width);
            if (x1 > x0)
                std::memset(&canvas_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4], 0,
                            static_cast<size_t>(x1 - x0) * 4);
        }
    } else if (disposal_ == DISPOSE_PREVIOUS && saved_.size() == canvas_.size()) {
        canvas_.swap(saved_);
    }
    // The control block speaks for one frame only.
    disposal_ = 0;
    // Matches no index, as those run from 0 to 255.
    transparent_ = -1;
    delay_ = kDefaultDelay;
    return true;
}

bool GifDecoder::DecodeAll(std::string bytes, const GifLimits& limits, std::vector<GifFrame>* out, std::string* error) {
    GifDecoder d;
    if (!d.Open(std::move(bytes), limits, error)) return false;
    while (!d.finished())
        if (!d.Step(16, error)) return false;
    // Reached only when the whole file decoded; on failure `out` is left as it was.
    if (out) *out = std::move(d.frames());
    return true;
}

}  // namespace ws
