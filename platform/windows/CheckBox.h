#pragma once
// A check box with its caption beside it; a click or Space toggles it:
//
//     object CompareSingleStep: TCheckBox
//       Text = 'Compare with single-step selection'
//       IsChecked = True
//       OnChange = CompareChange
//     end

#include <string>

#include "platform/windows/NativeControl.h"

class QCheckBox;

namespace vorlan {

class TCheckBox : public TNativeControl {
    VORLAN_CLASS(TCheckBox, TNativeControl)
public:
    explicit TCheckBox(TBaseObject* owner = nullptr);

    // The caption, which is also what a screen reader names the box by.
    std::string Text() const;
    void SetText(const std::string& text);
    bool IsChecked() const;
    void SetIsChecked(bool checked);

    QCheckBox* CheckBox() const;

    // Each change of the check, by the user or by SetIsChecked; setting the current state is none.
    TNotifyEvent OnChange;
};

} // namespace vorlan
