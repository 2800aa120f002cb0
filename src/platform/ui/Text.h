#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace ws {

class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A line or a wrapped block of text in the bundled rounded font. Rasterised once and cached until
// its text, size or style changes; the colour tints the cached picture.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    void DrawUi(DrawList& list, const Canvas& canvas, int order) override;
    ~Text() override;

    // The font every text uses: by default (or given an empty path) the bundled
    // "fonts/Rounded.ttf" of the assets folder.
    static void SetFontPath(std::string path);
    static std::string fontPath();

    // How many times this text was rasterised (it should be once per change).
    int rasterCount() const { return rasterCount_; }
    // The cached picture, if any (size in pixels).
    const Texture* cachedTexture() const { return cache_.get(); }

private:
    bool Raster(int pixelSize, int wrapWidth);  // the backend's part (sdl/ or web/ beside this file)
    void BeginRaster(int pixelSize, int wrapWidth);
    int rasterCount_ = 0;
    int cachedAlign_ = -1;
    std::string text_;
    int fontSize_ = 48;
    std::shared_ptr<Texture> cache_;
    int cachedSize_ = 0;
    int cachedWidth_ = 0;
    std::string cachedText_;
};

}  // namespace ws
