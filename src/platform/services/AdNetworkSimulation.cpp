/*
 * Plays three ad networks inside the game. A load takes the next answer of its network's script at
 * once and waits out the latency in a timer of one shared host; the timer then marks the ad ready
 * and raises the event. Full-screen ads of the three networks share one screen, so one shows at a
 * time; it counts its own seconds and posts its reward and closing callbacks to the host. AdMob
 * objects are held weakly by their timers, while the AppLovin and Vireo simulations are held by
 * plain pointer and must outlive theirs.
 */
#include "platform/services/AdNetworkSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws {

// Splits at commas and trims spaces, so " fail , fill" gives Fail then Fill. An empty word, as in
// "fill,,fail", matches none of the three and rejects the whole text.
std::optional<AdFillScript> AdFillScript::Parse(std::string_view text) {
    AdFillScript script;
    // A new script already holds one Fill; without this, "fail" would parse as Fill then Fail.
    script.steps.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view word = text.substr(0, comma);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word == "fill") script.steps.push_back(AdFill::Fill);
        else if (word == "fail") script.steps.push_back(AdFill::Fail);
        else if (word == "timeout") script.steps.push_back(AdFill::Timeout);
        else return std::nullopt;
        if (script.steps.size() > kMaxSteps) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) return std::nullopt;  // a trailing comma
    }
    if (script.steps.empty()) return std::nullopt;
    return script;
}

namespace {

// Needs at least one step, since the remainder divides by their number; the default script and
// Parse both see to that. With "fail,fill", cursors 0, 1 and 2 give Fail, Fill, Fail.
AdFill NextOf(const AdFillScript& script, size_t* cursor) { return script.steps[(*cursor)++ % script.steps.size()]; }

Ref<AdSimulationHost> g_host;
Ref<FullScreenAd> g_showing;

// When Get yields no host the callback is dropped, and the event it would have raised does not
// come.
void Post(float seconds, std::function<void()> fn) {
    if (AdSimulationHost* host = AdSimulationHost::Get()) host->After(seconds, std::move(fn));
}

// Callers passing a literal or a temporary name the argument type themselves, because deducing it
// from both the handler and the argument would give two different types.
template <class... A>
void Raise(const std::function<void(A...)>& handler, A... args) {
    if (!handler) return;
    auto copy = handler;  // a handler may replace itself
    copy(args...);
}

RectTransform* UiNode(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* rt = GameObject::CreateWith<RectTransform>(name, parent)->GetTransform<RectTransform>();
    rt->Place(pos, size);
    return rt;
}

Image* UiPicture(const char* name, Transform* parent, const char* asset, Vec2 pos, Vec2 size, bool catches) {
    auto* img = UiNode(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    if (asset) img->sprite = Sprite::FromAsset(asset);
    img->raycastTarget = catches;
    return img;
}

Text* UiLabel(const char* name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize) {
    auto* t = UiNode(name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->color = Color{0x4A / 255.0f, 0x2C / 255.0f, 0x4F / 255.0f, 1};
    t->raycastTarget = false;
    return t;
}

// The canvas outlives scene changes, so its user has to destroy it: Close does so for an ad,
// SimBanner for a strip.
RectTransform* OverlayCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* rt = go->GetTransform<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1080, 1920});
    return rt;
}

}  // namespace

// ---------------------------------------------------------------- host

AdSimulationHost* AdSimulationHost::Get() {
    if (g_host) return g_host.get();
    if (!Engine::HasCurrent()) return nullptr;
    GameObject* go = GameObject::Create("AdNetworks");
    GameObject::DontDestroyOnLoad(go);
    g_host = go->AddComponent<AdSimulationHost>();
    return g_host.get();
}

void AdSimulationHost::After(float seconds, std::function<void()> fn) {
    // A negative delay counts as zero. The running number settles ties between timers due at the
    // same time.
    timers_.push_back({Time::timeAsDouble() + std::max(0.0f, seconds), seq_++, std::move(fn)});
}

