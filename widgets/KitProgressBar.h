#pragma once
// A progress bar: its style's bar element ("progress", inside "track") fills the track in
// proportion to where Value lies between Min and Max, and its "text" element shows the proportion
// as a whole percentage ("37%"). Its default style is the resource KITPROGRESSBARSTYLE, a grey
// rounded trough with a green bar.

#include <string>

#include "widgets/KitBaseControl.h"

namespace vorlan {

class TKitProgressBar : public TKitBaseControl {
    VORLAN_CLASS(TKitProgressBar, TKitBaseControl)
public:
    // 200 by 20, Min 0, Max 100, Value 0.
    explicit TKitProgressBar(TBaseObject* owner = nullptr);

    float Min() const { return min_; }
    // Max follows a Min above it; Value is kept within the range.
    void SetMin(float v);
    float Max() const { return max_; }
    // Min follows a Max below it; Value is kept within the range.
    void SetMax(float v);
    float Value() const { return value_; }
    // Kept within Min .. Max.
    void SetValue(float v);
    // Show the percentage in the "text" element.
    bool ShowText() const { return showText_; }
    void SetShowText(bool v);
    std::string Version() const;
    void SetVersion(const std::string&) {}

    // Where Value lies between Min and Max, 0 .. 1; 0 for an empty range.
    float Fraction() const;
    // "0%" .. "100%", rounded to the nearest whole percent.
    std::string PercentText() const;

    void Update() override;
    // A screen reader reads the bar as its percentage, told again when that changes.
    std::string ShownText() const override { return PercentText(); }

protected:
    void Resized() override;

private:
    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
    bool showText_ = true;
    std::string toldText_ = "0%";
};

} // namespace vorlan
