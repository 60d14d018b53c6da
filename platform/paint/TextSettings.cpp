/*
 * Registers TFont's Family, Size and Style properties and implements their setters, which call the
 * owner's callback only on a real change. Also turns the font into a QFont for the native widgets.
 */
#include "platform/paint/TextSettings.h"

#include <QApplication>
#include <QFont>
#include <algorithm>

namespace vorlan {

VORLAN_DEFINE_CLASS(TFont, [](ClassInfo& c) {
    c.Property("Family", &TFont::Family, &TFont::SetFamily);
    c.Property("Size", &TFont::Size, &TFont::SetSize);
    c.Set("Style", &TFont::Style, &TFont::SetStyle,
          {{"fsBold", fsBold},
           {"fsItalic", fsItalic},
           {"fsUnderline", fsUnderline},
           {"fsStrikeOut", fsStrikeOut}});
})

const std::vector<std::pair<std::string, TTextAlign>>& TextAlignNames() {
    // Built once on the first call and shared by every caller.
    static const std::vector<std::pair<std::string, TTextAlign>> names{{"taCenter", TTextAlign::Center},
                                                                       {"taLeading", TTextAlign::Leading},
                                                                       {"taTrailing", TTextAlign::Trailing}};
    return names;
}

void TFont::SetFamily(const std::string& family) {
    if (family == family_)
        return;
    family_ = family;
    Changed();
}

void TFont::SetSize(float size) {
    // Zero or negative sizes are ignored, so size_ stays positive from its default of 11.
    if (size == size_ || size <= 0)
        return;
    size_ = size;
    Changed();
}

void TFont::SetStyle(unsigned style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::Changed() {
    if (changed_)
        changed_();
}

QFont TFont::ToQFont() const {
    // Starting from the application font keeps its family when Family is empty, and keeps its
    // other attributes.
    QFont f = QApplication::font();
    if (!family_.empty())
        f.setFamilies({QString::fromStdString(family_)});
    // No screen shows a letter taller than this; a size beyond what an integer holds was undefined.
    constexpr float LargestPixelSize = 4096;
    // Rounded to the nearest whole pixel within 1..4096: 11.4 gives 11, 11.6 gives 12, and 0.3
    // gives 1.
    f.setPixelSize(static_cast<int>(std::clamp(size_, 1.0f, LargestPixelSize) + 0.5f));
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    return f;
}

} // namespace vorlan