// Due timers are moved out before the first one runs, because a callback may call After, and
// growing timers_ during the walk would invalidate the iterator.
void AdSimulationHost::Update() {
    const double now = Time::timeAsDouble();
    // Due ones in the order they were asked for; new ones made meanwhile wait for the next frame.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Due time comes first: if one long frame passes both a 1 s timer and a 0.2 s one asked for
    // just after it, the 0.2 s one runs first. std::sort may reorder equals, hence the second key.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& t : due) t.fn();
}

// ---------------------------------------------------------------- full-screen ad

FullScreenAd* FullScreenAd::Showing() { return g_showing.get(); }

// Also null without an engine. Callers mark their ad as used only on a non-null result, so a
// refused show leaves it ready.
FullScreenAd* FullScreenAd::Show(Setup setup) {
    if (g_showing || !Engine::HasCurrent()) return nullptr;
    RectTransform* canvas = OverlayCanvas("AdScreen", kSortingOrder);
    auto* ad = canvas->gameObject()->AddComponent<FullScreenAd>();
    ad->setup_ = std::move(setup);
    ad->Build();
    // Game sound rests while the ad plays.
    ad->pausedBefore_ = AudioListener::paused();
    AudioListener::SetPause(true);
    g_showing = ad;
    Log::Info(ad->setup_.network + " (simulated): showing a " +
              (ad->setup_.kind == FullScreenKind::Rewarded ? "rewarded video" : "interstitial"));
    return ad;
}

void FullScreenAd::Build() {
    Transform* root = transform();
    Image* shade = UiPicture("Shade", root, nullptr, {0, 0}, {1080, 1920}, true);
    shade->color = Color{0.1f, 0.07f, 0.12f, 1};
    const bool rewarded = setup_.kind == FullScreenKind::Rewarded;
    UiPicture("Creative", root, rewarded ? "art/ads/rewarded.png" : "art/ads/interstitial.png", {0, 0}, {1080, 1920}, true);
    UiLabel("Network", root, setup_.network, {0, -130}, {760, 110}, 80);
    UiLabel("TestAd", root, rewarded ? "Test video" : "Test ad", {0, -240}, {760, 70}, 44);

    // The countdown of a rewarded video takes the right-hand corner, so the cross moves to the
    // left.
    const Vec2 crossAt = rewarded ? Vec2{-420, 720} : Vec2{420, 720};
    Image* cross = UiPicture("Close", root, "art/ads/interstitial_close.png", crossAt,
                             {AdSimulationConfig::kCloseSize, AdSimulationConfig::kCloseSize}, true);
    close_ = cross->gameObject()->AddComponent<Button>();
    close_->targetGraphic = cross;
    close_->Bind("FullScreenAd.Close", [this] { Close(); });
    cross->gameObject()->SetActive(false);

    if (rewarded) {
        RectTransform* ring = UiNode("Countdown", root, {420, 720}, {200, 200});
        UiPicture("Track", ring, "art/ads/countdown_track.png", {0, 0}, {200, 200}, false);
        ring_ = UiPicture("Fill", ring, "art/ads/countdown_fill.png", {0, 0}, {200, 200}, false);
        ring_->type = Image::Type::Filled;
        ring_->fillMethod = Image::FillMethod::Radial360;
        ring_->fillOrigin = 2;
        ring_->fillAmount = 1;
        seconds_ = UiLabel("Seconds", ring, std::to_string(static_cast<int>(std::ceil(setup_.seconds))), {0, 0}, {160, 120}, 64);
    }
}

// Does not depend on the ad's length: a 10 second rewarded video can be closed from 5 seconds on,
// losing the reward.
bool FullScreenAd::closable() const { return elapsed_ >= AdSimulationConfig::kCloseAfterSeconds; }

void FullScreenAd::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (closable() && !close_->gameObject()->activeSelf()) close_->gameObject()->SetActive(true);
    // Build makes the ring and the seconds label for rewarded videos only; for an interstitial
    // both are null below.
    if (setup_.kind != FullScreenKind::Rewarded) return;
    // With 3.4 of 10 seconds gone, 6.6 are left: the ring fills to 0.66 and the label, rounded up,
    // reads 7. Rounding up keeps 0 from showing before the end.
    const float left = std::max(0.0f, setup_.seconds - elapsed_);
    ring_->fillAmount = setup_.seconds > 0 ? left / setup_.seconds : 0;
    seconds_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (!rewarded_ && watchedToEnd()) {
        rewarded_ = true;
        ring_->gameObject()->transform()->parent()->gameObject()->SetActive(false);
        // Post gets its own copy of the callback, so the reward still arrives if the ad is
        // destroyed first.
        if (setup_.onReward) Post(0, setup_.onReward);
    }
}

