#pragma once
// A one-line text box.

#include <string>

#include "platform/paint/TextSettings.h"
#include "platform/windows/NativeControl.h"

class QLineEdit;

namespace vorlan {

class TEdit : public TNativeControl {
    VORLAN_CLASS(TEdit, TNativeControl)
public:
    explicit TEdit(TBaseObject* owner = nullptr);

    std::string Text() const;
    void SetText(const std::string& text);
    // The most characters the box holds, typed, pasted or set; 0 for no limit of ours.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    TFont* Font() { return &font_; }

    QLineEdit* LineEdit() const;

    // Each change of the text, by the user or by SetText.
    TNotifyEvent OnChangeTracking;

private:
    TFont font_;
    int maxLength_ = 0;
};

} // namespace vorlan
