#include "content/DesktopAds.hpp"

#include "content/AdVideo_Screen.hpp"

namespace content {

void DesktopRewardedAd::LoadAd(const rt::AdRequest&) {
  if (loadedAt_ >= 0.0) return;  // loading, or loaded: the video on its way stays
  loadedAt_ = scene_.time().time + kAdLoadSeconds;
}

bool DesktopRewardedAd::IsLoaded() const { return loadedAt_ >= 0.0 && scene_.time().time >= loadedAt_; }

void DesktopRewardedAd::Show() {
  if (!IsLoaded()) return;
  const double loadedAt = loadedAt_;
  loadedAt_ = -1.0;  // this video is used up
  std::weak_ptr<DesktopRewardedAd> self = weak_from_this();
  const bool playing = screen_.Video_Play([self](bool watched) {
    const auto ad = self.lock();
    if (!ad) return;
    if (watched) ad->RaiseUserEarnedReward(rt::AdReward{"reward", 1.0});
    ad->RaiseAdClosed();
  });
  if (!playing) loadedAt_ = loadedAt;  // the screen is busy with another video: keep this one
}

std::shared_ptr<rt::RewardedAd> DesktopPrimaryAds::CreateRewardedAd(const std::string& adUnitId) {
  return std::make_shared<DesktopRewardedAd>(scene_, screen_, adUnitId);
}

// Both networks play the one screen: either sees it playing, whichever started it.
bool DesktopPrimaryAds::showing() const { return screen_.Video_Playing(); }
bool DesktopFallbackAds::showing() const { return screen_.Video_Playing(); }

bool DesktopFallbackAds::IsReady(const std::string&) const {
  return !screen_.Video_Playing() && scene_.time().time >= readyAt_;
}

void DesktopFallbackAds::Show(const std::string& placement, ResultCallback onResult) {
  if (!IsReady(placement)) {
    if (onResult) onResult(rt::AdShowResult::Failed);
    return;
  }
  const bool playing = screen_.Video_Play([this, onResult](bool watched) {
    readyAt_ = scene_.time().time + kAdLoadSeconds;  // the next video takes its moment
    if (onResult) onResult(watched ? rt::AdShowResult::Finished : rt::AdShowResult::Skipped);
  });
  if (!playing && onResult) onResult(rt::AdShowResult::Failed);
}

}  // namespace content
