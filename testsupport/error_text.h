// SPDX-License-Identifier: MIT
#pragma once

// An expected error and its text: EXPECT_EQ(ErrorText<IoError>(call), text).

#include <gtest/gtest.h>

#include <string>

namespace tessaline::test {

// The message of the `Error` that `call` throws, or a failure of the test when it throws none.
// Any other exception goes on to GoogleTest, which fails the test with it.
template <class Error, class Call>
std::string ErrorText(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  ADD_FAILURE() << "no error raised";
  return {};
}

}  // namespace tessaline::test
