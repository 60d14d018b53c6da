// The event boundary on its own, below the windows: an escaping error reaches whatever shower is
// set, and the standard error stream when none is.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objects/Dispatch.h"

namespace vorlan {
namespace {

TEST(DispatchShower, AnEscapingErrorReachesTheShowerSetOrElseStandardError) {
    std::vector<std::string> shown;
    SetDispatchErrorShower([&](const std::string& text) { shown.push_back(text); });
    Dispatch([] { throw std::runtime_error("Invalid value"); });
    Dispatch([] {});
    EXPECT_EQ(shown, std::vector<std::string>{"Invalid value."});

    SetDispatchErrorShower({});
    ::testing::internal::CaptureStderr();
    Dispatch([] { throw 42; });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unknown error.\n");
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace vorlan
