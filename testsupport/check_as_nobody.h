// SPDX-License-Identifier: MIT
#pragma once

// For tests of refused access: root reads a file of any mode, so as root (as in CI) such a check
// runs in a child process that has become the unprivileged user "nobody".

#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace tessaline::test {

// Makes this process run as "nobody", for good: no supplementary groups, and real, effective and
// saved ids all changed, which also drops every capability. Ends the process with a message when
// it cannot.
inline void BecomeNobody() {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
      ::setresuid(uid, uid, uid) != 0 || ::geteuid() == 0) {
    std::fprintf(stderr, "cannot run as nobody: %s\n", std::strerror(errno));
    std::_Exit(2);
  }
}

// Runs `check` as "nobody", in a death test's child: prints the check's failures to stderr, where
// the death test shows them, and exits with 0 when it passed or 1 when it failed.
[[noreturn]] inline void CheckAsNobodyInChild(const std::function<void()>& check) {
  BecomeNobody();
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    check();
  }
  for (int i = 0; i < failures.size(); ++i) {
    std::fprintf(stderr, "%s\n", failures.GetTestPartResult(i).message());
  }
  std::exit(failures.size() == 0 ? 0 : 1);
}

// Runs `check` as an unprivileged user: in this process when it is not root, else in a child that
// becomes "nobody" first. The files the check needs are made by the check itself, so that they
// belong to the user it runs as.
inline void CheckUnprivileged(const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  EXPECT_EXIT(CheckAsNobodyInChild(check), testing::ExitedWithCode(0), "");
}

}  // namespace tessaline::test
