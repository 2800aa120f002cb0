#pragma once
#include "platform/core/Coroutine.h"
#include <functional>
#include <memory>

#include "platform/core/Task.h"

namespace ws {

class Texture;

// Reads the drawn screen into an RGB texture (8 bits a channel, the game viewport's size).
class ScreenCapture {
public:
    // Draws this frame even when headless and hands its pixels over at the frame's end; null
    // when there is no renderer.
    static void CaptureNextFrame(std::function<void(std::shared_ptr<Texture>)> done);

    // The screen as drawn this frame, for a sequence resumed by EndOfFrame; a headless frame
    // that nobody asked to draw is drawn now. Null without a renderer.
    static std::shared_ptr<Texture> ReadScreen();

    // `auto tex = co_await ScreenCapture::Capture();` waits for the end of this frame and reads it.
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        std::shared_ptr<Texture> await_resume() const { return ReadScreen(); }
    };
    static Awaiter Capture() { return {}; }
};

}  // namespace ws
