#pragma once
// A timer whose ticks come from the UI thread's event loop.

#include <QPointer>

#include "platform/objects/BaseObject.h"

class QTimer;

namespace vorlan {

class TTimer : public TBaseObject {
    VORLAN_CLASS(TTimer, TBaseObject)
public:
    explicit TTimer(TBaseObject* owner = nullptr);
    ~TTimer() override;

    // A new value restarts the wait; the current value changes nothing.
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Ticks come only while enabled with an interval above 0.
    bool Running() const;
    // Milliseconds until the next tick, or -1 when none is due.
    int RemainingTime() const;

    TNotifyEvent OnTimer;

protected:
    void Loaded() override;

private:
    void Restart();

    int interval_ = 1000;
    bool enabled_ = true;
    QTimer* timer_;
};

} // namespace vorlan
