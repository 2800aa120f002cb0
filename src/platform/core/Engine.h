/*
 * Declares the object that holds the state of a running game: scenes, game objects, behaviours and
 * the waits of suspended coroutines. Game objects are owned by one list, while the other lists
 * refer to them by raw pointer or Ref. A coroutine is known outside by a RoutineId, a slot number
 * plus a generation, and each queued wait carries that id beside its handle so that a wait whose
 * routine is gone can be told apart. Waits and invokes take their due times from the shared
 * TimeState.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace ws {

class Preferences;

// Due times of waits and invokes are sums on `time`, which is why it is a double: near 100000
// seconds a float moves in steps of about 0.008, half a frame at 60 frames a second.
struct TimeState {
    float delta = 0;
    double time = 0;
    double fixedTime = 0;
    int frame = 0;
    bool inFixed = false;
    std::optional<int64_t> fixedEpochStart;
};

struct SceneDef {
    std::string name;
    std::function<void()> build;      // creates the scene's objects
    std::vector<std::string> assets;  // decoded ahead of an asynchronous load
};

struct EngineConfig {
    bool virtualClock = true;
    uint64_t seed = 1;
    std::optional<int64_t> epochStart;  // local date for the virtual clock
};

// Owns objects, scenes, timed sequences and the frame loop. One current engine per thread of
// play; game code reaches it through the static helpers (SceneManager, Time, GameObject::Find).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    // A copy would hold the same coroutine handles in routines_, and both engines would destroy
    // them.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- scenes
    int RegisterScene(std::string name, std::function<void()> build, std::vector<std::string> assets = {});
    // Refers to the live list; registering another scene may move its elements, so keep an index
    // or a name rather than a pointer to one.
    const std::vector<SceneDef>& scenes() const { return defs_; }
    int SceneIndex(std::string_view name) const;
    // Takes effect at the start of the next frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Not an owning pointer: it dangles once active_ is replaced, so ask again instead of keeping
    // it across frames.
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;
    // Objects created while a build is open are woken (Awake, OnEnable) together when it closes,
    // after the builder has bound their fields.
    void BeginBuild(Scene* target = nullptr);
    void EndBuild();
    // Builds sit in a vector, so with several open this stays true until the last one is removed.
    bool building() const { return !builds_.empty(); }
    Scene* buildScene() const;

    // --- frames
    void Step();
    void StepFrames(int n);
    // Steps whole frames until `seconds` of game time have passed.
    void Advance(float seconds);
    // Sets a flag and stops nothing by itself; the code that drives the frames has to look at
    // quitRequested.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Disables the active scene's objects (while it is still active), destroys everything and
    // commits the store. Idempotent.
    void Shutdown();
    void AddSystem(System* s);
    void RemoveSystem(System* s);
    // The engine does not own the preparer; it must outlive its use here or be replaced with null
    // first.
    void SetAssetPreparer(AssetPreparer* p) { preparer_ = p; }
    void SetPreferences(Preferences* p) { prefs_ = p; }
    // Takes ownership and destroys the clock that was set before.
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    const TimeState& timeState() const { return time_; }
    size_t objectCount() const { return objects_.size(); }
    size_t updateListSize() const { return updateList_.size(); }

    // --- memory
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    int AddUnusedAssetHook(std::function<void()> hook);
    void GarbageCollect();
    int AddCollectHook(std::function<void()> hook);

    // --- used by objects and behaviours
    GameObject* NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> t);
    void QueueDestroy(GameObject* go, float delay);
    void QueueDestroy(Component* c);
    void MoveToPersistent(GameObject* root);
    void ActivateComponents(GameObject* go);
    void DeactivateComponents(GameObject* go);
    void ComponentAttached(Component* c);
    void ComponentEnabledChanged(Component* c);
    RoutineId StartRoutine(Behaviour* owner, std::coroutine_handle<> h, detail::PromiseBase* promise);
    void StopRoutine(RoutineId id);
    bool RoutineAlive(RoutineId id) const;
    void ScheduleInvoke(Behaviour* b, Behaviour::InvokeKey key, std::function<void()> fn, float delay);
    // A null key cancels all pending invokes of the behaviour; otherwise those with an equal key
    // go.
    void CancelInvokes(Behaviour* b, const Behaviour::InvokeKey* key);
    bool HasInvoke(const Behaviour* b, const Behaviour::InvokeKey& key) const;

    // Scheduler entry points for awaitables.
    RoutineId currentRoutine() const { return current_; }
    void RoutineFinished(RoutineId id);
    void WaitSecondsFor(std::coroutine_handle<> h, float seconds);
    void WaitNextFrame(std::coroutine_handle<> h);
    void WaitEndOfFrame(std::coroutine_handle<> h);
    void WaitFixedStep(std::coroutine_handle<> h);
    void WaitCondition(std::coroutine_handle<> h, bool (*poll)(void*), void* awaiter);

private:
    // One reusable slot of routines_. Its fields describe the present tenant, and gen tells that
    // tenant from earlier ones.
    struct Routine {
        // The handle StartRoutine was given and the one destroyed on release. A queued wait
        // carries its own handle, which need not be this one.
        std::coroutine_handle<> top;
        Behaviour* owner = nullptr;
        // Rises by one at each release. If slot 3 is released at generation 0, the id {3, 0} goes
        // stale and the next routine there gets {3, 1}.
        uint32_t gen = 0;
        // How many Resume calls for this slot are on the stack; the coroutine frame must not be
        // destroyed while it is above zero.
        int running = 0;
        bool finished = false;
        // Makes the id invalid at once, although the slot stays occupied until the running code
        // suspends.
        bool stopRequested = false;
        bool used = false;
    };
    // Check id before touching h: after a release the handle may point to a destroyed frame.
    struct Waiter {
        RoutineId id;
        std::coroutine_handle<> h;
    };
    // Ordered by due and then by seq, so waits that fall due at the same time keep the order in
    // which they were made.
    struct Timer {
        double due;
        uint64_t seq;
        RoutineId id;
        std::coroutine_handle<> h;
    };
    // poll may be called only while id is valid, since releasing the routine frees the memory
    // awaiter points into.
    struct CondWaiter {
        RoutineId id;
        std::coroutine_handle<> h;
        bool (*poll)(void*);
        void* awaiter;  // lives in the waiting sequence's frame
    };
    struct InvokeEntry {
        double due;
        uint64_t seq;
        Ref<Behaviour> target;
        Behaviour::InvokeKey key;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        double due;
        Ref<GameObject> go;
    };
    struct Build {
        Scene* scene;
        std::vector<Ref<GameObject>> created;
    };
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> op;
        int def = -1;
        int stage = 0;  // 0 decoding, 1 uploading, 2 building, 3 ready
        // Destroying a thread that is still joinable ends the program, so it has to be joined
        // before this struct goes.
        std::thread worker;
        // This and decodeDone are atomic so that the worker and the main thread can share them;
        // the plain fields have no such protection.
        std::atomic<size_t> decoded{0};
        std::atomic<bool> decodeDone{false};
        size_t uploaded = 0;
        size_t framesInStage = 0;
        std::unique_ptr<Scene> staging;
        std::vector<Ref<GameObject>> created;
        Scene* owner = nullptr;  // the scene active when it was asked for; leaving it ends the load
    };

    void ApplySceneRequests();
    void AdvanceAsync();
    void EndAsyncLoadsOf(Scene* leaving);
    void SwitchTo(std::unique_ptr<Scene> next, int def, std::vector<Ref<GameObject>>* prebuilt);
    void UnloadScene(Scene* s);
    void DeactivateTree(GameObject* go);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeObject(GameObject* go);
    void WakeCreated(std::vector<Ref<GameObject>>& created);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void ResumeWaiters();
    void RunInvokes();
    void ProcessDestroys();
    void Resume(RoutineId id, std::coroutine_handle<> h);
    void AfterResume(RoutineId id);
    void ReleaseRoutine(uint32_t slot);
    void CompactUpdateList();
    void Enlist(Behaviour* b);
    void Delist(Behaviour* b);
    bool Valid(RoutineId id) const;

    EngineConfig config_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    double lastClock_ = 0;
    double fixedAccumulator_ = 0;
    bool firstFrame_ = true;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    Preferences* prefs_ = nullptr;
    AssetPreparer* preparer_ = nullptr;
    // Raw pointers without ownership: a system has to be removed before it is destroyed.
    std::vector<System*> systems_;

    std::vector<SceneDef> defs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    // An index into defs_; -1 lies outside it and stands for no request.
    int pendingLoad_ = -1;
    std::unique_ptr<AsyncLoad> async_;
    std::vector<std::unique_ptr<AsyncLoad>> asyncQueue_;
    std::vector<Build> builds_;

    // The owning list. Dropping an entry runs the object's destructor, and that frees its
    // components.
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Live, started behaviours that have an Update / a FixedUpdate.
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> fixedList_;
    bool updateHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    // Starting a routine can grow this vector, so no reference into it may be held across a
    // coroutine's resume.
    std::vector<Routine> routines_;
    // Used as a stack: the slot released last is handed out first.
    std::vector<uint32_t> freeRoutines_;
    // Set for the length of a Resume and then restored. The Wait functions file their waits under
    // it.
    RoutineId current_;
    std::vector<Timer> timers_;
    uint64_t timerSeq_ = 0;
    // A resumed routine can push a new wait onto the same list straight away, so a list must not
    // be walked in place while its waiters resume.
    std::vector<Waiter> nextFrame_, nextFrameScratch_;
    std::vector<Waiter> endOfFrame_, endOfFrameScratch_;
    std::vector<Waiter> fixedWaiters_, fixedScratch_;
    std::vector<CondWaiter> conditions_, conditionsScratch_;
    std::vector<InvokeEntry> invokes_;
    uint64_t invokeSeq_ = 0;

    std::vector<std::pair<int, std::function<void()>>> unusedHooks_, collectHooks_;
    int nextHook_ = 1;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads_;
};

}  // namespace ws
