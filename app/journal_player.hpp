#pragma once
// Plays an input journal into the scene: each event is queued on the scene's input before
// the frame it is written for, so the scene routes it as it routes a finger's.
#include <string>
#include <vector>

#include "app/journal.hpp"

namespace rt {
class Scene;
}

class JournalPlayer {
 public:
  JournalPlayer(std::vector<JournalEvent> events, std::string fileName);

  // Every click names a button of the scene and every drag a widget. On a name that matches
  // nothing, false and one line naming the line. Checked on the built scene before frame 1,
  // and again once frame 1's start-up has built what the screens make then (the car list).
  bool Check(const rt::Scene& scene, std::string& error) const;

  // Queues the events of frame `frame` (1-based), and the steps of drags under way. A click
  // or drag whose widget is not shown then is reported on stderr and skipped.
  void BeforeFrame(rt::Scene& scene, long long frame);

  // The last frame into which the journal puts something (a drag's release included).
  long long lastFrame() const;
  int skipped() const { return skipped_; }

 private:
  struct Drag {
    rt::Vec2 from{0.0f};
    float dx = 0.0f;
    long long pressedAt = 0;  // the frame of the press
  };

  std::vector<JournalEvent> events_;
  std::string fileName_;
  std::size_t next_ = 0;
  std::vector<Drag> drags_;
  int skipped_ = 0;
};
