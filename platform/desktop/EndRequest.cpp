#include "platform/desktop/EndRequest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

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

void NoteSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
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
        if (handler)
            Dispatch(handler);
    });
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void StopHandlingEndRequests() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete notifier.data();
    handler = nullptr;
    for (int& end : pipeEnds) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

} // namespace vorlan
