#pragma once
// Running part of a test as a user whom file permissions bind. As root (how CI runs) permissions
// stop nothing, so the part runs in a child process that drops to the unprivileged user 65534
// first; as anyone else the child keeps the user.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace engine::test {

inline constexpr uid_t kUnprivilegedId = 65534;

inline bool RunningAsRoot() { return geteuid() == 0; }

inline int FailuresSoFar() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failures;
}

// Runs body in the child and expects it to finish without a test failure of its own.
template <class Body>
void RunUnprivileged(Body body) {
  const int earlier = FailuresSoFar();
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    if (RunningAsRoot() && (setgroups(0, nullptr) != 0 || setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
                            setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0))
      _exit(2);
    body();
    std::fflush(stdout);  // the child's failure messages; _exit flushes nothing
    _exit(FailuresSoFar() > earlier ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed, status " << status;
}

// Makes path the child's own, so that only its mode bits stand in the child's way.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
  if (RunningAsRoot()) {
    ASSERT_EQ(lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << path;
  }
}

}  // namespace engine::test
