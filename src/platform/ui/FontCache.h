#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace ws {

// Opened fonts by pixel size, for one font file. Opening fails quietly after the first logged
// error, until the path changes.
namespace FontCache {
// Empty: the bundled font of the assets folder.
void SetPath(std::string path);
std::string Path();
// Null when the font cannot be opened.
TTF_Font* Get(int pixelSize);
void Clear();
}  // namespace FontCache

}  // namespace ws