// Further presses are ignored once closed_ is set. elapsed_ grows only in Update, which posts the
// reward in the same call, so a video that counts as watched here has its reward queued ahead of
// onClosed.
void FullScreenAd::Close() {
    if (closed_ || !closable()) return;
    closed_ = true;
    AudioListener::SetPause(pausedBefore_);
    const bool watched = watchedToEnd();
    Log::Info(setup_.network + " (simulated): closed " + (watched ? "after the end" : "before the end"));
    if (auto done = setup_.onClosed) Post(0, [done, watched] { done(watched); });
    // Cleared at once, so that onClosed, which runs later from the host, can already open another
    // ad.
    g_showing.reset();
    GameObject::Destroy(gameObject());
}

// ---------------------------------------------------------------- banner

AdBannerStrip* AdBannerStrip::Make(const std::string& network, admob::AdSize size, admob::AdPosition position) {
    if (!Engine::HasCurrent()) return nullptr;
    RectTransform* canvas = OverlayCanvas("AdBanner", kSortingOrder);
    using P = admob::AdPosition;
    const bool smart = size == admob::AdSize::SmartBanner;
    const Vec2 art = smart ? Vec2{1080, 170} : Vec2{860, 135};
    float y = art.y * 0.5f;  // bottom
    if (position == P::Top || position == P::TopLeft || position == P::TopRight) y = 1920 - art.y * 0.5f;
    if (position == P::Center) y = 960;
    float x = 540;
    if (!smart && (position == P::TopLeft || position == P::BottomLeft)) x = art.x * 0.5f;
    if (!smart && (position == P::TopRight || position == P::BottomRight)) x = 1080 - art.x * 0.5f;
    // x and y are the strip's centre measured from the canvas corner; taking off half of 1080 and
    // 1920 makes them offsets from the middle. A small TopRight banner has x = 1080 - 430 = 650
    // and y = 1920 - 67.5 = 1852.5, giving {110, 892.5}.
    RectTransform* strip = UiNode("Strip", canvas, {x - 540, y - 960}, art);
    UiPicture("Picture", strip, "art/ads/banner.png", {0, 0}, art, false);
    UiLabel("Network", strip, network + " test banner", {0, 0}, {art.x * 0.6f, art.y * 0.5f}, smart ? 40 : 32);
    // The component sits on the canvas object, so destroying its gameObject removes the canvas and
    // not just the strip.
    return canvas->gameObject()->AddComponent<AdBannerStrip>();
}

// ---------------------------------------------------------------- AdMob

