#include "platform/desktop/EndRequest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/objects/Dispatch.h"

namespace vorlan {

namespace {

// A signal handler may do almost nothing: it writes one byte into a pipe, and the event loop,
// which watches the pipe's other end, does the rest.
int pipeEnds[2] = {-1, -1};
// Owned by the application object, and gone with it.
QPointer<QSocketNotifier> notifier;
std::function<void()> handler;
// The signal the event loop has not taken up yet, or 0. Only async-signal-safe work touches it.
volatile sig_atomic_t waitingSignal = 0;

void SetDisposition(int signal, void (*action)(int)) {
    struct sigaction a = {};
    a.sa_handler = action;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(signal, &a, nullptr);
}

// Ends the program as the signal would have without our handler (a shell then sees the signal,
// not a normal exit).
void EndByDefault(int signal) {
    SetDisposition(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

void NoteSignal(int signal) {
    const int savedErrno = errno; // the interrupted code may be about to read it
    if (waitingSignal != 0) {
        EndByDefault(signal);
    } else {
        waitingSignal = signal;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
        alarm(EndRequestGraceSeconds); // async-signal-safe, unlike the finer timers
    }
    errno = savedErrno;
}

void GraceOver(int) {
    const int savedErrno = errno;
    if (const int signal = waitingSignal; signal != 0)
        EndByDefault(signal);
    errno = savedErrno;
}

void Drain() {
    char bytes[64];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void HandleEndRequests(std::function<void()> onEnd) {
    handler = std::move(onEnd);
    if (notifier)
        return;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the program still works; the signals then end it as they would any program
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        Drain();
        // Taken up: the grace ends, and a later signal is a request of its own.
        alarm(0);
        waitingSignal = 0;
        if (handler)
            Dispatch(handler);
    });
    SetDisposition(SIGALRM, GraceOver);
    SetDisposition(SIGTERM, NoteSignal);
    SetDisposition(SIGINT, NoteSignal);
}

void StopHandlingEndRequests() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    waitingSignal = 0;
    delete notifier.data();
    handler = nullptr;
    for (int& end : pipeEnds) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

} // namespace vorlan
