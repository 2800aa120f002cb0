#pragma once

namespace ws {

class RectTransform;
class ParentsCorner;

// The menu's parents' corner: its button at the top right and its panel (closed).
ParentsCorner* AddParentsCorner(RectTransform* canvas);

}  // namespace ws
