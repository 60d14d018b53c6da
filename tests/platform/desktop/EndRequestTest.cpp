// The desktop's request to end arrives as an event: the handler runs on the event loop, once per
// request, and the program is not cut off. A request the event loop cannot take up (it is held by a
// long handler) ends the program the hard way: at a second signal, or after the grace.
#include <gtest/gtest.h>

#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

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
    // Taken up in time, a request leaves nothing behind to end the program later.
    QTest::qWait(1500);
    StopHandlingEndRequests();
}

// The descriptors this process has open.
std::set<int> OpenDescriptors() {
    std::set<int> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        fds.insert(std::stoi(entry.path().filename().string()));
    return fds;
}

// A signal can interrupt code that is about to read errno: the handler puts it back even when its
// own work fails (here its note to the event loop finds the pipe full).
TEST(EndRequest, TheHandlerLeavesErrnoAsItFoundIt) {
    const std::set<int> before = OpenDescriptors();
    int ends = 0;
    HandleEndRequests([&] { ++ends; });
    int writeEnd = -1;
    for (int fd : OpenDescriptors())
        if (!before.contains(fd) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY)
            writeEnd = fd;
    ASSERT_GE(writeEnd, 0) << "the handler's pipe";
    const char block[4096] = {};
    while (write(writeEnd, block, sizeof block) > 0) {
    }
    errno = EDOM;
    std::raise(SIGINT);
    EXPECT_EQ(errno, EDOM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 2000)) << "taken up all the same";
    StopHandlingEndRequests();
}

// The event loop held, as a run at Fast holds it.
void HoldTheEventLoop(std::chrono::milliseconds how_long) {
    const auto until = std::chrono::steady_clock::now() + how_long;
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(EndRequestDeathTest, ASecondSignalEndsAHeldProgramAtOnce) {
    struct Case {
        int first;
        int second;
    };
    for (const Case c : {Case{SIGINT, SIGINT}, Case{SIGTERM, SIGINT}, Case{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(c.first);
        EXPECT_EXIT(
            {
                HandleEndRequests([] { std::exit(0); });
                std::raise(c.first);
                std::raise(c.second);
                HoldTheEventLoop(std::chrono::milliseconds(300)); // well inside the grace
                std::exit(3);
            },
            testing::KilledBySignal(c.second), "");
    }
}

TEST(EndRequestDeathTest, ARequestNotTakenUpWithinTheGraceEndsTheProgram) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                HandleEndRequests([] { std::exit(0); });
                std::raise(signal);
                HoldTheEventLoop(std::chrono::seconds(EndRequestGraceSeconds) + std::chrono::seconds(3));
                std::exit(3);
            },
            testing::KilledBySignal(signal), "");
    }
}

} // namespace
} // namespace vorlan
