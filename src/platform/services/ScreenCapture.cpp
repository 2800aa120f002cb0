/*
 * Reads back the drawn frame through the current Renderer, either by a callback given to the
 * renderer or directly for a coroutine resumed at the end of the frame.
 */
#include "platform/services/ScreenCapture.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace ws {

void ScreenCapture::CaptureNextFrame(std::function<void(std::shared_ptr<Texture>)> done) {
    if (!done) return;
    Renderer* r = Renderer::Current();
    if (!r || !r->ok()) {
        Log::Error("Screen capture: no renderer");
        done(nullptr);
        return;
    }
    r->RequestFrame();
    r->ReadNextFrame(std::move(done));
}

std::shared_ptr<Texture> ScreenCapture::ReadScreen() {
    Renderer* r = Renderer::Current();
    if (!r || !r->ok()) {
        Log::Error("Screen capture: no renderer");
        return nullptr;
    }
    r->EnsureDrawn();
    return r->ReadPixels();
}

void ScreenCapture::Awaiter::await_suspend(std::coroutine_handle<> h) {
    // The frame is requested before the wait, so that it is drawn by the time await_resume() reads
    // it.
    if (Renderer* r = Renderer::Current()) r->RequestFrame();
    detail::ScheduleEndOfFrame(h);
}

}  // namespace ws
