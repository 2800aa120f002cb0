#include "platform/render/TexturePreparer.h"

namespace ws {

// The browser's decoder keeps nothing per thread.
void TexturePreparer::ThreadDone() {}

}  // namespace ws