namespace {

const char* kAdMob = "AdMob";

// Both AdMob full-screen formats load alike: answered after the latency; a load overtaken by a
// newer one, or timed out, is never answered.
template <class Ad>
void SimulateLoad(std::weak_ptr<Ad> self, uint64_t& loadCounter, SimulatedAdMob& sdk, const admob::AdRequest& request) {
    const bool childDirected = request.tagForChildDirectedTreatment;
    // The script moves on when the load is asked for, so a load that is later overtaken has still
    // used up its step.
    const AdFill fill = sdk.Answer(request);
    const uint64_t load = ++loadCounter;
    Post(sdk.config().latencySeconds, [self, load, fill, childDirected] {
        auto s = self.lock();
        // With two loads inside one latency, load_ is already 2 when the first timer arrives with
        // 1, so that timer stops here and the second one answers.
        if (!s || s->load_ != load || fill == AdFill::Timeout) return;
        if (fill == AdFill::Fill) {
            s->loaded_ = true;
            Raise(s->OnAdLoaded);
        } else {
            // loaded_ is left alone, so an ad from an earlier load can still be shown after a
            // failure.
            Raise<const std::string&>(s->OnAdFailedToLoad, childDirected ? "No fill" : "Request not marked child-directed");
        }
    });
}

// Has to be owned by a shared_ptr, as CreateInterstitial does, because weak_from_this gives the
// timers their handle; once the object is dropped they raise nothing. The SDK is a plain pointer
// and must live longer.
class SimInterstitial : public admob::InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(SimulatedAdMob* sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
    void LoadAd(const admob::AdRequest& request) override {
        SimulateLoad(weak_from_this(), load_, *sdk_, request);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || FullScreenAd::Showing()) return;
        std::weak_ptr<SimInterstitial> self = weak_from_this();
        FullScreenAd::Setup setup;
        setup.network = kAdMob;
        setup.seconds = sdk_->config().adSeconds;
        setup.onClosed = [self](bool) {
            if (auto s = self.lock()) Raise(s->OnAdClosed);
        };
        if (!FullScreenAd::Show(std::move(setup))) return;
        loaded_ = false;
        Post(0, [self] {
            if (auto s = self.lock()) Raise(s->OnAdOpening);
        });
    }

private:
    template <class Ad>
    friend void SimulateLoad(std::weak_ptr<Ad>, uint64_t&, SimulatedAdMob&, const admob::AdRequest&);
    SimulatedAdMob* sdk_;
    std::string unit_;
    bool loaded_ = false;
    uint64_t load_ = 0;
};

// Follows the interstitial, with a reward added. Closing early raises OnAdClosed alone; after a
// full watch OnAdRewarded comes before it.
class SimRewarded : public admob::RewardBasedVideoAd, public std::enable_shared_from_this<SimRewarded> {
public:
    explicit SimRewarded(SimulatedAdMob* sdk) : sdk_(sdk) {}
    void LoadAd(const admob::AdRequest& request, const std::string&) override {
        SimulateLoad(weak_from_this(), load_, *sdk_, request);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || FullScreenAd::Showing()) return;
        std::weak_ptr<SimRewarded> self = weak_from_this();
        FullScreenAd::Setup setup;
        setup.network = kAdMob;
        setup.kind = FullScreenKind::Rewarded;
        setup.seconds = sdk_->config().adSeconds;
        setup.onReward = [self] {
            if (auto s = self.lock()) Raise<const admob::Reward&>(s->OnAdRewarded, admob::Reward{"coins", 1});
        };
        setup.onClosed = [self](bool) {
            if (auto s = self.lock()) Raise(s->OnAdClosed);
        };
        if (!FullScreenAd::Show(std::move(setup))) return;
        loaded_ = false;
        Post(0, [self] {
            if (auto s = self.lock()) {
                Raise(s->OnAdOpening);
                Raise(s->OnAdStarted);
            }
        });
    }

private:
    template <class Ad>
    friend void SimulateLoad(std::weak_ptr<Ad>, uint64_t&, SimulatedAdMob&, const admob::AdRequest&);
    SimulatedAdMob* sdk_;
    bool loaded_ = false;
    uint64_t load_ = 0;
};

// The strip is on screen while the banner is loaded, shown and not destroyed, and Refresh applies
// that after a change. shown_ starts true, so the first fill appears without a call to Show.
class SimBanner : public admob::BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(SimulatedAdMob* sdk, admob::AdSize size, admob::AdPosition position)
        : sdk_(sdk), size_(size), position_(position) {}
    ~SimBanner() override {
        if (strip_) GameObject::Destroy(strip_->gameObject());
    }
    void LoadAd(const admob::AdRequest& request) override {
        if (destroyed_) return;
        const bool childDirected = request.tagForChildDirectedTreatment;
        const AdFill fill = sdk_->Answer(request);
        std::weak_ptr<SimBanner> self = weak_from_this();
        Post(sdk_->config().latencySeconds, [self, fill, childDirected] {
            auto s = self.lock();
            if (!s || s->destroyed_ || fill == AdFill::Timeout) return;
            if (fill == AdFill::Fill) {
                s->loaded_ = true;
                s->Refresh();
                Raise(s->OnAdLoaded);
            } else {
                Raise<const std::string&>(s->OnAdFailedToLoad,
                                          childDirected ? "No fill" : "Request not marked child-directed");
            }
        });
    }
    void Show() override {
        shown_ = true;
        Refresh();
    }
    void Hide() override {
        shown_ = false;
        Refresh();
    }
    void Destroy() override {
        // Not undone anywhere, so later loads and shows do nothing and a waiting load ends
        // silently. Clearing strip_ below keeps the destructor from destroying the object again.
        destroyed_ = true;
        if (strip_) GameObject::Destroy(strip_->gameObject());
        strip_.reset();
    }

