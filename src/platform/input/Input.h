#pragma once
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace ws {

// Pointer (mouse or touch), the back key and the multi-touch switch, as the game reads them.
// Positions are viewport pixels, origin bottom-left, y up (see Screen). Read once a frame at the
// start of the frame, from SDL events or from injected ones (the scripted driver and tests).
class Input : public System {
public:
    Input();
    ~Input() override;
    static Input* Current();

    // --- what the game reads
    static Vec2 pointerPosition();
    static bool GetPointerDown();  // went down this frame
    static bool GetPointerUp();    // released this frame
    static bool GetPointer();      // held
    static int touchCount();
    static bool GetBackKeyDown();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);  // off: only the first touch counts

    // --- feeding it
    // Window mode: pump SDL events (also handles quit and resize requests). Headless: no-op.
    void SetUseSdlEvents(bool on) { useSdl_ = on; }
    bool quitRequestedByWindow() const { return windowQuit_; }
    // Injected events apply at the next BeginFrame, in order. Positions in viewport pixels.
    void InjectPointerDown(Vec2 pos, int finger = 0);
    void InjectPointerMove(Vec2 pos, int finger = 0);
    void InjectPointerUp(Vec2 pos, int finger = 0);
    void InjectBackKey();

    void BeginFrame() override;

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        Vec2 pos;
        int finger;
    };
    // Applies one event; false when it must wait for the next frame (a second press or release
    // of the pointer in one frame would be lost to the game).
    bool Apply(const Event& e);
    void PumpSdl();
    int FingerSlot(long long sdlFinger);

    bool useSdl_ = false;
    bool windowQuit_ = false;
    std::vector<Event> queue_;
    Vec2 pos_;
    bool held_ = false, down_ = false, up_ = false, back_ = false;
    int primaryFinger_ = -1;
    std::vector<int> fingers_;
    bool multiTouch_ = true;
    std::vector<std::pair<long long, int>> sdlFingers_;  // SDL finger id -> our finger number
    int nextFingerSlot_ = 1;
};

}  // namespace ws
