#pragma once
#include <string>

namespace ws {

class GameObject;

// Where a lock's video button asks for one rewarded video. The answer reaches the waiting object
// as a named message, now or on a later frame: "VideoWatches" when a video was watched to the
// end, "RewardedVideoFailed" when none could be shown; a video stopped early may send nothing.
// The program (or a test) may put another implementation in place with SetCurrent.
class RewardedVideoRequest {
public:
    virtual ~RewardedVideoRequest() = default;

    // One request on the current implementation (the simulated one when none was set).
    static void Ask(GameObject* waiting);
    static RewardedVideoRequest* Current();
    // Null goes back to the simulated implementation. The caller keeps ownership.
    static void SetCurrent(RewardedVideoRequest* r);

    virtual void Request(GameObject* waiting) = 0;
};

// Until the ad mediation answers: every video counts as watched at once, with one log line.
class SimulatedRewardedVideo : public RewardedVideoRequest {
public:
    void Request(GameObject* waiting) override;
};

// A scripted answer for tests: each request sends `reply` (empty: nothing) and is counted.
class ScriptedRewardedVideo : public RewardedVideoRequest {
public:
    std::string reply = "VideoWatches";
    int requests = 0;
    void Request(GameObject* waiting) override;
};

}  // namespace ws
