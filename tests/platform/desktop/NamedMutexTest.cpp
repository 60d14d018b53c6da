// The named mutex: a shared lock that any number of holders take at once and nobody waits for.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/desktop/NamedMutex.h"

namespace vorlan {
namespace {

// Each test points XDG_RUNTIME_DIR at a fresh temporary folder. TearDown puts back the earlier
// value, or removes the variable when there was none.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old)
            oldRuntime_ = old;
        // Kept apart from oldRuntime_ because an unset variable differs from one set to an empty
        // string.
        hadRuntime_ = old != nullptr;
        ::setenv("XDG_RUNTIME_DIR", dir_.path().toUtf8().constData(), 1);
    }
    void TearDown() override {
        if (hadRuntime_)
            ::setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Whether another holder could take the lock, shared or alone, right now.
    static bool CanLock(const std::string& path, int how) {
        // A separate open gives a second open file, so flock treats it like another holder.
        // LOCK_NB turns a conflict into an immediate failure instead of a wait. A file that cannot
        // be opened counts as not lockable.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool locked = ::flock(fd, how | LOCK_NB) == 0;
        ::close(fd);
        return locked;
    }

    QTemporaryDir dir_;
    std::string oldRuntime_;
    bool hadRuntime_ = false;
};

TEST_F(NamedMutexTest, HeldSharedInTheRuntimeFolder) {
    const std::string path = NamedMutexPath("HeldShared");
    EXPECT_EQ(path, dir_.filePath("HeldShared").toStdString());
    CreateNamedMutex("HeldShared");
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "nobody else's business";
    EXPECT_TRUE(CanLock(path, LOCK_SH)) << "a second instance holds it too";
    // The exclusive lock fails because the shared hold from CreateNamedMutex is still open.
    EXPECT_FALSE(CanLock(path, LOCK_EX)) << "held until the process ends";
    CreateNamedMutex("HeldShared"); // again: nothing is tested, nothing fails
}

TEST_F(NamedMutexTest, TheTemporaryFolderWithoutARuntimeFolder) {
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(NamedMutexPath("VorlanMutex"),
              QDir::tempPath().toStdString() + "/VorlanMutex-" + std::to_string(::getuid()));
}

TEST_F(NamedMutexTest, NeverThroughALinkSomeoneElsePlanted) {
    const std::string target = dir_.filePath("victim").toStdString();
    // The link sits at the mutex path before creation. The target staying absent shows
    // CreateNamedMutex did not follow the link.
    ASSERT_EQ(::symlink(target.c_str(), NamedMutexPath("Planted").c_str()), 0);
    CreateNamedMutex("Planted");
    EXPECT_NE(::access(target.c_str(), F_OK), 0) << "the link's target was not created";
}

TEST_F(NamedMutexTest, AnUnusableFolderIsIgnored) {
    ::setenv("XDG_RUNTIME_DIR", dir_.filePath("absent").toUtf8().constData(), 1);
    CreateNamedMutex("Nowhere");
    EXPECT_NE(::access(NamedMutexPath("Nowhere").c_str(), F_OK), 0);
}

} // namespace
} // namespace vorlan
