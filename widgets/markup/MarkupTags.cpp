// The tags: recognised by their first letters only (a longer name with the same leading letters is
// the same tag), attribute values between double quotes, nothing nested.

#include <algorithm>
#include <cmath>

#include "widgets/markup/MarkupRenderer.h"
#include "widgets/markup/MarkupValues.h"

namespace vorlan {

namespace {

// Only ASCII letters change case; every other byte, such as those of UTF-8, passes through
// unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Part of a tag from a character on, without its closing ">"; empty when the tag is shorter.
std::string_view From(std::string_view tag, size_t first, bool closed) {
    // A closed tag loses its ">" first: From("<FONT SIZE=2>", 5, true) gives " SIZE=2".
    if (closed)
        tag.remove_suffix(1);
    return first < tag.size() ? tag.substr(first) : std::string_view();
}

// Compares the text's prefix, case-insensitively, with an upper-case pattern, so "<sub>" matches
// "<SUB>".
bool StartsWithUpper(std::string_view text, std::string_view upper) {
    if (text.size() < upper.size())
        return false;
    for (size_t i = 0; i < upper.size(); ++i)
        if (Upper(text[i]) != upper[i])
            return false;
    return true;
}

// Round to the nearest integer, halves to the even one, held within int.
int RoundEven(double v) {
    // Not-a-number and infinite values give 0. Clamping before the cast keeps the conversion
    // defined; in the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// A font size beyond this is held at it: no screen shows more, and a font engine asked for a glyph
// millions of pixels high may take any amount of time and memory.
constexpr int LargestFontSize = 10000;

} // namespace

// With no container, or with a colon anywhere in the name, nothing is found; an empty bitmap
// counts as not found.
const TBitmap* MarkupRenderer::FindBitmap(const std::string& name) const {
    if (!bitmaps_ || name.find(':') != std::string::npos)
        return nullptr;
    const TBitmap* b = bitmaps_->FindBitmap(name);
    return b && !b->IsEmpty() ? b : nullptr;
}

// Styles are set on the canvas font itself; MarkupState copies the font only at the start of a
// line.
void MarkupRenderer::AddStyle(unsigned style) {
    canvas_.Font().SetStyle(canvas_.Font().Style() | style);
}

void MarkupRenderer::RemoveStyle(unsigned style) {
    canvas_.Font().SetStyle(canvas_.Font().Style() & ~style);
}

// A "/" in second place of a tag at least four long dispatches on the third letter as a closing
// tag. Anything else, "</>" included, dispatches on the second letter.
void MarkupRenderer::HandleTag(Run& run, std::string_view tag, bool closed) {
    // The text at the tag is at least three characters long, and a closing tag four.
    if (tag.size() >= 4 && tag[1] == '/')
        ClosingTag(run, Upper(tag[2]), tag);
    else
        OpeningTag(run, Upper(tag[1]), tag, closed);
}

// The letter picks the tag, and the third character tells apart tags that share that letter.
void MarkupRenderer::OpeningTag(Run& run, char letter, std::string_view tag, bool closed) {
    // The third character; a tag cut off by the end of the text after two has none.
    const char third = tag.size() > 2 ? Upper(tag[2]) : '\0';
    switch (letter) {
    case 'A': {
        state_.TextColor = urlColor_;
        // The anchor's target is the tag's quoted value found with no keyword. Drawing runs add
        // the underline, and drawing runs take it off at </A>.
        state_.AnchorTarget = std::string(FindQuotedValue(tag, "").In(tag));
        state_.InAnchor = true;
        if (run.drawing)
            AddStyle(fsUnderline);
        break;
    }
    case 'B':
        // "<B>" is bold, "<BL" goes back to the entry colour, "<BO" paints the body only in
        // drawing runs, and any "<BR" ends the line and puts '\r' in the plain text.
        if (third == '>')
            AddStyle(fsBold);
        else if (third == 'L')
            state_.TextColor = state_.EntryFillColor;
        else if (third == 'O') {
            if (run.drawing)
                BodyTag(tag);
        } else if (third == 'R') {
            run.LineDone = true;
            PlainText += '\r';
        }
        break;
    case 'E':
        // Error marking is set only in drawing runs, where DrawChunk draws the zigzag.
        if (run.drawing)
            state_.ErrorMarked = true;
        break;
    case 'F':
        FontTag(run, tag, closed);
        break;
    case 'H':
        if (third == 'I') {
            // Before a "<HI" sets its fixed text and background colours, the current pair is saved
            // for "</H" to restore.
            if (run.drawing) {
                state_.HighlightSaveText = state_.TextColor;
                state_.HighlightSaveBack = state_.TextBackColor;
                state_.HighlightSaved = true;
                state_.TextBackColor = 0xFF0000FF;
                state_.TextColor = 0xFFFFFFFF;
            }
        } else if (third == 'R') {
            RuleTag(run, tag);
        }
        break;
    case 'I':
        // "<I>" is italic, "<IN" an indent and "<IM" an image.
        if (third == '>')
            AddStyle(fsItalic);
        else if (third == 'N')
            IndentTag(run, tag);
        else if (third == 'M')
            ImageTag(run, tag);
        break;
    case 'L':
        ListItemTag(run, tag, closed);
        break;
    case 'O':
        if (third == 'F')
            OffsetTag(run, tag);
        break;
    case 'P':
        ParagraphTag(run, tag, closed);
        break;
    case 'S':
        // "<S>" is strike-out and "<SH" a shadow. "<SUB>" and "<SUP>" have the same third letter,
        // so the whole prefix is compared; any other "<SU" does nothing.
        if (third == '>')
            AddStyle(fsStrikeOut);
        else if (third == 'H')
            state_.Shadowed = true;
        else if (StartsWithUpper(tag, "<SUB>"))
            state_.Subscript = true;
        else if (StartsWithUpper(tag, "<SUP>"))
            state_.Superscript = true;
        break;
    case 'U':
        // "<U>" underlines; any longer "<U" tag opens a list level and ends the line.
        if (third == '>') {
            AddStyle(fsUnderline);
        } else {
            ++state_.ListLevel;
            run.LineDone = true;
        }
        break;
    case 'Z':
        // Until "</Z", chunks go only to the plain text.
        state_.Hidden = true;
        break;
    default:
        break;
    }
}

void MarkupRenderer::ClosingTag(Run& run, char letter, std::string_view tag) {
    // A closing tag is at least four characters long, so tag[3] exists.
    const char fourth = Upper(tag[3]);
    switch (letter) {
    case 'A':
        if (run.drawing)
            RemoveStyle(fsUnderline);
        state_.TextColor = state_.RestoreColor;
        state_.InAnchor = false;
        break;
    case 'B':
        // "</B>" removes bold; any other "</B" tag puts back the colour saved as RestoreColor.
        if (fourth == '>')
            RemoveStyle(fsBold);
        else
            state_.TextColor = state_.RestoreColor;
        break;
    case 'E':
        if (run.drawing)
            state_.ErrorMarked = false;
        break;
    case 'F':
        // The family and size go back to the canvas font at the start of the call, not to the font
        // before the matching "<F" tag; the colour goes back only in drawing runs.
        canvas_.Font().SetFamily(initialFamily_);
        canvas_.Font().SetSize(initialSize_);
        if (run.drawing)
            state_.TextColor = state_.RestoreColor;
        break;
    case 'H':
        // Once a "<HI" has been drawn, HighlightSaved stays set, and each "</H" restores the last
        // pair saved.
        if (run.drawing && state_.HighlightSaved) {
            state_.TextColor = state_.HighlightSaveText;
            state_.TextBackColor = state_.HighlightSaveBack;
        }
        break;
    case 'I':
        RemoveStyle(fsItalic);
        break;
    case 'L':
        run.LineDone = true;
        break;
    case 'O':
        // Clearing the offset affects the lines after this one, through LineIndent in Render.
        state_.OffsetIndent = 0;
        break;
    case 'P':
        // "</P" ends the line in every run and ends the paragraph background in drawing runs.
        run.LineDone = true;
        if (run.drawing)
            state_.ParagraphBack = false;
        break;
    case 'S':
        // Any "</SU" clears both superscript and subscript, "</SH" ends the shadow, and any other
        // "</S" removes strike-out.
        if (fourth == 'U')
            state_.Subscript = state_.Superscript = false;
        else if (fourth == 'H')
            state_.Shadowed = false;
        else
            RemoveStyle(fsStrikeOut);
        break;
    case 'U':
        // "</U>" removes the underline. A longer "</U" closes a list level while one is open, and
        // otherwise removes the underline.
        if (fourth == '>')
            RemoveStyle(fsUnderline);
        else if (state_.ListLevel > 0)
            --state_.ListLevel;
        else
            RemoveStyle(fsUnderline);
        break;
    case 'Z':
        state_.Hidden = false;
        break;
    default:
        break;
    }
}

void MarkupRenderer::FontTag(Run& run, std::string_view tag, bool closed) {
    // An unclosed font tag changes nothing.
    if (!closed)
        return;
    const std::string attrs = UpperAscii(From(tag, 5, closed));
    // The attributes are upper-cased first, so the family name is set in upper case.
    if (const QuotedValue face = FindQuotedValue(attrs, "FACE"); face.keyword)
        canvas_.Font().SetFamily(std::string(face.In(attrs)));
    // The leading space keeps BGCOLOR from matching. RestoreColor is saved even when the value is
    // empty and the colour stays the same.
    if (const QuotedValue color = FindQuotedValue(attrs, " COLOR"); color.keyword) {
        state_.RestoreColor = state_.TextColor;
        if (color.length > 0)
            state_.TextColor = ParseMarkupColor(color.In(attrs));
    }
    // A background colour is set only in drawing runs, and only from a non-empty value.
    if (run.drawing)
        if (const QuotedValue back = FindQuotedValue(attrs, "BGCOLOR"); back.length > 0)
            state_.TextBackColor = ParseMarkupColor(back.In(attrs));
    // The number is read after the first "=" that follows "SIZE" and the first quote after that.
    // Sizes 1 to 5 map to 8 to 16 points, so SIZE="3" gives 12. Any other number, such as 24 or 0,
    // is used as it is, within plus or minus LargestFontSize.
    if (const size_t at = attrs.find("SIZE"); at != std::string::npos) {
        std::string_view value = std::string_view(attrs).substr(at + 4);
        if (const size_t eq = value.find('='); eq != std::string_view::npos)
            value.remove_prefix(eq + 1);
        if (const size_t quote = value.find('"'); quote != std::string_view::npos)
            value.remove_prefix(quote + 1);
        const int n = ReadMarkupNumber(value).value;
        static constexpr int Points[] = {8, 10, 12, 14, 16};
        const int size = n >= 1 && n <= 5 ? Points[n - 1] : std::clamp(n, -LargestFontSize, LargestFontSize);
        canvas_.Font().SetSize(static_cast<float>(size));
    }
}

void MarkupRenderer::BodyTag(std::string_view tag) {
    // The body is painted in this order: tiles, corner images, then the BGCOLOR fill.
    const std::string attrs = UpperAscii(From(tag, 5, tag.back() == '>'));
    const float width = bounds_.Right - bounds_.Left, height = bounds_.Bottom - bounds_.Top;
    auto draw = [&](const TBitmap& b, float left, float top) {
        const auto w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
        canvas_.DrawBitmap(b, {0, 0, w, h}, {left, top, left + w, top + h}, opacity_);
    };
    if (const QuotedValue background = FindQuotedValue(attrs, "BACKGROUND"); background.keyword) {
        std::string name(background.In(attrs));
        // When the name contains one of these prefixes anywhere, that many characters are cut from
        // the front of the name.
        if (name.find("IDX:") != std::string::npos)
            name.erase(0, std::min<size_t>(4, name.size()));
        if (name.find("SSYS:") != std::string::npos)
            name.erase(0, std::min<size_t>(5, name.size()));
        if (name.find("LSYS:") != std::string::npos)
            name.erase(0, std::min<size_t>(5, name.size()));
        // Whole tiles from the top-left corner until the rectangle is covered: the last column and
        // row reach past its right and bottom edges.
        if (const TBitmap* b = FindBitmap(name); b && std::isfinite(width) && std::isfinite(height)) {
            const auto w = static_cast<float>(b->Width()), h = static_cast<float>(b->Height());
            // The tiled area is rounded up to whole tiles: a 100-wide box with 30-wide tiles
            // covers 120.
            const float across = std::ceil(width / w) * w, down = std::ceil(height / h) * h;
            canvas_.TileBitmap(*b, {bounds_.Left, bounds_.Top, bounds_.Left + across, bounds_.Top + down},
                               opacity_);
        }
    }
    // Corner images are drawn at their own size; the top-right one is placed against the right
    // edge.
    if (const QuotedValue topLeft = FindQuotedValue(attrs, "BGTOPLEFT"); topLeft.keyword)
        if (const TBitmap* b = FindBitmap(std::string(topLeft.In(attrs))))
            draw(*b, bounds_.Left, bounds_.Top);
    if (const QuotedValue topRight = FindQuotedValue(attrs, "BGTOPRIGHT"); topRight.keyword)
        if (const TBitmap* b = FindBitmap(std::string(topRight.In(attrs))))
            draw(*b, bounds_.Right - static_cast<float>(b->Width()), bounds_.Top);
    const QuotedValue color = FindQuotedValue(attrs, "BGCOLOR");
    // A gradient (BGCOLORTO) is left unpainted.
    if (!color.keyword || attrs.find("BGCOLORTO") != std::string::npos)
        return;
    // An empty BGCOLOR value fills with 0; the fill starts 2 units left of the box.
    canvas_.Fill().SetColor(color.length > 0 ? ParseMarkupColor(color.In(attrs)) : 0);
    canvas_.FillRect({bounds_.Left - 2, bounds_.Top, bounds_.Right, bounds_.Bottom}, 0, 0, AllCorners, opacity_);
}

void MarkupRenderer::RuleTag(Run& run, std::string_view tag) {
    // A rule ends the line in every run, but only drawing runs draw it, one unit below the run's
    // bottom and across its full width. Without a COLOR value it uses 0xFF000000.
    run.LineDone = true;
    if (!run.drawing)
        return;
    const QuotedValue color = FindQuotedValue(UpperAscii(tag), "COLOR");
    canvas_.Stroke().SetColor(color.length > 0 ? ParseMarkupColor(color.In(tag)) : 0xFF000000);
    canvas_.DrawLine({run.L, run.B + 1}, {run.R, run.B + 1}, opacity_);
}

namespace {

// The value of the first "x" (either case) of a tag from its third character on.
std::string_view XValue(std::string_view tag) {
    // Only 'X' is lowered in a copy that starts at the third character, so searching for "x"
    // matches either case; the value is then cut from the original text at the same offsets.
    // Example: <IND X="40"> gives "40".
    const std::string lower = [&] {
        std::string s(tag.size() > 2 ? tag.substr(2) : std::string_view());
        for (char& c : s)
            c = c == 'X' ? 'x' : c;
        return s;
    }();
    const QuotedValue v = FindQuotedValue(lower, "x");
    return tag.size() > 2 ? v.In(tag.substr(2)) : std::string_view();
}

} // namespace

void MarkupRenderer::IndentTag(Run& run, std::string_view tag) {
    const MarkupNumber n = ReadMarkupNumber(XValue(tag));
    // Incomplete numbers are ignored. Example: <IND x="100"> after 60 units moves the position to
    // 100, and after 120 units it does nothing.
    if (!n.complete)
        return;
    // The position counts from the line's start, as the measuring run counts its LineWidth (from
    // Bounds.Left, where a measured line starts). A drawing run's LineWidth leaves out the text
    // drawn so far, so there what the line has used is how far the drawing position has moved from
    // the start; and the start is where the line was placed, so an aligned, indented or offset line
    // is drawn as it was measured and the tag never moves back over text already drawn.
    const auto to = static_cast<float>(n.value);
    const float start = run.L + static_cast<float>(LineIndent);
    const float used = run.drawing ? std::max(run.LineWidth, run.x - start) : run.LineWidth;
    if (to > used) {
        run.LineWidth = to;
        run.x = start + to;
    }
}

void MarkupRenderer::OffsetTag(Run& run, std::string_view tag) {
    const int n = ReadMarkupNumber(XValue(tag)).value;
    // The offset is stored for later lines, and both LineWidth and x are set to n itself, not to
    // run.L plus n.
    state_.OffsetIndent = n;
    run.LineWidth = static_cast<float>(n);
    run.x = static_cast<float>(n);
}

void MarkupRenderer::ImageTag(Run& run, std::string_view tag) {
    const bool closed = tag.back() == '>';
    const std::string_view t = From(tag, 2, closed);
    const std::string U = UpperAscii(t);
    // Every image tag takes the next number, even one whose bitmap is not found.
    const int number = state_.ImagesMet++;

    std::string name;
    if (const QuotedValue src = FindQuotedValue(U, "SRC"); src.keyword)
        name = std::string(src.In(t));
    else
        name = std::string(FindQuotedValue(tag, "").In(tag));
    // In a hit test, the measuring run records the image under the mouse. The placing run, which
    // numbers images the same way, then loads the ALT name in its place.
    if (U.find("ALT") != std::string::npos && number == imageUnderMouse_)
        name = ExtractQuotedValue(U, "ALT");
    const int W = ReadMarkupNumber(ExtractQuotedValue(U, "WIDTH")).value;
    const int H = ReadMarkupNumber(ExtractQuotedValue(U, "HEIGHT")).value;

    const TBitmap* bitmap = FindBitmap(name);
    float iw = 0, ih = 0;
    // When both sizes are given they are used as given; with one size, the other keeps the
    // bitmap's aspect. Example: a 200 by 100 bitmap with WIDTH 50 gets height RoundEven(50 / 200 *
    // 100) = 25. With neither size, the bitmap's own size is used, and a negative value leaves the
    // image 0 by 0.
    if (bitmap) {
        const double bw = bitmap->Width(), bh = bitmap->Height();
        if (W > 0 && H > 0) {
            iw = static_cast<float>(W);
            ih = static_cast<float>(H);
        } else if (W > 0 && H == 0) {
            iw = static_cast<float>(W);
            ih = static_cast<float>(RoundEven(W / bw * bh));
        } else if (W == 0 && H > 0) {
            iw = static_cast<float>(RoundEven(H / bh * bw));
            ih = static_cast<float>(H);
        } else if (W == 0 && H == 0) {
            iw = static_cast<float>(bw);
            ih = static_cast<float>(bh);
        }
        if (run.drawing) {
            const float dw = W > 0 || H > 0 ? iw : static_cast<float>(bw);
            const float dh = W > 0 || H > 0 ? ih : static_cast<float>(bh);
            canvas_.DrawBitmap(*bitmap, {0, 0, static_cast<float>(bw), static_cast<float>(bh)},
                               {run.x, run.T, run.x + dw, run.T + dh}, opacity_);
        }
    }

    // Only hit-testing calls look for the image under the mouse: a paint's point lies outside the
    // control, but a block larger than the control can reach there.
    const float mouse = static_cast<float>(mouseX_) - run.L;
    const auto mouseY = static_cast<float>(mouseY_);
    if (hitTestOnly_ && state_.InAnchor && mouse > run.LineWidth && mouse < run.LineWidth + iw &&
        mouseY > run.T && mouseY < run.T + ih) {
        imageUnderMouse_ = number;
        // Only a placing run's hit sets the anchor; a measuring run only records the image's
        // number.
        if (run.placing) {
            AnchorUnderMouse = state_.AnchorTarget;
            AnchorFound = true;
        }
    }

    const float room = run.R - run.L;
    // The image joins the line if it fits, or if it alone is at least as wide as the box.
    // Otherwise it is left for the next line.
    if (room >= run.LineWidth + iw || iw >= room) {
        run.LineWidth += iw;
        run.x += iw;
        LineHeight = std::max(LineHeight, ih);
    } else {
        run.DoesNotFit = true;
    }

    if (U.find("ALIGN") != std::string::npos) {
        // TOP raises the text by the line's extra height and MIDDLE by half of it. Example: with
        // LineHeight 48 and a "gh" height of 16, TOP gives 32 and MIDDLE 16.
        if (U.find("\"TOP") != std::string::npos)
            ImageOffset = LineHeight - GhHeight();
        else if (U.find("\"MIDDLE") != std::string::npos)
            ImageOffset = (LineHeight - GhHeight()) / 2;
    }
    if (U.find("WRAP") != std::string::npos) {
        // WRAP keeps the image's height out of the line.
        LineHeight = GhHeight();
        ImageOffset = 0;
    }
}

void MarkupRenderer::ListItemTag(Run& run, std::string_view tag, bool closed) {
    TAlphaColor c = 0;
    std::string type;
    // TYPE and COLOR are read only from closed tags.
    if (closed) {
        const std::string attrs = UpperAscii(From(tag, 2, closed));
        type = ExtractQuotedValue(attrs, "TYPE");
        if (const std::string color = ExtractQuotedValue(attrs, "COLOR"); !color.empty())
            c = ParseMarkupColor(color);
    }
    // LineWidth gains 12 per list level on every call, including the call for a second item, which
    // then ends the line and is left for the next one.
    run.LineWidth += 12.0f * static_cast<float>(state_.ListLevel);
    if (run.ListItemSeen) {
        run.DoesNotFit = true;
        return;
    }
    run.ListItemSeen = true;
    // The bullet sits 12 per level beyond the first, and the text starts 12 after it. Example: at
    // level 2 from x = 0, the bullet is at 12 and the text at 24.
    run.x += 12.0f * static_cast<float>(state_.ListLevel - 1);
    if (run.drawing && !state_.Hidden) {
        const TRectF bullet{run.x, run.T + 2, run.x + 8, run.T + 10};
        // With no TYPE, a Symbol-font mark is drawn, one mark for odd levels and "o" for even
        // ones. SQUARE and CIRCLE draw an 8 by 8 shape in the COLOR value, which defaults to 0.
        // Any other type draws nothing.
        if (type.empty()) {
            const std::string family = canvas_.Font().Family();
            canvas_.Font().SetFamily("Symbol");
            canvas_.Fill().SetColor(c != 0 ? c : state_.TextColor);
            canvas_.FillText({run.x, run.T, run.R, run.B}, state_.ListLevel % 2 != 0 ? "\xC2\xB7" : "o", false,
                             opacity_, TTextAlign::Leading, TTextAlign::Center);
            canvas_.Font().SetFamily(family);
        } else if (type == "SQUARE") {
            canvas_.Fill().SetColor(c);
            canvas_.FillRect(bullet, 0, 0, AllCorners, opacity_);
        } else if (type == "CIRCLE") {
            canvas_.Fill().SetColor(c);
            canvas_.FillEllipse(bullet, opacity_);
        }
    }
    run.x += 12;
}

void MarkupRenderer::ParagraphTag(Run& run, std::string_view tag, bool closed) {
    // An unclosed paragraph tag changes nothing.
    if (!closed)
        return;
    const std::string attrs = UpperAscii(From(tag, 2, closed));
    if (const QuotedValue align = FindQuotedValue(attrs, "ALIGN"); align.keyword) {
        const std::string_view v = align.In(attrs);
        // The words are checked in the order RIGHT, LEFT, CENTER, so the last one found wins.
        if (v.find("RIGHT") != std::string_view::npos)
            state_.LineAlign = 1;
        if (v.find("LEFT") != std::string_view::npos)
            state_.LineAlign = 0;
        if (v.find("CENTER") != std::string_view::npos)
            state_.LineAlign = 2;
    }
    if (const QuotedValue indent = FindQuotedValue(attrs, "INDENT"); indent.keyword)
        state_.ParagraphIndent = ReadMarkupNumber(indent.In(attrs)).value;
    const QuotedValue color = FindQuotedValue(attrs, "BGCOLOR");
    if (!color.keyword || !run.drawing)
        return;
    // A gradient (BGCOLORTO) is left unpainted, as for <BODY>; it ends an earlier paragraph's
    // background rather than letting it go on filling this paragraph's lines.
    if (attrs.find("BGCOLORTO") != std::string::npos) {
        state_.ParagraphBack = false;
        return;
    }
    const TAlphaColor c = color.length > 0 ? ParseMarkupColor(color.In(attrs)) : 0;
    // The colour fills this line's band now and, through ParagraphBack, the lines drawn after it.
    state_.ParagraphBack = true;
    state_.ParagraphColor = c;
    canvas_.Fill().SetColor(c);
    canvas_.FillRect({bounds_.Left, run.T, bounds_.Right, run.B}, 0, 0, AllCorners, opacity_);
}

} // namespace vorlan
