#pragma once
// A full disk for the writes of one test: the process may not make a file larger than
// `bytes` while the limit lives. Writes past it fail with EFBIG as they fail with
// ENOSPC on a full disk (SIGXFSZ is ignored meanwhile), and no root or tmpfs is needed.
#include <sys/resource.h>

#include <csignal>

namespace qv::test {

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &FBefore);
    FHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FBefore;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FBefore);
    std::signal(SIGXFSZ, FHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FBefore{};
  void (*FHandler)(int) = SIG_DFL;
};

}  // namespace qv::test
