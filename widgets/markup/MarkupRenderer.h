#pragma once
// The inside of one RenderMarkup call, shared by the line layout (KitHTMLEngine.cpp) and the tag
// handlers (MarkupTags.cpp).

#include <string>
#include <string_view>

#include "platform/paint/Canvas.h"
#include "widgets/KitBitmapFinder.h"

namespace vorlan {

// The formatting state of one call. None of it is a stack: a closing tag sets a fixed value or
// the one saved value.
struct MarkupState {
    // The current font is the canvas font itself; it is kept here only to put a line's start back.
    std::string family;
    float size = 0;
    unsigned style = 0;
    TAlphaColor TextColor = 0;
    TAlphaColor RestoreColor = 0;
    TAlphaColor EntryFillColor = 0;
    TAlphaColor TextBackColor = 0;
    bool InAnchor = false;
    std::string AnchorTarget;
    bool Shadowed = false;
    bool Hidden = false;
    bool ErrorMarked = false;
    bool Superscript = false;
    bool Subscript = false;
    bool HighlightSaved = false; // no <HI> yet: </HI> then leaves the colours alone
    TAlphaColor HighlightSaveText = 0;
    TAlphaColor HighlightSaveBack = 0;
    int ListLevel = 0;
    bool ParagraphBack = false;
    TAlphaColor ParagraphColor = 0;
    int LineAlign = 0; // 0 left, 1 right, 2 centred
    int ParagraphIndent = 0;
    int OffsetIndent = 0;
    int ImagesMet = 0; // images are numbered as met; a placing run numbers them as its measuring run
};

class MarkupRenderer {
public:
    MarkupRenderer(TCanvas& canvas, const TRectF& bounds, int mouseX, int mouseY, int shadowOffset,
                   bool hitTestOnly, bool measureOnly, bool wordWrap, TAlphaColor urlColor,
                   TAlphaColor shadowColor, const TKitBitmapFinder* bitmaps, float opacity);

    // The whole call on the preprocessed text.
    void Render(std::string_view text);

    std::string AnchorUnderMouse;
    bool AnchorFound = false;
    std::string PlainText;
    float ContentWidth = 0;
    float ContentHeight = 0;

private:
    // One run of the line routine: its box, mode and what it found.
    struct Run {
        float L = 0, T = 0, R = 0, B = 0;
        bool drawing = false;
        bool placing = false; // the second run of a line; only its hits count
        float x = 0; // the drawing position
        float LineWidth = 0;
        bool LineDone = false;
        bool DoesNotFit = false;
        bool ListItemSeen = false;
        float trailingSpace = 0;
        bool anchorHit = false;
        std::string anchorHitTarget;
    };

    void SaveFont(MarkupState& s) const;
    void RestoreState(const MarkupState& s);
    float GhHeight() { return canvas_.TextHeight("gh"); }

    // Works through text, moving what it consumes to lineSource (when given).
    void RenderLine(Run& run, std::string_view& text, std::string* lineSource);
    void DrawChunk(Run& run, const std::string& chunk);

    // Tags (MarkupTags.cpp). tag: from its "<" up to its first ">" (or the end of the text);
    // closed: the text holds a ">".
    void HandleTag(Run& run, std::string_view tag, bool closed);
    void OpeningTag(Run& run, char letter, std::string_view tag, bool closed);
    void ClosingTag(Run& run, char letter, std::string_view tag);
    void FontTag(Run& run, std::string_view tag, bool closed);
    void BodyTag(std::string_view tag);
    void RuleTag(Run& run, std::string_view tag);
    void IndentTag(Run& run, std::string_view tag);
    void OffsetTag(Run& run, std::string_view tag);
    void ImageTag(Run& run, std::string_view tag);
    void ListItemTag(Run& run, std::string_view tag, bool closed);
    void ParagraphTag(Run& run, std::string_view tag, bool closed);
    void AddStyle(unsigned style);
    void RemoveStyle(unsigned style);
    const TBitmap* FindBitmap(const std::string& name) const;

    TCanvas& canvas_;
    const TRectF bounds_;
    const int mouseX_, mouseY_;
    const int shadowOffset_;
    const bool hitTestOnly_, measureOnly_, wordWrap_;
    const TAlphaColor urlColor_, shadowColor_;
    const TKitBitmapFinder* bitmaps_;
    const float opacity_;

    MarkupState state_;
    std::string initialFamily_;
    float initialSize_ = 0;
    int LineIndent = 0;
    // Line metrics.
    float LineTop = 0;
    float LineHeight = 0;
    float SupRaise = 0;
    float SubDrop = 0;
    float ImageOffset = 0;
    // The image a hit test recorded as under the mouse, by number; -1 for none.
    int imageUnderMouse_ = -1;
};

} // namespace vorlan
