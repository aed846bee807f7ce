/*
 * Runs a program with its stdout and stderr on two pipes. The constructor forks and execs, Wait
 * drains both pipes and then reaps the child, and the destructor kills and reaps a child that was
 * not waited for. RunToEnd chains these steps and folds the wait status into one number.
 */
#include "support/process.hpp"

#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

Child::Child(const std::vector<std::string>& argv) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held these write ends, the reads in Wait would never see end of file.
  close(out[1]);
  close(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
}

Child::~Child() {
  if (!waited_) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

int Child::Wait() {
  if (waited_) return status_;
  pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  int open = 2;
  char buf[4096];
  // Reading only one pipe could hang: a child blocked on the other, full one never ends.
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out_ : err_).append(buf, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so a finished stream drops out.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  waitpid(pid_, &status_, 0);
  waited_ = true;
  return status_;
}

int RunToEnd(const std::vector<std::string>& argv, std::string* out, std::string* err) {
  Child c(argv);
  const int status = c.Wait();
  if (out) *out = c.out();
  if (err) *err = c.err();
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL, signal 9, gives 137.
  return 128 + WTERMSIG(status);
}
