/*
 * Registers the badge's published properties and keeps the style's "text" element in step with
 * Text and AutoSize. Each setter stores its value and calls UpdateBadge, and so does ApplyStyle
 * once the base has applied a style, so the element gets the text whenever the value or the style
 * changes. UpdateBadge measures the text with a temporary TText that copies the element's font and
 * wrapping, then sizes the badge around it, never below MinimumSize.
 */
#include "widgets/KitBadge.h"

#include <algorithm>
#include <memory>

#include "platform/controls/Effect.h"
#include "platform/controls/Text.h"
#include "widgets/KitVersion.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitBadge, [](ClassInfo& c) {
    c.Property("AutoSize", &TKitBadge::AutoSize, &TKitBadge::SetAutoSize);
    c.Property("Text", &TKitBadge::Text, &TKitBadge::SetText);
    PublishVersion<TKitBadge>(c);
})

TKitBadge::TKitBadge(TBaseObject* owner) : TKitBaseControl(owner) {
    // Width and height start at MinimumSize; with no text UpdateBadge never resizes, so an empty
    // badge stays 27 by 27.
    SetWidth(MinimumSize);
    SetHeight(MinimumSize);
}

void TKitBadge::SetAutoSize(bool autoSize) {
    // An unchanged value returns early, so setting the same value again triggers no update.
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    UpdateBadge();
}

void TKitBadge::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    UpdateBadge();
}

std::string TKitBadge::Version() const {
    return VersionText(KitVersion::Badge);
}

TControl* TKitBadge::GetContent() const {
    TBaseObject* element = FindStyleResource("badge");
    return element ? element->As<TControl>() : nullptr;
}

TControl* TKitBadge::GetText() const {
    TBaseObject* element = FindStyleResource("text");
    return element ? element->As<TControl>() : nullptr;
}

TEffect* TKitBadge::GetShadow() const {
    TBaseObject* element = FindStyleResource("shadow");
    return element ? element->As<TEffect>() : nullptr;
}

void TKitBadge::ApplyStyle() {
    TKitBaseControl::ApplyStyle();
    UpdateBadge();
}

void TKitBadge::UpdateBadge() {
    TBaseObject* found = FindStyleResource("text");
    TText* element = found ? found->As<TText>() : nullptr;
    if (!element)
        return;
    element->SetText(text_);
    // Without AutoSize, or with empty text, the size is left as it is, so a badge whose text is
    // cleared keeps the size its last text gave it.
    if (!autoSize_ || text_.empty())
        return;

    // Measured as plain characters, whatever the element would make of markup.
    auto measure = std::make_unique<TText>(this);
    measure->SetWordWrap(element->WordWrap());
    measure->SetAutoSize(true);
    measure->Font()->SetFamily(element->Font()->Family());
    measure->Font()->SetSize(element->Font()->Size());
    measure->Font()->SetStyle(element->Font()->Style());
    measure->SetText(text_);
    const float w = measure->Width();
    const float h = measure->Height();
    measure.reset();

    const TRectF padding = element->Padding()->Rect();
    // The extra 10 widens the width only. Example: text measuring 8 wide with no padding gives 8 +
    // 10 = 18, below 27, so the width stays 27.
    SetWidth(std::max(w + padding.Left + padding.Right + 10, MinimumSize));
    SetHeight(std::max(h + padding.Top + padding.Bottom, MinimumSize));
}

} // namespace vorlan
