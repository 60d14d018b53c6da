#pragma once
// Font and text alignment, shared by painted text and the native controls.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/BaseObject.h"

class QFont;

namespace vorlan {

enum class TTextAlign { Center, Leading, Trailing };
// The identifiers the descriptions use: taCenter, taLeading, taTrailing.
const std::vector<std::pair<std::string, TTextAlign>>& TextAlignNames();

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font owned by a control ("Font.Family", "Font.Size", "Font.Style"); the owner hears of changes.
class TFont : public TPersistent {
    VORLAN_CLASS(TFont, TPersistent)
public:
    static constexpr float DefaultSize = 11;

    explicit TFont(std::function<void()> changed = {}) : changed_(std::move(changed)) {}

    // Empty means the platform's user-interface family.
    const std::string& Family() const { return family_; }
    void SetFamily(const std::string& family);
    // In pixels.
    float Size() const { return size_; }
    void SetSize(float size);
    unsigned Style() const { return style_; }
    void SetStyle(unsigned style);

    QFont ToQFont() const;

private:
    void Changed();

    std::function<void()> changed_;
    std::string family_;
    float size_ = DefaultSize;
    unsigned style_ = 0;
};

} // namespace vorlan
