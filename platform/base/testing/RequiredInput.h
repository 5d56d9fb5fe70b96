#pragma once
// The strongest tests need things a developer's machine may lack: an
// independent tool (icoutils, nsis), a real executable, the right to mount, a
// display. Where one is missing such a test skips, saying what is missing.
// CI sets CORVANE_REQUIRE_ALL=1, and there the same skip fails instead: a green
// run then proves that every one of these tests ran.
//
//     if (!haveIcoutils())
//         CORVANE_SKIP_MISSING() << "icoutils not installed";

#include <gtest/gtest.h>

namespace corvane::testing {

// Whether a missing input fails the test instead of skipping it: true under
// CORVANE_REQUIRE_ALL (set, and not "0"), unless CORVANE_ALLOW_SKIP, a
// comma-separated list, names `name`. That list is for a case its
// environment can never run; `name` null means the case has no such excuse.
bool missingInputFails(const char* name = nullptr);

}  // namespace corvane::testing

// Skips (or fails, see above) the current test and returns from it, like
// GTEST_SKIP(); stream the reason into it.
#define CORVANE_SKIP_MISSING_NAMED(name)                                                                               \
    return ::testing::internal::AssertHelper(::corvane::testing::missingInputFails(name)                               \
                                                 ? ::testing::TestPartResult::kFatalFailure                            \
                                                 : ::testing::TestPartResult::kSkip,                                   \
                                             __FILE__, __LINE__,                                                       \
                                             ::corvane::testing::missingInputFails(name)                               \
                                                 ? "Missing under CORVANE_REQUIRE_ALL"                                 \
                                                 : "Skipped") = ::testing::Message()
#define CORVANE_SKIP_MISSING() CORVANE_SKIP_MISSING_NAMED(nullptr)
