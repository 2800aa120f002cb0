/*
 * Runs the game from Step, which takes scene loads, clock, Start, fixed steps, Update, waits,
 * destruction and rendering in a fixed order. The engine owns the GameObjects in objects_, while
 * scenes list only their roots. Objects made between BeginBuild and EndBuild stay dormant until
 * WakeCreated, so a builder can wire them together before any Awake runs. Requests to load or
 * destroy are queued for set points of the frame. Hooks can change the lists being walked, so
 * those are swapped out, copied, or left with holes until CompactUpdateList.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"

namespace ws {

namespace {
Engine* g_current = nullptr;
constexpr size_t kUploadsPerFrame = 8;

// The standard heap keeps its largest element in front, so ordering by "later" puts the earliest
// timer there. Equal times go by seq: of two timers due at 2.0 with seq 3 and 5, 3 comes first.
bool TimerLater(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    if (config_.virtualClock)
        clock_ = std::make_unique<VirtualClock>();
    else
        clock_ = std::make_unique<RealClock>();
    // The configured epoch start counts only on the virtual clock.
    time_.fixedEpochStart = config_.virtualClock ? config_.epochStart : std::nullopt;
    Random::InitState(config_.seed);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // Loaded from the start, so objects made before the first scene load wake at once.
    persistent_->loaded_ = true;
    g_current = this;
    Log::SetMainThread();
}

Engine::~Engine() {
    // Must come before g_current is cleared: behaviours being destroyed use it to stop their
    // routines.
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

int Engine::RegisterScene(std::string name, std::function<void()> build, std::vector<std::string> assets) {
    defs_.push_back({std::move(name), std::move(build), std::move(assets)});
    return static_cast<int>(defs_.size()) - 1;
}

// With duplicate names the first one registered is found.
int Engine::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadScene(std::string_view name) {
    int i = SceneIndex(name);
    if (i < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Only noted here. The switch happens at the start of the next Step, and a later request
    // before then replaces this one.
    pendingLoad_ = i;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(defs_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    int i = SceneIndex(name);
    if (i < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(defs_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->def = buildIndex;
    // The scene that asked owns the load, and EndAsyncLoadsOf drops it when that scene leaves.
    // Null if no scene was active.
    load->owner = active_.get();
    auto op = load->op;
    asyncQueue_.push_back(std::move(load));
    return op;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> v;
    if (active_) v.push_back(active_.get());
    v.push_back(persistent_.get());
    return v;
}

std::vector<Scene*> Scene::LoadedScenes() {
    if (!Engine::HasCurrent()) return {};
    return Engine::Current().loadedScenes();
}

void Engine::BeginBuild(Scene* target) {
    // Without a target the build goes to the active scene, or to the persistent one before any
    // scene is loaded.
    if (!target) target = active_ ? active_.get() : persistent_.get();
    builds_.push_back({target, {}});
}

void Engine::EndBuild() {
    if (builds_.empty()) return;
    Build b = std::move(builds_.back());
    builds_.pop_back();
    if (!builds_.empty()) {
        // A build inside a build (a prefab made by a builder) wakes with the outer one.
        auto& outer = builds_.back().created;
        outer.insert(outer.end(), b.created.begin(), b.created.end());
        return;
    }
    // A staging scene isn't loaded yet, so its objects must stay dormant. Their list is kept in
    // async_ for SwitchTo to wake.
    if (!b.scene->loaded_) {
        if (async_ && async_->staging.get() == b.scene) async_->created = std::move(b.created);
        return;
    }
    WakeCreated(b.created);
}

Scene* Engine::buildScene() const { return builds_.empty() ? nullptr : builds_.back().scene; }

// Takes two passes so that an Awake which changes a later object of the same build already finds
// it ready. The second pass reads each Ref again, since the hooks it runs may destroy objects
// further on.
void Engine::WakeCreated(std::vector<Ref<GameObject>>& created) {
    for (auto& r : created)
        if (GameObject* go = r.get()) go->lifecycleReady_ = true;
    for (auto& r : created)
        if (GameObject* go = r.get(); go && go->activeInHierarchy_) ActivateComponents(go);
}

void Engine::ApplySceneRequests() {
    if (pendingLoad_ >= 0) {
        int def = pendingLoad_;
        // Cleared before the switch, because the new scene's builder or Awake may ask for another
        // load, which then runs next frame.
        pendingLoad_ = -1;
        SwitchTo(std::make_unique<Scene>(defs_[static_cast<size_t>(def)].name, def), def, nullptr);
    }
    AdvanceAsync();
    if (!pendingUnloads_.empty()) {
        // One pass over the hooks serves every waiting request. It follows the scene work, so a
        // scene replaced in this frame is already gone.
        for (auto& [id, hook] : unusedHooks_) hook();
        for (auto& op : pendingUnloads_) {
            op->progress_ = 1;
            op->done_ = true;
        }
        pendingUnloads_.clear();
    }
}

// Moves the one current load along by a step each frame: stage 0 decodes on a worker thread, 1
// uploads, 2 builds into a staging scene, and 3 waits for permission to switch. Other loads wait
// in asyncQueue_ in the order they were asked for.
void Engine::AdvanceAsync() {
    if (!async_ && !asyncQueue_.empty()) {
        async_ = std::move(asyncQueue_.front());
        asyncQueue_.erase(asyncQueue_.begin());
        const SceneDef& def = defs_[static_cast<size_t>(async_->def)];
        if (preparer_ && !def.assets.empty()) {
            // The thread gets a bare pointer. The load stays at its heap address when async_ is
            // moved, but the worker must be joined before the load is freed.
            AsyncLoad* load = async_.get();
            AssetPreparer* prep = preparer_;
            const std::vector<std::string>* names = &def.assets;
            load->worker = std::thread([load, prep, names] {
                for (const auto& n : *names) {
                    prep->Decode(n);
                    load->decoded.fetch_add(1);
                }
                prep->ThreadDone();
                // Set last, so on the real clock the join in stage 0 finds the thread all but
                // finished.
                load->decodeDone.store(true);
            });
        } else {
            async_->decodeDone.store(true);
        }
        return;  // progress is first seen at 0
    }
    if (!async_) return;
    AsyncLoad& a = *async_;
    const SceneDef& def = defs_[static_cast<size_t>(a.def)];
    // With no preparer or no assets the total is 0. Stages 0 and 1 then pass in one frame each,
    // and the checks on total avoid dividing by zero.
    const size_t total = preparer_ ? def.assets.size() : 0;
    switch (a.stage) {
        case 0: {
            // On the virtual clock the pace is one asset a frame, waiting for the worker if it is
            // behind, so that the same script always switches on the same frame.
            ++a.framesInStage;
            size_t shown = config_.virtualClock ? std::min(total, a.framesInStage) : a.decoded.load();
            // Decoding fills the first 0.7 of the progress: one of four assets shows 0.175.
            a.op->progress_ = total ? 0.7f * static_cast<float>(shown) / static_cast<float>(total) : 0.7f;
            bool done = config_.virtualClock ? a.framesInStage >= total : a.decodeDone.load();
            if (done) {
                if (a.worker.joinable()) a.worker.join();
                a.stage = 1;
            }
            break;
        }
        case 1: {
            // Uploads are spread over frames to keep each one short. 20 assets go up as 8, 8 and
            // 4, with progress at 0.74, 0.78 and 0.8.
            size_t n = std::min(total, a.uploaded + kUploadsPerFrame);
            for (; a.uploaded < n; ++a.uploaded) preparer_->Upload(def.assets[a.uploaded]);
            a.op->progress_ = total ? 0.7f + 0.1f * static_cast<float>(a.uploaded) / static_cast<float>(total) : 0.8f;
            if (a.uploaded >= total) a.stage = 2;
            break;
        }
        case 2:
            a.staging = std::make_unique<Scene>(def.name, a.def);
            // The old scene is still active during this build. EndBuild parks the new objects, so
            // none of them wakes yet.
            BeginBuild(a.staging.get());
            if (def.build) def.build();
            EndBuild();
            a.op->progress_ = 0.9f;
            // Activation is looked at next frame at the earliest, so the game can see 0.9 before
            // the switch.
            a.stage = 3;
            break;
        default:
            if (a.op->allow_) {
                // Taken out of async_ first: SwitchTo ends the loads owned by the leaving scene,
                // and would otherwise unload the very scene it is switching to.
                auto load = std::move(async_);
                SwitchTo(std::move(load->staging), load->def, &load->created);
                // Marked done after the switch, so the new scene's Awake and OnEnable still see
                // the operation unfinished.
                load->op->progress_ = 1;
                load->op->done_ = true;
            }
            break;
    }
}

// A load held back by a scene that is going away would never be released, and every later
// asynchronous load would wait behind it.
void Engine::EndAsyncLoadsOf(Scene* leaving) {
    // Queued loads have no thread yet and can simply be dropped. Their operations never report
    // done.
    std::erase_if(asyncQueue_, [leaving](const std::unique_ptr<AsyncLoad>& l) { return l->owner == leaving; });
    if (!async_ || async_->owner != leaving) return;
    if (async_->worker.joinable()) async_->worker.join();
    // Empties the staging scene before it is freed, since its objects are owned by objects_ and
    // would outlive it.
    if (async_->staging) UnloadScene(async_->staging.get());
    async_.reset();
}

// Replaces the active scene. The old one is disabled and destroyed in full before the new one
// wakes, so the two scenes' hooks don't mix. A null prebuilt means the builder still has to run
// here; otherwise stage 2 has run it.
void Engine::SwitchTo(std::unique_ptr<Scene> next, int def, std::vector<Ref<GameObject>>* prebuilt) {
    if (active_) EndAsyncLoadsOf(active_.get());
    if (active_) {
        // OnDisable runs while the old scene is still the active one.
        for (GameObject* r : std::vector<GameObject*>(active_->roots_)) DeactivateTree(r);
        UnloadScene(active_.get());
    }
    active_ = std::move(next);
    // Must be set before the build, or EndBuild would not wake the new objects.
    active_->loaded_ = true;
    if (prebuilt) {
        WakeCreated(*prebuilt);
    } else {
        BeginBuild(active_.get());
        if (defs_[static_cast<size_t>(def)].build) defs_[static_cast<size_t>(def)].build();
        EndBuild();
    }
    if (preparer_) preparer_->SceneChanged(defs_[static_cast<size_t>(def)].assets);
    for (System* s : systems_) s->OnSceneSwitched();
}

// Reads the list afresh each round: DestroyNow takes the root out, and roots added by an OnDestroy
// are destroyed as well.
void Engine::UnloadScene(Scene* s) {
    while (!s->roots_.empty()) DestroyNow(s->roots_.back());
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    // Remembers the slot in objects_, so FreeObject needs no search.
    go->engineIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    t->gameObject_ = go;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    Scene* scene = nullptr;
    // A child joins its parent's scene even while another scene is being built. A root goes to the
    // scene under construction, else the active one, else the persistent one.
    if (parent) {
        scene = parent->gameObject()->scene_;
    } else {
        scene = buildScene();
        if (!scene) scene = active_ ? active_.get() : persistent_.get();
    }
    go->scene_ = scene;
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->transform_->MarkDirty();
    } else {
        scene->AddRoot(go);
    }
    go->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy_ : true;
    if (!builds_.empty()) {
        // Held dormant until the outermost EndBuild, or until the switch for a staging scene.
        go->lifecycleReady_ = false;
        builds_.back().created.emplace_back(go);
    } else {
        // Outside a build the object is ready at once, unless its scene isn't loaded or its parent
        // is itself dormant.
        go->lifecycleReady_ = scene->loaded_ && (!parent || parent->gameObject()->lifecycleReady_);
    }
    return go;
}

void Engine::ComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    // On an inactive or dormant object nothing runs yet. ActivateComponents catches up when the
    // object wakes.
    if (!go->lifecycleReady_ || !go->activeInHierarchy_) return;
    if (!c->awake_) {
        // Set before the call, so a change made inside Awake can't run Awake a second time. Awake
        // runs even for a disabled component.
        c->awake_ = true;
        c->Awake();
    }
    ComponentEnabledChanged(c);
}

// Compares what the component should be with live_ and runs OnEnable or OnDisable only on a
// difference, so repeated calls are harmless and the two hooks stay paired.
void Engine::ComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->lifecycleReady_) return;
    bool shouldLive = go->activeInHierarchy_ && c->enabled_ && !c->destroyQueued_;
    if (shouldLive && !c->live_) {
        if (!c->awake_) {
            c->awake_ = true;
            c->Awake();
            // Awake may have disabled the component or switched its object off.
            if (!go->activeInHierarchy_ || !c->enabled_) return;
        }
        c->live_ = true;
        // A component that has started goes straight back to the update lists. A new one is listed
        // by RunStarts after its Start, so Update never comes before Start.
        if (Behaviour* b = c->AsBehaviour(); b && c->started_) Enlist(b);
        // The flag keeps a component that is toggled before its first frame from being queued
        // twice.
        if (!c->started_ && !c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStart_.emplace_back(c);
        }
        c->OnEnable();
    } else if (!shouldLive && c->live_) {
        // Cleared before Delist, which takes a behaviour with both hooks out of the lists only
        // when it is no longer live.
        c->live_ = false;
        if (Behaviour* b = c->AsBehaviour()) Delist(b);
        c->OnDisable();
    }
}

void Engine::ActivateComponents(GameObject* go) {
    if (!go->lifecycleReady_) return;
    // Goes by index and reads the size each time, because Awake and OnEnable may attach components
    // and so move the vector's storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c == go->transform_) continue;
        if (!c->awake_) {
            c->awake_ = true;
            c->Awake();
        }
        if (!go->activeInHierarchy_) return;  // Awake switched it off again
        ComponentEnabledChanged(c);
    }
}

void Engine::DeactivateComponents(GameObject* go) {
    if (!go->lifecycleReady_) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c == go->transform_) continue;
        // Sequences end with the object's activity, even those of a disabled behaviour; disabling
        // a component alone doesn't stop them here. Delayed calls are left in place.
        if (Behaviour* b = c->AsBehaviour()) b->StopAllCoroutines();
        ComponentEnabledChanged(c);
    }
}

void Engine::DeactivateTree(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    // Cleared before the hooks run, since ComponentEnabledChanged works out from it that the
    // components must leave.
    go->activeInHierarchy_ = false;
    DeactivateComponents(go);
    std::vector<Transform*> kids = go->transform_->children_;
    for (Transform* k : kids)
        if (k->IsAlive()) DeactivateTree(k->gameObject());
}

void Engine::QueueDestroy(GameObject* go, float delay) {
    if (!go || go->destroyQueued_) return;
    if (delay > 0) {
        // The object isn't marked yet, so it can still be destroyed sooner. With a delay of 2
        // followed by a delay of 0 it goes this frame, and the older entry is dropped once its Ref
        // is empty.
        delayedDestroys_.push_back({time_.time + delay, Ref<GameObject>(go)});
        return;
    }
    go->destroyQueued_ = true;
    destroyQueue_.emplace_back(go);
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    // Other methods use transform_ without a check, so it has to live as long as its object.
    if (c == c->gameObject_->transform_) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    c->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    ComponentEnabledChanged(c);  // destroyQueued_ makes it leave
    if (Behaviour* b = c->AsBehaviour()) {
        b->StopAllCoroutines();
        CancelInvokes(b, nullptr);
    }
    // OnDestroy runs only for components that had their Awake.
    if (c->awake_) c->OnDestroy();
    auto& v = go->components_;
    // Looked up after the hooks, which may have changed the component list. The erase frees c.
    auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
}

// Switches the whole tree off, destroys the children, runs OnDestroy and only then frees the
// object. Its components stay in place until the end, so one's OnDestroy can still reach the
// others.
void Engine::DestroyNow(GameObject* go) {
    DeactivateTree(go);
    // Makes a QueueDestroy from one of the OnDestroy hooks do nothing for this object.
    go->destroyQueued_ = true;
    // Children first, so a parent's OnDestroy still sees a consistent object.
    while (!go->transform_->children_.empty()) DestroyNow(go->transform_->children_.back()->gameObject());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (Behaviour* b = c->AsBehaviour()) {
            b->StopAllCoroutines();
            CancelInvokes(b, nullptr);
        }
        if (c != go->transform_ && c->awake_) c->OnDestroy();
    }
    FreeObject(go);
}

void Engine::FreeObject(GameObject* go) {
    // Leaving the parent's child list is also what lets the loop over children in DestroyNow end.
    go->transform_->DetachFromParent();
    if (go->scene_) go->scene_->RemoveRoot(go);
    size_t i = go->engineIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    // Fills the gap with the last object. Freeing slot 1 of 5 moves the object from slot 4 to slot
    // 1 and updates its engineIndex_.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->engineIndex_ = i;
    }
    objects_.pop_back();
    // Freed only once objects_ is consistent again, because the destructors of behaviours call
    // back into the engine.
    owned.reset();
}

// Climbs to the root and moves the whole tree, since a scene lists only roots and a child shares
// its parent's scene.
void Engine::MoveToPersistent(GameObject* go) {
    while (go->transform_->parent_) go = go->transform_->parent_->gameObject();
    if (go->scene_ == persistent_.get()) return;
    if (go->scene_) go->scene_->RemoveRoot(go);
    go->SetSceneRecursive(persistent_.get());
    persistent_->AddRoot(go);
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].go) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (delayedDestroys_[i].due <= time_.time) {
            GameObject* go = delayedDestroys_[i].go.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            // Goes through the queue, so an object already waiting there isn't entered twice.
            QueueDestroy(go, 0);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round works on a moved-out batch, as hooks may add to the queues. A Ref turns up
        // empty if an earlier entry in the batch took its object along.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(go);
    }
}

// ---------------------------------------------------------------- frame

void Engine::AddSystem(System* s) { systems_.push_back(s); }
void Engine::RemoveSystem(System* s) { std::erase(systems_, s); }

void Engine::StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void Engine::Advance(float seconds) {
    // The microsecond taken off absorbs rounding, so one second at 1/60 a frame takes 60 steps and
    // not 61. At least one step runs, even for 0 seconds.
    double end = time_.time + seconds - 1e-6;
    do {
        Step();
    } while (time_.time < end && !quitRequested_);
}

void Engine::Step() {
    if (shutDown_) return;
    // Lets several engines be stepped in turn, each being the current one during its own frame.
    g_current = this;
    Log::FlushHooks();
    // 1. scene loads
    ApplySceneRequests();
    // 2. clock and input
    double now = clock_->Now();
    double dt = firstFrame_ ? now : now - lastClock_;
    firstFrame_ = false;
    lastClock_ = now;
    // A clock that runs backwards counts as no time, and a long stall is cut to maximumDeltaTime,
    // so game time falls behind instead of jumping.
    dt = std::clamp(dt, 0.0, static_cast<double>(Time::maximumDeltaTime));
    time_.delta = static_cast<float>(dt);
    time_.time += dt;
    ++time_.frame;
    // Sequences that asked for the next frame before now resume at step 7; those asking
    // during this frame's steps wait for the following one.
    nextFrameScratch_.swap(nextFrame_);
    for (System* s : systems_) s->BeginFrame();
    // 3. Start
    RunStarts();
    // 4. fixed steps
    RunFixedSteps();
    // 5. pointer events
    for (System* s : systems_) s->PointerEvents();
    // 6. Update
    RunUpdates();
    for (System* s : systems_) s->AfterUpdate();
    // 7. sequences and delayed calls
    ResumeWaiters();
    RunInvokes();
    // 8. tweens
    for (System* s : systems_) s->Tweens();
    // 9. destruction
    ProcessDestroys();
    // No update list is being walked at this point, so slots can move.
    CompactUpdateList();
    // 10. render, then end-of-frame waits
    for (System* s : systems_) s->Render();
    // Swapped out first, so a sequence that waits for the end of frame again is resumed next frame
    // and not in this loop.
    endOfFrameScratch_.swap(endOfFrame_);
    for (auto& w : endOfFrameScratch_) Resume(w.id, w.h);
    endOfFrameScratch_.clear();
    for (System* s : systems_) s->EndFrame();
    if (prefs_) prefs_->Commit();
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // A component enabled by one of these Start calls goes into the fresh list and starts next
    // frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared before the check of live_, so a component skipped here is queued again when it
        // is re-enabled.
        c->pendingStart_ = false;
        if (c->started_) continue;
        if (!c->live_) continue;  // switched off before its first frame: starts when enabled again
        c->started_ = true;
        c->Start();
        // Start may have switched the component off, so live_ is read again.
        if (Behaviour* b = c->AsBehaviour(); b && c->live_) Enlist(b);
    }
}

void Engine::RunFixedSteps() {
    // Time left over carries to the next frame: 0.05 seconds with a step of 0.02 runs two steps
    // and keeps 0.01.
    fixedAccumulator_ += time_.delta;
    // Tiny epsilon so that 1/60 frames give the expected 5 steps in 6 frames.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time_.fixedTime += Time::fixedDeltaTime;
        time_.inFixed = true;
        // Behaviours listed during this pass wait for the next step. Access by index stays valid
        // if the list grows.
        const size_t n = fixedList_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = fixedList_[i];
            if (!b) continue;
            b->FixedUpdate();
            if (b->noFixedUpdate_) Delist(b);
        }
        for (System* s : systems_) s->AfterFixedUpdate();
        // A sequence that waits for a fixed step again resumes at the next one, which may still
        // fall in this frame.
        fixedScratch_.swap(fixedWaiters_);
        for (auto& w : fixedScratch_) Resume(w.id, w.h);
        fixedScratch_.clear();
        time_.inFixed = false;
    }
}

void Engine::RunUpdates() {
    // A behaviour listed by another's Update gets its own first Update next frame.
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (!b) continue;
        b->Update();
        if (b->noUpdate_) Delist(b);
    }
}

// The index checks make a second call harmless, as when Start toggles its own component and
// RunStarts then lists it too.
void Engine::Enlist(Behaviour* b) {
    if (!b->noUpdate_ && b->updateIndex_ < 0) {
        b->updateIndex_ = static_cast<int>(updateList_.size());
        updateList_.push_back(b);
    }
    if (!b->noFixedUpdate_ && b->fixedIndex_ < 0) {
        b->fixedIndex_ = static_cast<int>(fixedList_.size());
        fixedList_.push_back(b);
    }
}

// Each list is judged by itself, so a live behaviour without Update keeps its FixedUpdate slot.
void Engine::Delist(Behaviour* b) {
    // Holes, not erasure: a list may be mid-iteration.
    if (b->updateIndex_ >= 0 && (b->noUpdate_ || !b->live_)) {
        updateList_[static_cast<size_t>(b->updateIndex_)] = nullptr;
        b->updateIndex_ = -1;
        updateHoles_ = true;
    }
    if (b->fixedIndex_ >= 0 && (b->noFixedUpdate_ || !b->live_)) {
        fixedList_[static_cast<size_t>(b->fixedIndex_)] = nullptr;
        b->fixedIndex_ = -1;
        updateHoles_ = true;
    }
}

void Engine::CompactUpdateList() {
    if (!updateHoles_) return;
    updateHoles_ = false;
    // Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's index goes
    // from 2 to 1. The write position never passes the read position.
    size_t w = 0;
    for (Behaviour* b : updateList_)
        if (b) {
            b->updateIndex_ = static_cast<int>(w);
            updateList_[w++] = b;
        }
    updateList_.resize(w);
    w = 0;
    for (Behaviour* b : fixedList_)
        if (b) {
            b->fixedIndex_ = static_cast<int>(w);
            fixedList_[w++] = b;
        }
    fixedList_.resize(w);
}

void Engine::ResumeWaiters() {
    for (auto& w : nextFrameScratch_) Resume(w.id, w.h);
    nextFrameScratch_.clear();

    // A wait of zero seconds made during this pass waits for the next frame, not a loop here.
    const uint64_t timerCutoff = timerSeq_;
    // The small slack lets a timer due on this very frame fire despite rounding.
    while (!timers_.empty() && timers_.front().due <= time_.time + 1e-5 && timers_.front().seq < timerCutoff) {
        // pop_heap moves the earliest timer to the back. It is removed before Resume, because the
        // sequence may add timers and reorder the heap.
        std::pop_heap(timers_.begin(), timers_.end(), [](auto& a, auto& b) { return TimerLater(a, b); });
        Timer t = timers_.back();
        timers_.pop_back();
        Resume(t.id, t.h);
    }

    if (!conditions_.empty()) {
        // Conditions not yet met go back into conditions_, next to new ones from sequences resumed
        // here. All of them are polled next frame.
        conditionsScratch_.swap(conditions_);
        for (auto& c : conditionsScratch_) {
            // An id no longer valid is dropped before its awaiter is touched.
            if (!Valid(c.id)) continue;
            if (c.poll(c.awaiter))
                Resume(c.id, c.h);
            else
                conditions_.push_back(c);
        }
        conditionsScratch_.clear();
    }
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    const uint64_t cutoff = invokeSeq_;  // calls scheduled by these calls run next frame at the earliest
    for (;;) {
        // Calls from before the cutoff sort first, then by due time, then by order of scheduling.
        // If the first one isn't due, no other older call is, and the loop ends.
        auto it = std::min_element(invokes_.begin(), invokes_.end(), [cutoff](auto& a, auto& b) {
            bool aReady = a.seq < cutoff, bReady = b.seq < cutoff;
            if (aReady != bReady) return aReady;
            if (a.due != b.due) return a.due < b.due;
            return a.seq < b.seq;
        });
        if (it == invokes_.end() || it->seq >= cutoff || it->due > time_.time + 1e-5) break;
        // Taken out before it is called, because the function may schedule or cancel calls and so
        // change invokes_.
        InvokeEntry e = std::move(*it);
        invokes_.erase(it);
        if (!e.cancelled && e.target) e.fn();
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // The worker uses the preparer and the scene's asset names, so it is waited for before
    // anything is torn down.
    if (async_ && async_->worker.joinable()) async_->worker.join();
    if (active_) {
        // Both scenes are switched off before either is destroyed, so OnDisable hooks can still
        // reach objects elsewhere. The root list is copied because hooks may change it.
        for (GameObject* r : std::vector<GameObject*>(active_->roots_)) DeactivateTree(r);
    }
    for (GameObject* r : std::vector<GameObject*>(persistent_->roots_)) DeactivateTree(r);
    if (active_) UnloadScene(active_.get());
    UnloadScene(persistent_.get());
    for (auto& l : asyncQueue_)
        if (l->worker.joinable()) l->worker.join();
    // Empties a staging scene that never became active. The loop below then destroys whatever is
    // left, such as objects that OnDestroy hooks created.
    if (async_ && async_->staging) UnloadScene(async_->staging.get());
    while (!objects_.empty()) DestroyNow(objects_.back().get());
    // From here on Step and a second Shutdown do nothing, so the destructor may follow an explicit
    // call.
    shutDown_ = true;
    if (prefs_) prefs_->Commit();
}

// ---------------------------------------------------------------- memory

std::shared_ptr<AsyncOperation> Engine::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    // Only queued. The hooks run when scene requests are next applied, and the progress goes from
    // 0 straight to 1.
    pendingUnloads_.push_back(op);
    return op;
}

int Engine::AddUnusedAssetHook(std::function<void()> hook) {
    // nextHook_ also numbers the collect hooks, so an id stands for one hook across both lists.
    unusedHooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void Engine::GarbageCollect() {
    // Runs the hooks at once, unlike UnloadUnusedAssets.
    for (auto& [id, hook] : collectHooks_) hook();
}

int Engine::AddCollectHook(std::function<void()> hook) {
    collectHooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

}  // namespace ws
