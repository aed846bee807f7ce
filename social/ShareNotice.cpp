/*
 * Shows a text for a few seconds: Show starts a countdown, and Update runs it down and hides the
 * object.
 */
#include "social/ShareNotice.hpp"

#include "platform/game_object.hpp"
#include "platform/scene.hpp"
#include "platform/widgets.hpp"

void ShareNotice::Show(std::string text) {
  if (NoticeText) NoticeText->text = std::move(text);
  // Set afresh by each call, so a notice replaced after 3 seconds gets a full 4 more.
  leftTime = kShownSeconds;
  gameObject().SetActive(true);
  if (auto* pop = gameObject().GetComponentInChildren<rt::Animation>()) pop->Play();
}

void ShareNotice::Close() { gameObject().SetActive(false); }
bool ShareNotice::ActiveStateGet() const { return gameObject().activeSelf(); }

void ShareNotice::Update() {
  leftTime -= scene().time().smoothDeltaTime;
  if (leftTime < 0.0f) Close();
}
