/*
 * Wraps a QTimer as a described object with Interval and Enabled properties and an OnTimer event.
 * Each setter stores its value and then calls Restart. Restart starts the QTimer only when it is
 * enabled, the interval is above 0 and loading has finished. Loaded calls Restart again, so a
 * description's final values take effect. Each timeout goes through Dispatch before OnTimer runs.
 */
#include "platform/windows/Timer.h"

#include <QTimer>

#include "platform/objects/Dispatch.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TTimer, [](ClassInfo& c) {
    c.Property("Interval", &TTimer::Interval, &TTimer::SetInterval);
    c.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled);
    c.Event("OnTimer", &TTimer::OnTimer);
})

TTimer::TTimer(TBaseObject* owner) : TBaseObject(owner), timer_(new QTimer) {
    timer_->setTimerType(Qt::PreciseTimer);
    // The QTimer is also the connection's context object, so deleting it in the destructor drops
    // the lambda that captures this.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Dispatch([this] { OnTimer(*this); }); });
    Restart();
}

TTimer::~TTimer() {
    delete timer_;
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Restart();
}

bool TTimer::Running() const {
    return timer_->isActive();
}

int TTimer::RemainingTime() const {
    return timer_->remainingTime();
}

void TTimer::Loaded() {
    Restart();
}

void TTimer::Restart() {
    // A description's values take effect once it is read, so a timer it disables never starts.
    if (enabled_ && interval_ > 0 && !IsLoading())
        timer_->start(interval_);
    else
        timer_->stop();
}

} // namespace vorlan
