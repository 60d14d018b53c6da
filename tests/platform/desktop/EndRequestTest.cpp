// The desktop's request to end arrives as an event: the handler runs on the event loop, once per
// request, and the program is not cut off.
#include <gtest/gtest.h>

#include <QTest>

#include <csignal>

#include "platform/desktop/EndRequest.h"

namespace vorlan {
namespace {

TEST(EndRequest, TermAndIntReachTheHandlerOnTheEventLoop) {
    int ends = 0;
    HandleEndRequests([&] { ++ends; });
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const int before = ends;
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(ends, before) << "not inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return ends == before + 1; }, 2000));
    }
    int replaced = 0;
    HandleEndRequests([&] { ++replaced; });
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return replaced == 1; }, 2000));
    EXPECT_EQ(ends, 2);
    StopHandlingEndRequests();
}

} // namespace
} // namespace vorlan