private:
    void Refresh() {
        if (destroyed_ || !loaded_) return;
        // Made once the banner is both loaded and shown, then kept and switched on and off. A fill
        // that arrives while hidden makes nothing until Show.
        if (!strip_ && shown_) strip_ = AdBannerStrip::Make(kAdMob, size_, position_);
        if (strip_) strip_->gameObject()->SetActive(shown_);
    }
    SimulatedAdMob* sdk_;
    admob::AdSize size_;
    admob::AdPosition position_;
    bool loaded_ = false, shown_ = true, destroyed_ = false;
    Ref<AdBannerStrip> strip_;
};

}  // namespace

SimulatedAdMob::SimulatedAdMob(AdSimulationConfig config) : config_(std::move(config)) {}

// A refusal counts in `requests` but does not move the cursor, which all formats share. With
// "fail,fill", a marked, an unmarked and another marked request get Fail, a refusal, then Fill.
AdFill SimulatedAdMob::Answer(const admob::AdRequest& request) {
    ++requests;
    if (!request.tagForChildDirectedTreatment) {
        Log::Error("AdMob (simulated): a request not marked child-directed is refused");
        return AdFill::Fail;
    }
    ++childDirectedRequests;
    return NextOf(config_.admob, &cursor_);
}

std::shared_ptr<admob::InterstitialAd> SimulatedAdMob::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<SimInterstitial>(this, adUnitId);
}

// Made on the first call and then shared, so handlers and a loaded ad carry over between callers.
std::shared_ptr<admob::RewardBasedVideoAd> SimulatedAdMob::RewardBasedVideoInstance() {
    if (!rewarded_) rewarded_ = std::make_shared<SimRewarded>(this);
    return rewarded_;
}

std::shared_ptr<admob::BannerView> SimulatedAdMob::CreateBanner(const std::string&, admob::AdSize size,
                                                                admob::AdPosition position) {
    return std::make_shared<SimBanner>(this, size, position);
}

// ---------------------------------------------------------------- AppLovin

SimulatedAppLovin::SimulatedAppLovin(AdSimulationConfig config) : config_(std::move(config)) {}

// Both formats draw on one cursor: with "fail,fill", an interstitial load followed by a rewarded
// one gets Fail, then Fill.
AdFill SimulatedAppLovin::NextFill() { return NextOf(config_.applovin, &cursor_); }

// For events caused directly by a game call. Code that already runs in a host timer calls Deliver
// itself, without waiting another frame.
void SimulatedAppLovin::Send(std::string ev) {
    Post(0, [this, ev = std::move(ev)] { Deliver(ev); });
}

void SimulatedAppLovin::PreloadInterstitial() {
    const AdFill fill = NextFill();
    const uint64_t load = ++interLoad_;
    Post(config_.latencySeconds, [this, load, fill] {
        if (interLoad_ != load || fill == AdFill::Timeout) return;
        // Unlike the AdMob simulation, a failure here also withdraws an ad that was ready; a
        // timeout changes nothing.
        interReady_ = fill == AdFill::Fill;
        Deliver(interReady_ ? "LOADEDINTER" : "LOADINTERFAILED");
    });
}

void SimulatedAppLovin::ShowInterstitial() {
    if (!interReady_ || FullScreenAd::Showing()) return;
    FullScreenAd::Setup setup;
    setup.network = "AppLovin";
    setup.seconds = config_.adSeconds;
    setup.onClosed = [this](bool) { Deliver("HIDDENINTER"); };
    Send("DISPLAYEDINTER");
    if (FullScreenAd::Show(std::move(setup))) interReady_ = false;
}

