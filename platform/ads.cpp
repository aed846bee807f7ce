#include "platform/ads.hpp"

#include <utility>

namespace rt {

// By index: a subscriber may subscribe another, which then hears the next event.
void RewardedAd::RaiseUserEarnedReward(const AdReward& reward) {
  for (std::size_t i = 0; i < earned_.size(); ++i) earned_[i](*this, reward);
}

void RewardedAd::RaiseAdClosed() {
  for (std::size_t i = 0; i < closed_.size(); ++i) closed_[i](*this);
}

// ---- Scripted primary network ----

void ScriptedPrimaryAds::Initialize(const std::string& appId) {
  initialized_ = true;
  appId_ = appId;
}

std::shared_ptr<RewardedAd> ScriptedPrimaryAds::CreateRewardedAd(const std::string& adUnitId) {
  ads_.push_back(std::make_shared<ScriptedRewardedAd>(shared_, adUnitId));
  return ads_.back();
}

void ScriptedPrimaryAds::Poll() {
  // By index: an event raised here may create another ad.
  for (std::size_t i = 0; i < ads_.size(); ++i) ads_[i]->Tick();
}

bool ScriptedPrimaryAds::showing() const {
  for (const auto& ad : ads_)
    if (ad->showing()) return true;
  return false;
}

void ScriptedRewardedAd::LoadAd(const AdRequest&) {
  ++network_->loadRequests;
  if (loaded_ || loading()) return;
  loadFramesLeft_ = network_->config.loadFrames > 0 ? network_->config.loadFrames : 0;
  if (loadFramesLeft_ == 0) FinishLoad();
}

void ScriptedRewardedAd::FinishLoad() {
  loadFramesLeft_ = -1;
  // A network with no video to give answers no fill, which nobody hears of.
  loaded_ = network_->config.primary;
}

void ScriptedRewardedAd::Show() {
  if (!loaded_ || showing()) return;
  loaded_ = false;  // this video is used up
  ++network_->shows;
  showFramesLeft_ = network_->config.showFrames > 0 ? network_->config.showFrames : 0;
  if (showFramesLeft_ == 0) EndShow();
}

void ScriptedRewardedAd::EndShow() {
  showFramesLeft_ = -1;
  switch (network_->config.result) {
    case AdShowResult::Finished:
      RaiseUserEarnedReward(AdReward{"reward", 1.0});
      RaiseAdClosed();
      break;
    case AdShowResult::Skipped:
      RaiseAdClosed();
      break;
    case AdShowResult::Failed:
      // The video never played: nothing opened, so nothing closes.
      break;
  }
}

void ScriptedRewardedAd::Tick() {
  if (loadFramesLeft_ > 0 && --loadFramesLeft_ == 0) FinishLoad();
  if (showFramesLeft_ > 0 && --showFramesLeft_ == 0) EndShow();
}

// ---- Scripted fallback network ----

bool ScriptedFallbackAds::IsReady(const std::string&) const { return config_.fallback && !showing(); }

void ScriptedFallbackAds::Show(const std::string& placement, ResultCallback onResult) {
  if (!IsReady(placement)) {
    if (onResult) onResult(AdShowResult::Failed);
    return;
  }
  ++shows_;
  lastPlacement_ = placement;
  // A callback-less show still runs its course, so the network is busy meanwhile.
  pending_ = onResult ? std::move(onResult) : ResultCallback([](AdShowResult) {});
  showFramesLeft_ = config_.showFrames > 0 ? config_.showFrames : 0;
  if (showFramesLeft_ == 0) Poll();
}

void ScriptedFallbackAds::Poll() {
  if (!pending_) return;
  if (showFramesLeft_ > 0 && --showFramesLeft_ > 0) return;
  showFramesLeft_ = -1;
  ResultCallback done = std::move(pending_);
  pending_ = nullptr;  // ready again before the callback, which may show the next video
  done(config_.result);
}

// ---- The scene's pair ----

AdNetworks::AdNetworks() { UseScripted(ScriptedAdsConfig{}); }

AdNetworks::~AdNetworks() = default;

void AdNetworks::Install(std::unique_ptr<PrimaryAdNetwork> primary, std::unique_ptr<FallbackAdNetwork> fallback) {
  primary_ = std::move(primary);
  fallback_ = std::move(fallback);
}

void AdNetworks::UseScripted(const ScriptedAdsConfig& config) {
  Install(std::make_unique<ScriptedPrimaryAds>(config), std::make_unique<ScriptedFallbackAds>(config));
}

void AdNetworks::Poll() {
  primary_->Poll();
  fallback_->Poll();
}

}  // namespace rt
