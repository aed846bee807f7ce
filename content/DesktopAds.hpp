#pragma once
// The desktop's two rewarded-video networks, both playing the game's own video screen
// (AdVideo_Screen). Like a real network, a primary video takes a moment to load and the
// fallback network needs a moment before its placements are ready, after start-up and after
// each show. Closing a video early is "closed without a reward" (primary) or "skipped"
// (fallback); watching it to the end earns.
#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/scene.hpp"

class AdVideo_Screen;

namespace content {

inline constexpr double kAdLoadSeconds = 1.0;  // game seconds a load (or the fallback's warm-up) takes

class DesktopRewardedAd : public rt::RewardedAd, public std::enable_shared_from_this<DesktopRewardedAd> {
 public:
  DesktopRewardedAd(rt::Scene& scene, AdVideo_Screen& screen, std::string adUnitId)
      : rt::RewardedAd(std::move(adUnitId)), scene_(scene), screen_(screen) {}
  void LoadAd(const rt::AdRequest& request) override;
  bool IsLoaded() const override;
  void Show() override;

 private:
  rt::Scene& scene_;
  AdVideo_Screen& screen_;
  double loadedAt_ = -1.0;  // game time the requested video is there; below 0: none requested
};

class DesktopPrimaryAds : public rt::PrimaryAdNetwork {
 public:
  DesktopPrimaryAds(rt::Scene& scene, AdVideo_Screen& screen) : scene_(scene), screen_(screen) {}
  void Initialize(const std::string& appId) override { appId_ = appId; }
  std::shared_ptr<rt::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  bool showing() const override;

 private:
  rt::Scene& scene_;
  AdVideo_Screen& screen_;
  std::string appId_;
};

class DesktopFallbackAds : public rt::FallbackAdNetwork {
 public:
  DesktopFallbackAds(rt::Scene& scene, AdVideo_Screen& screen)
      : scene_(scene), screen_(screen), readyAt_(scene.time().time + kAdLoadSeconds) {}
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ResultCallback onResult) override;
  bool showing() const override;

 private:
  rt::Scene& scene_;
  AdVideo_Screen& screen_;
  double readyAt_;  // game time the next video is there
};

}  // namespace content
