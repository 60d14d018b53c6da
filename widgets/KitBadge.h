#pragma once
// A small styled control that shows a short text inside a badge, and with AutoSize sizes itself
// around it. Its default style (resource KITBADGESTYLE) is a red round badge with white bold text
// and a soft shadow; StyleLookup gives it any other.
//
// The badge pushes Text into its style's element named "text" whenever either changes; a style
// without such an element shows no Text and leaves the size alone.

#include <string>

#include "widgets/KitBaseControl.h"

namespace vorlan {

class TEffect;

class TKitBadge : public TKitBaseControl {
    VORLAN_CLASS(TKitBadge, TKitBaseControl)
public:
    static constexpr float MinimumSize = 27;

    // 27 by 27, AutoSize on, no text.
    explicit TKitBadge(TBaseObject* owner = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    std::string Version() const;
    void SetVersion(const std::string&) {}

    // Elements of the applied style, or nullptr when missing or of another class.
    TControl* GetContent() const; // "badge"
    TControl* GetText() const;    // "text", the element rather than the string
    TEffect* GetShadow() const;   // "shadow"

protected:
    void ApplyStyle() override;

private:
    // Shows Text in the "text" element and, with AutoSize, fits the badge around it.
    void UpdateBadge();

    std::string text_;
    bool autoSize_ = true;
};

} // namespace vorlan