void SimulatedAppLovin::LoadRewardedInterstitial() {
    const AdFill fill = NextFill();
    const uint64_t load = ++rewardedLoad_;
    Post(config_.latencySeconds, [this, load, fill] {
        if (rewardedLoad_ != load || fill == AdFill::Timeout) return;
        rewardedReady_ = fill == AdFill::Fill;
        Deliver(rewardedReady_ ? "LOADEDREWARDED" : "LOADFAILED");
    });
}

// Events come as DISPLAYEDREWARDED and VIDEOBEGAN, then REWARDAPPROVEDINFO and HIDDENREWARDED
// after a full watch, or VIDEOSTOPPED and HIDDENREWARDED after an early close.
void SimulatedAppLovin::ShowRewardedInterstitial() {
    if (!rewardedReady_ || FullScreenAd::Showing()) return;
    FullScreenAd::Setup setup;
    setup.network = "AppLovin";
    setup.kind = FullScreenKind::Rewarded;
    setup.seconds = config_.adSeconds;
    setup.onReward = [this] { Deliver("REWARDAPPROVEDINFO|1|coins"); };
    setup.onClosed = [this](bool watched) {
        if (!watched) Deliver("VIDEOSTOPPED");
        Deliver("HIDDENREWARDED");
    };
    Send("DISPLAYEDREWARDED");
    Send("VIDEOBEGAN");
    if (FullScreenAd::Show(std::move(setup))) rewardedReady_ = false;
}

// ---------------------------------------------------------------- Vireo

SimulatedVireo::SimulatedVireo(AdSimulationConfig config) : config_(std::move(config)) {}

// An empty id leaves the network off, and a later call with an id can still start it. Once
// started, further calls do nothing.
void SimulatedVireo::Initialize(const std::string& gameId, bool) {
    if (initialized_) return;
    initialized_ = !gameId.empty();
    if (!initialized_) {
        Log::Warning("Vireo (simulated): no game id, nothing will load");
        return;
    }
    Load({});
    Load(vireo::kRewardedPlacement);
}

void SimulatedVireo::Load(const std::string& placement) {
    Placement& p = At(placement);
    const AdFill fill = NextOf(config_.vireo, &cursor_);
    const uint64_t load = ++p.load;
    Post(config_.latencySeconds, [this, placement, load, fill] {
        Placement& q = At(placement);
        // A timeout ends here, with neither an answer nor a retry.
        if (q.load != load || fill == AdFill::Timeout) return;
        if (fill == AdFill::Fill) {
            q.ready = true;
        } else {
            // At the default latency of 1 second, a failed load is repeated about 6 seconds after
            // it began and answered at about 7.
            Post(kRetrySeconds, [this, placement, load] {
                // A load begun meanwhile has raised the number, and this retry then gives way
                // instead of starting another.
                if (At(placement).load == load) Load(placement);
            });
        }
    });
}

// Any name but the rewarded one shares the default placement's state.
bool SimulatedVireo::IsReady(const std::string& placement) { return initialized_ && At(placement).ready; }

void SimulatedVireo::Show(const std::string& placement, vireo::ShowOptions options) {
    auto result = options.resultCallback;
    Placement& p = At(placement);
    FullScreenAd::Setup setup;
    setup.network = "Vireo";
    setup.kind = placement == vireo::kRewardedPlacement ? FullScreenKind::Rewarded : FullScreenKind::Interstitial;
    setup.seconds = config_.adSeconds;
    // The result goes out before the next load starts, so the callback finds the placement not
    // ready yet. Closing a 10 second ad at 7 gives Skipped.
    setup.onClosed = [this, placement, result](bool watched) {
        if (result) result(watched ? vireo::ShowResult::Finished : vireo::ShowResult::Skipped);
        Load(placement);
    };
    // A network not started, an ad not ready and another ad on screen all end as Failed, reported
    // from the host and not inside this call.
    if (!IsReady(placement) || !FullScreenAd::Show(std::move(setup))) {
        if (result) Post(0, [result] { result(vireo::ShowResult::Failed); });
        return;
    }
    p.ready = false;
}

const char* vireo::ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "?";
}

}  // namespace ws
