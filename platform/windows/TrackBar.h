#pragma once
// A horizontal slider over a float value kept in Min..Max and on a multiple of Frequency.

#include "platform/windows/NativeControl.h"

class QSlider;

namespace vorlan {

enum class TOrientation { Horizontal, Vertical };

class TTrackBar : public TNativeControl {
    VORLAN_CLASS(TTrackBar, TNativeControl)
public:
    explicit TTrackBar(TBaseObject* owner = nullptr);

    float Min() const { return min_; }
    void SetMin(float v);
    float Max() const { return max_; }
    void SetMax(float v);
    // The step the value snaps to; 0 lets it take any value.
    float Frequency() const { return frequency_; }
    void SetFrequency(float v);
    float Value() const { return value_; }
    // Snapped, then kept within Min..Max; OnChange runs when the value differs from before.
    void SetValue(float v);
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation o);

    QSlider* Slider() const;

    TNotifyEvent OnChange;

protected:
    void Loaded() override;

private:
    float Constrained(float v) const;
    void SetLimit(float& limit, float v);
    void UpdateSlider();

    float min_ = 0;
    float max_ = 10;
    float frequency_ = 1;
    float value_ = 0;
    TOrientation orientation_ = TOrientation::Horizontal;
    bool updatingSlider_ = false;
};

} // namespace vorlan
