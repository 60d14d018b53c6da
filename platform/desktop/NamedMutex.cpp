#include "platform/desktop/NamedMutex.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vorlan {

namespace {

struct HeldLock {
    int fd;
    std::string path;
};

// Released at exit: the last holder removes the file, so nothing is left behind. (After a crash
// the kernel still drops the lock; the empty file stays until the runtime folder is cleared.)
class HeldLocks {
public:
    ~HeldLocks() {
        for (const HeldLock& lock : locks_) {
            if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(lock.path.c_str());
            ::close(lock.fd);
        }
    }
    void Add(HeldLock lock) { locks_.push_back(std::move(lock)); }

private:
    std::vector<HeldLock> locks_;
};

HeldLocks& Locks() {
    static HeldLocks locks;
    return locks;
}

} // namespace

std::string NamedMutexPath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/" + name;
    return QDir::tempPath().toStdString() + "/" + name + "-" + std::to_string(::getuid());
}

void CreateNamedMutex(const std::string& name) {
    const std::string path = NamedMutexPath(name);
    // Never through a link someone else planted, and readable by nobody else.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    Locks().Add({fd, path});
}

} // namespace vorlan
