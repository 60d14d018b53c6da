/*
 * Keeps Min, Max and Value ordered, with Value always inside the range. After each change, Update
 * sets the style's bar element to Fraction of its track's width, sets the text element to
 * PercentText and repaints. Accessibility is told about the shown percentage once for each change.
 */
#include "widgets/KitProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/Text.h"
#include "widgets/KitVersion.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitProgressBar, [](ClassInfo& c) {
    c.Property("Min", &TKitProgressBar::Min, &TKitProgressBar::SetMin);
    c.Property("Max", &TKitProgressBar::Max, &TKitProgressBar::SetMax);
    c.Property("Value", &TKitProgressBar::Value, &TKitProgressBar::SetValue);
    c.Property("ShowText", &TKitProgressBar::ShowText, &TKitProgressBar::SetShowText);
    PublishVersion<TKitProgressBar>(c);
})

TKitProgressBar::TKitProgressBar(TBaseObject* owner) : TKitBaseControl(owner) {
    SetWidth(200);
    SetHeight(20);
}

void TKitProgressBar::SetMin(float v) {
    if (v == min_)
        return;
    min_ = v;
    // Raising Min past Max drags both along: Min 150 with Max 100 and Value 50 gives Max 150 and
    // Value 150.
    max_ = std::max(max_, min_);
    value_ = std::clamp(value_, min_, max_);
    Update();
}

void TKitProgressBar::SetMax(float v) {
    if (v == max_)
        return;
    max_ = v;
    min_ = std::min(min_, max_);
    value_ = std::clamp(value_, min_, max_);
    Update();
}

void TKitProgressBar::SetValue(float v) {
    v = std::clamp(v, min_, max_);
    if (v == value_)
        return;
    value_ = v;
    Update();
}

void TKitProgressBar::SetShowText(bool v) {
    if (v == showText_)
        return;
    showText_ = v;
    Update();
}

std::string TKitProgressBar::Version() const {
    return VersionText(KitVersion::ProgressBar);
}

float TKitProgressBar::Fraction() const {
    // Covers an equal Min and Max and NaN bounds alike; Min 20, Max 70 and Value 45 give 0.5,
    // shown as "50%".
    if (!(max_ > min_))
        return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

std::string TKitProgressBar::PercentText() const {
    return std::to_string(static_cast<int>(std::lround(Fraction() * 100))) + "%";
}

void TKitProgressBar::Resized() {
    TKitBaseControl::Resized();
    Update();
}

void TKitProgressBar::Update() {
    TBaseObject* found = FindStyleResource("progress");
    if (auto* bar = found ? found->As<TControl>() : nullptr) {
        const auto* track = bar->ParentControl();
        // The bar's parent is the track; without a parent, the control's own width is used.
        const float width = (track ? track->Width() : Width()) * Fraction();
        bar->SetWidth(width);
        bar->SetVisible(width > 0);
    }
    found = FindStyleResource("text");
    if (auto* text = found ? found->As<TText>() : nullptr) {
        text->SetText(PercentText());
        text->SetVisible(showText_);
    }
    // toldText_ starts at the default "0%", so an untouched bar announces nothing.
    if (PercentText() != toldText_) {
        toldText_ = PercentText();
        AccessibleChanged();
    }
    Repaint();
}

} // namespace vorlan
