#pragma once
// Opening a link (a web or store-app address) with whatever the desktop uses for links.
#include <string>
#include <sys/types.h>
#include <vector>

namespace rt {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands `url` over; an empty one does nothing.
  virtual void Open(const std::string& url) = 0;
};

// Keeps every link it was given and opens nothing: tests and headless runs.
class RecordingLinkOpener : public LinkOpener {
 public:
  void Open(const std::string& url) override {
    if (!url.empty()) opened_.push_back(url);
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Starts `program` (found on PATH) with the link as its one argument, through posix_spawn
// and an argument list: no shell ever reads the link, so spaces, quotes and semicolons in
// it stay part of the one argument. The game does not wait for the program; finished
// children are reaped at the next link and when the opener goes.
class SpawnLinkOpener : public LinkOpener {
 public:
  explicit SpawnLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SpawnLinkOpener() override;
  void Open(const std::string& url) override;
  // Waits for every program started so far (tests); returns how many ended with status 0.
  int WaitAll();
  // Programs started, and starts refused (program missing, no process left).
  int started() const { return started_; }
  int failed() const { return failed_; }

 private:
  void ReapFinished();
  std::string program_;
  std::vector<pid_t> running_;
  int started_ = 0;
  int failed_ = 0;
};

}  // namespace rt
