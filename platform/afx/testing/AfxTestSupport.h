#pragma once
// Shared by the framework's tests: a headless session that also frees the
// framework's temporary wrappers between cases.

#include "platform/afx/CGdiObject.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::afx::testing {

class AfxWindowTest : public ::testing::Test {
protected:
    void TearDown() override { AfxDeleteTempObjects(); }

    corvane::testing::UiSession session;
};

inline std::string join(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : " | ") + p;
    return out;
}

}  // namespace corvane::afx::testing
