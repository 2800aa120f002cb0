#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class Texture;

// A region of a texture with a pivot, measured in world units through pixelsPerUnit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, w = 0, h = 0;  // region in texture pixels, origin top-left
    Vec2 pivot{0.5f, 0.5f};            // 0..1 of the region, origin bottom-left
    float pixelsPerUnit = 100;
    std::string name;

    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
    // A sprite of an asset ("art/salon/scissors.png"); null when the asset is missing.
    static std::shared_ptr<Sprite> FromAsset(const std::string& assetName, Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
    Vec2 sizeInUnits() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

}  // namespace ws
