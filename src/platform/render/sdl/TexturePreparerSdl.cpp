#include <SDL_thread.h>

#include "platform/render/TexturePreparer.h"

namespace ws {

// SDL keeps an error text per thread once a decode fails; a thread SDL did not start must free
// it itself before it ends.
void TexturePreparer::ThreadDone() { SDL_TLSCleanup(); }

}  // namespace ws
