#include "platform/windows/TrackBar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objects/Dispatch.h"

namespace vorlan {

namespace {
// The slider counts in hundredths of a unit, so fractional frequencies still land on whole positions.
constexpr float SliderScale = 100;
// Held within the slider's integer positions: a value from a description may lie far beyond them.
int ToSlider(float v) {
    const double position = static_cast<double>(v) * SliderScale;
    if (std::isnan(position))
        return 0;
    return static_cast<int>(
        std::lround(std::clamp(position, static_cast<double>(std::numeric_limits<int>::min()),
                               static_cast<double>(std::numeric_limits<int>::max()))));
}

// The slider widget of a track bar, known by its class to the accessibility factory below.
class TrackBarSlider : public QSlider {
public:
    explicit TrackBarSlider(TTrackBar& bar) : QSlider(Qt::Horizontal), bar_(bar) {}
    TTrackBar& Bar() const { return bar_; }

private:
    TTrackBar& bar_;
};

// A screen reader reads and sets the track bar's own value (Min..Max), not the slider's scaled
// positions, which would say 5000 for 50.
class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TrackBarAccessible(TrackBarSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? QString::number(static_cast<double>(Bar().Value())) : QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return static_cast<double>(Bar().Value()); }
    void setCurrentValue(const QVariant& value) override {
        Dispatch([&] { Bar().SetValue(value.toFloat()); });
    }
    QVariant maximumValue() const override { return static_cast<double>(std::max(Bar().Min(), Bar().Max())); }
    QVariant minimumValue() const override { return static_cast<double>(Bar().Min()); }
    QVariant minimumStepSize() const override { return static_cast<double>(Bar().Frequency()); }

private:
    TTrackBar& Bar() const { return static_cast<TrackBarSlider*>(widget())->Bar(); }
};

QAccessibleInterface* TrackBarAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QSlider"))
        return nullptr;
    auto* slider = dynamic_cast<TrackBarSlider*>(object);
    return slider ? new TrackBarAccessible(slider) : nullptr;
}

// The factory comes first: where a screen reader listens, the slider is described as soon as it exists.
TrackBarSlider* NewSlider(TTrackBar& bar) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(TrackBarAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    return new TrackBarSlider(bar);
}

} // namespace

VORLAN_DEFINE_CLASS(TTrackBar, [](ClassInfo& c) {
    c.Property("Min", &TTrackBar::Min, &TTrackBar::SetMin);
    c.Property("Max", &TTrackBar::Max, &TTrackBar::SetMax);
    c.Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency);
    c.Property("Value", &TTrackBar::Value, &TTrackBar::SetValue);
    c.Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation,
           {{"orHorizontal", TOrientation::Horizontal}, {"orVertical", TOrientation::Vertical}});
    c.Event("OnChange", &TTrackBar::OnChange);
})

TTrackBar::TTrackBar(TBaseObject* owner) : TNativeControl(owner, NewSlider(*this)) {
    Slider()->setFocusPolicy(Qt::StrongFocus);
    UpdateSlider();
    QObject::connect(Slider(), &QSlider::valueChanged, Slider(), [this](int position) {
        if (!updatingSlider_)
            Dispatch([this, position] { SetValue(static_cast<float>(position) / SliderScale); });
    });
}

QSlider* TTrackBar::Slider() const {
    return WidgetAs<QSlider>();
}

float TTrackBar::Constrained(float v) const {
    if (frequency_ > 0)
        v = std::round(v / frequency_) * frequency_;
    return std::clamp(v, min_, std::max(min_, max_));
}

void TTrackBar::SetMin(float v) {
    SetLimit(min_, v);
}

void TTrackBar::SetMax(float v) {
    SetLimit(max_, v);
}

void TTrackBar::SetFrequency(float v) {
    if (v >= 0)
        SetLimit(frequency_, v);
}

void TTrackBar::SetLimit(float& limit, float v) {
    if (v == limit)
        return;
    limit = v;
    if (!IsLoading())
        SetValue(value_); // the value follows the new limits
    UpdateSlider();
}

void TTrackBar::SetValue(float v) {
    // While a description loads, Min and Max may come after Value; Loaded constrains it.
    const float next = IsLoading() ? v : Constrained(v);
    if (next == value_) {
        UpdateSlider(); // a drag between two snap points returns the knob to the value
        return;
    }
    value_ = next;
    UpdateSlider();
    if (!IsLoading())
        OnChange(*this);
}

void TTrackBar::SetOrientation(TOrientation o) {
    if (o == orientation_)
        return;
    orientation_ = o;
    Slider()->setOrientation(o == TOrientation::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

void TTrackBar::Loaded() {
    TNativeControl::Loaded();
    value_ = Constrained(value_);
    UpdateSlider();
}

void TTrackBar::UpdateSlider() {
    updatingSlider_ = true;
    QSlider* s = Slider();
    s->setRange(ToSlider(min_), ToSlider(std::max(min_, max_)));
    const int step = std::max(1, ToSlider(frequency_));
    s->setSingleStep(step);
    s->setPageStep(step);
    s->setTickInterval(step);
    s->setValue(ToSlider(value_));
    updatingSlider_ = false;
}

} // namespace vorlan
