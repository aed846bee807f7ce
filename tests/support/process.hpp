#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// A child process with its stdout and stderr captured.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the child to end and collects its output. Returns the wait status.
  int Wait();
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  pid_t pid_ = -1;
  int outFd_ = -1, errFd_ = -1;
  std::string out_, err_;
  bool waited_ = false;
  int status_ = 0;
};

// Runs a program to its end; returns its exit code (or 128 + signal).
int RunToEnd(const std::vector<std::string>& argv, std::string* out = nullptr, std::string* err = nullptr);
