/*
 * Feeds journal events to the scene's input as their frames come up. BeforeFrame expects rising
 * frame numbers: next_ walks the frame-sorted events once and doesn't go back. A drag is pressed
 * when its event comes up and is then kept in drags_, where later calls move it and finally
 * release it.
 */
#include "app/journal_player.hpp"

#include <algorithm>
#include <cstdio>

#include "app/interface_query.hpp"
#include "platform/scene.hpp"

JournalPlayer::JournalPlayer(std::vector<JournalEvent> events, std::string fileName)
    : events_(std::move(events)), fileName_(std::move(fileName)) {}

bool JournalPlayer::Check(const rt::Scene& scene, std::string& error) const {
  for (const JournalEvent& e : events_) {
    const bool click = e.kind == JournalEvent::Kind::Click;
    if (!click && e.kind != JournalEvent::Kind::Drag) continue;
    if (SceneHasWidgetNamed(scene, e.name, click)) continue;
    error = fileName_ + ":" + std::to_string(e.line) + ": the scene has no " + (click ? "button" : "widget") +
            " named " + QuotedForMessage(e.name);
    return false;
  }
  return true;
}

long long JournalPlayer::lastFrame() const {
  long long last = 0;
  // Looks at every event, since an earlier drag can outlast a later event: a drag at frame 10 ends
  // at 16, after a back at 12.
  for (const JournalEvent& e : events_)
    last = std::max(last, e.frame + (e.kind == JournalEvent::Kind::Drag ? kDragFrames : 0));
  return last;
}

void JournalPlayer::BeforeFrame(rt::Scene& scene, long long frame) {
  rt::Input& input = scene.input();
  // Drags under way: the pointer moves a step each frame, then lets go.
  for (const Drag& d : drags_) {
    const long long step = frame - d.pressedAt;
    // With dx 50, steps 1 to 5 move the pointer by 10, 20, 30, 40 and 50; step 6 releases it at
    // 50, where the last move left it.
    const float moved = d.dx * static_cast<float>(std::min<long long>(step, kDragFrames - 1)) / (kDragFrames - 1);
    const rt::Vec2 at{d.from.x + moved, d.from.y};
    if (step < kDragFrames)
      input.QueuePointerMove(at);
    else
      input.QueuePointerUp(at);
  }
  std::erase_if(drags_, [&](const Drag& d) { return frame - d.pressedAt >= kDragFrames; });

  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const JournalEvent& e = events_[next_];
    if (e.frame < frame) continue;  // before the program's first frame
    switch (e.kind) {
      case JournalEvent::Kind::Tap:
        input.QueueTap(e.point);
        break;
      case JournalEvent::Kind::Back:
        input.QueueBackKey();
        break;
      case JournalEvent::Kind::Type:
        input.QueueText(e.text);
        break;
      case JournalEvent::Kind::Click:
      case JournalEvent::Kind::Drag: {
        const bool click = e.kind == JournalEvent::Kind::Click;
        rt::Vec2 at{0.0f};
        // The widget is looked up now, not in Check, because Check accepts hidden ones too and the
        // press point depends on the current layout.
        if (!FindShownWidget(scene, e.name, click, at)) {
          ++skipped_;
          std::fprintf(stderr, "lunamere: %s:%d: frame %lld: %s %s is not shown; skipped\n", fileName_.c_str(), e.line,
                       frame, click ? "button" : "widget", QuotedForMessage(e.name).c_str());
          break;
        }
        if (click) {
          input.QueueTap(at);
        } else {
          input.QueuePointerDown(at);
          // Added after the loop over drags_ has run, so the press gets a frame to itself before
          // the first move.
          drags_.push_back({at, e.dx, frame});
        }
        break;
      }
    }
  }
}
