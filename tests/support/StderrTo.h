#pragma once
// Points standard error (fd 2) at another file descriptor for its lifetime.

#include <unistd.h>

namespace mvtest {

class StderrTo {
 public:
  explicit StderrTo(int fd) : saved_(dup(2)) { dup2(fd, 2); }
  ~StderrTo() {
    dup2(saved_, 2);
    close(saved_);
  }
  StderrTo(const StderrTo&) = delete;
  StderrTo& operator=(const StderrTo&) = delete;

 private:
  int saved_;
};

}  // namespace mvtest
