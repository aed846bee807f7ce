#pragma once
// The two rewarded-video advertising networks the game can play through.
//
// The primary network hands out rewarded-ad objects: each is loaded with a request, tells
// whether it is loaded, is shown, and reports through two events that the player earned
// the reward and that the ad was closed. The fallback network shows a video for a named
// placement and reports how the show ended (failed, skipped, finished) to a callback given
// with the show.
//
// Every event and callback reaches the game on the main thread, inside a frame or between
// frames; none is ever called from another thread.
//
// The scene holds one of each (AdNetworks). Its default is the scripted pair below, which
// tests and headless runs set up; a window installs its own implementations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// How a video show ended.
enum class AdShowResult { Failed, Skipped, Finished };

// A load request of the primary network; the game builds one with no options and reuses it.
struct AdRequest {};

// What the primary network says was earned. The game ignores both values.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

// One rewarded ad of the primary network, created once and reused for every video.
class RewardedAd {
 public:
  using EarnedHandler = std::function<void(RewardedAd& sender, const AdReward& args)>;
  using ClosedHandler = std::function<void(RewardedAd& sender)>;

  explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  virtual ~RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  // Starts loading a video. Loading may take a while; a request while one is loading or
  // while a video is loaded changes nothing. Failures are not reported.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; nothing when none is loaded. A shown video is used up: the ad
  // must be loaded again for the next one.
  virtual void Show() = 0;

  void SubscribeUserEarnedReward(EarnedHandler h) { earned_.push_back(std::move(h)); }
  void SubscribeAdClosed(ClosedHandler h) { closed_.push_back(std::move(h)); }
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  // For implementations: raise the events to every subscriber.
  void RaiseUserEarnedReward(const AdReward& reward);
  void RaiseAdClosed();

 private:
  std::string adUnitId_;
  std::vector<EarnedHandler> earned_;
  std::vector<ClosedHandler> closed_;
};

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  // Starts the network with the game's application identifier.
  virtual void Initialize(const std::string& appId) = 0;
  // A rewarded ad for an ad unit; the network keeps serving it for the whole process.
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  // Once per frame, before the frame's updates: lets a network finish its work.
  virtual void Poll() {}
  // A video of this network is on the screen.
  virtual bool showing() const { return false; }
};

class FallbackAdNetwork {
 public:
  using ResultCallback = std::function<void(AdShowResult)>;
  virtual ~FallbackAdNetwork() = default;
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows the placement's video; `onResult` hears how it ended (failed at once when the
  // placement is not ready).
  virtual void Show(const std::string& placement, ResultCallback onResult) = 0;
  // Once per frame, before the frame's updates.
  virtual void Poll() {}
  // A video of this network is on the screen.
  virtual bool showing() const { return false; }
};

// ---- The scripted networks: tests and headless runs decide what they offer ----

// What the scripted networks offer and how their shows end.
struct ScriptedAdsConfig {
  bool primary = true;   // a load of the primary network ends with a video
  bool fallback = true;  // the fallback network's placements are ready
  AdShowResult result = AdShowResult::Finished;  // how every show ends
  // Frames (Poll calls) a primary load takes and a show of either network lasts; 0 ends it
  // inside the call itself.
  int loadFrames = 0;
  int showFrames = 0;
};

class ScriptedRewardedAd;

class ScriptedPrimaryAds : public PrimaryAdNetwork {
 public:
  // What the network and every ad it handed out share; the ads keep it, so an ad stays
  // sound when the scene's networks are replaced (it is then never polled again).
  struct Shared {
    ScriptedAdsConfig config;
    int loadRequests = 0, shows = 0;
  };

  explicit ScriptedPrimaryAds(const ScriptedAdsConfig& config) : shared_(std::make_shared<Shared>(Shared{config})) {}
  void Initialize(const std::string& appId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  void Poll() override;

  // What tests change between shows.
  ScriptedAdsConfig& config() { return shared_->config; }
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }
  int loadRequests() const { return shared_->loadRequests; }  // LoadAd calls, of every ad
  int shows() const { return shared_->shows; }                // Show calls that played a video
  bool showing() const override;
  // The ads handed out so far.
  const std::vector<std::shared_ptr<ScriptedRewardedAd>>& ads() const { return ads_; }

 private:
  std::shared_ptr<Shared> shared_;
  bool initialized_ = false;
  std::string appId_;
  std::vector<std::shared_ptr<ScriptedRewardedAd>> ads_;
};

class ScriptedRewardedAd : public RewardedAd {
 public:
  ScriptedRewardedAd(std::shared_ptr<ScriptedPrimaryAds::Shared> network, std::string adUnitId)
      : RewardedAd(std::move(adUnitId)), network_(std::move(network)) {}
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  bool loading() const { return loadFramesLeft_ >= 0; }
  bool showing() const { return showFramesLeft_ >= 0; }

 private:
  friend class ScriptedPrimaryAds;
  void Tick();
  void FinishLoad();
  void EndShow();

  std::shared_ptr<ScriptedPrimaryAds::Shared> network_;
  bool loaded_ = false;
  int loadFramesLeft_ = -1;  // -1: not loading
  int showFramesLeft_ = -1;  // -1: not showing
};

class ScriptedFallbackAds : public FallbackAdNetwork {
 public:
  explicit ScriptedFallbackAds(const ScriptedAdsConfig& config) : config_(config) {}
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ResultCallback onResult) override;
  void Poll() override;

  ScriptedAdsConfig& config() { return config_; }
  int shows() const { return shows_; }  // Show calls that played a video
  const std::string& lastPlacement() const { return lastPlacement_; }
  bool showing() const override { return static_cast<bool>(pending_); }

 private:
  ScriptedAdsConfig config_;
  int shows_ = 0;
  std::string lastPlacement_;
  ResultCallback pending_;  // the running show's callback
  int showFramesLeft_ = -1;
};

// The scene's pair of networks; scripted ones (both offering finished videos) until the
// app installs others.
class AdNetworks {
 public:
  AdNetworks();
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  PrimaryAdNetwork& primary() { return *primary_; }
  FallbackAdNetwork& fallback() { return *fallback_; }
  // Replaces both networks. Do it before the game's boot, which sets the primary one up.
  void Install(std::unique_ptr<PrimaryAdNetwork> primary, std::unique_ptr<FallbackAdNetwork> fallback);
  // Replaces both with scripted networks set up as `config` says.
  void UseScripted(const ScriptedAdsConfig& config);
  // The scripted networks, or nullptr when others are installed.
  ScriptedPrimaryAds* scriptedPrimary() { return dynamic_cast<ScriptedPrimaryAds*>(primary_.get()); }
  ScriptedFallbackAds* scriptedFallback() { return dynamic_cast<ScriptedFallbackAds*>(fallback_.get()); }
  // Once per frame (the scene's frame), before the updates.
  void Poll();
  // A video of either network covers the screen: the scene's world stands still meanwhile.
  bool videoShowing() const { return primary_->showing() || fallback_->showing(); }

 private:
  std::unique_ptr<PrimaryAdNetwork> primary_;
  std::unique_ptr<FallbackAdNetwork> fallback_;
};

}  // namespace rt
