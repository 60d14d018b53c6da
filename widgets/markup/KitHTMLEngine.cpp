/*
 * Lays the markup out and draws it line by line. Render trims the remaining text and hands each
 * line to RenderLine twice. The measuring run finds what fits and how tall the line is, and copies
 * what it consumes into lineSource. The placing run then starts from the same saved state on
 * exactly that source, at the aligned left edge. RenderLine cuts the text into chunks at the next
 * "<" or space, measures or draws each one through DrawChunk, and passes tags to HandleTag.
 * RenderMarkup wraps one renderer, puts the canvas font and colours back afterwards and copies the
 * results out.
 */
#include "widgets/markup/KitHTMLEngine.h"

#include <algorithm>
#include <cmath>

#include "widgets/markup/MarkupRenderer.h"
#include "widgets/markup/MarkupValues.h"

namespace vorlan {

namespace {

// The zigzag under an error never runs further than this past its chunk's start: a chunk in a
// giant font would otherwise cost one line per two units of its width.
constexpr float LongestZigzag = 20000;

// The first occurrence of c in text, remembered between calls as long as text only loses its
// front, so a run that looks for the next "<" or space after each chunk reads the text once.
class NextOf {
public:
    explicit NextOf(char c) : c_(c) {}
    // Searches again only when nothing is cached, when the text has moved past the cached match,
    // or when the text ends somewhere else (a different string); otherwise the cached pointer is
    // still the first match. For example, with "ab<c" cached at offset 2, after one remove_prefix
    // it answers 1 without a search.
    size_t In(std::string_view text) {
        const char* end = text.data() + text.size();
        if (!at_ || at_ < text.data() || end_ != end) {
            const size_t i = text.find(c_);
            at_ = i == std::string_view::npos ? end : text.data() + i;
            end_ = end;
        }
        // A miss is cached as the end pointer, so later calls on the same tail keep answering npos
        // without searching.
        return at_ == end ? std::string_view::npos : static_cast<size_t>(at_ - text.data());
    }

private:
    char c_;
    // Points at the cached match, or at end_ when there is none.
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

} // namespace

MarkupRenderer::MarkupRenderer(TCanvas& canvas, const TRectF& bounds, int mouseX, int mouseY,
                               int shadowOffset, bool hitTestOnly, bool measureOnly, bool wordWrap,
                               TAlphaColor urlColor, TAlphaColor shadowColor, const TKitBitmapFinder* bitmaps,
                               float opacity)
    : canvas_(canvas), bounds_(bounds), mouseX_(mouseX), mouseY_(mouseY), shadowOffset_(shadowOffset),
      hitTestOnly_(hitTestOnly), measureOnly_(measureOnly), wordWrap_(wordWrap), urlColor_(urlColor),
      shadowColor_(shadowColor), bitmaps_(bitmaps), opacity_(opacity) {
    // The fill colour on entry becomes the text colour, the colour closing tags restore, and the
    // colour a "<BL" tag goes back to.
    const TAlphaColor entry = canvas.Fill().Color();
    state_.TextColor = state_.RestoreColor = state_.EntryFillColor = entry;
    // The call's starting family and size are what a closing "</F" tag puts back.
    initialFamily_ = canvas.Font().Family();
    initialSize_ = canvas.Font().Size();
}

// Tags change the canvas font directly, so a state snapshot has to copy the font from the canvas.
void MarkupRenderer::SaveFont(MarkupState& s) const {
    s.family = canvas_.Font().Family();
    s.size = canvas_.Font().Size();
    s.style = canvas_.Font().Style();
}

// Sets the state and the canvas font back together, so the placing run replays the line's tags
// from the same formatting the measuring run started with.
void MarkupRenderer::RestoreState(const MarkupState& s) {
    state_ = s;
    canvas_.Font().SetFamily(s.family);
    canvas_.Font().SetSize(s.size);
    canvas_.Font().SetStyle(s.style);
}

void MarkupRenderer::Render(std::string_view text) {
    LineTop = bounds_.Top;
    while (!text.empty()) {
        // Super- and subscript and the line metrics never carry over from one line to the next.
        state_.Superscript = state_.Subscript = false;
        SupRaise = SubDrop = ImageOffset = 0;
        // Each line starts one "gh" tall in the current font; startHeight is kept for the stop
        // test after the line.
        LineHeight = GhHeight();
        const float startHeight = LineHeight;
        // Bytes up to and including the space (control characters too) are trimmed from both ends
        // of the rest before each line.
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
            text.remove_prefix(1);
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
            text.remove_suffix(1);

        MarkupState lineStart = state_;
        SaveFont(lineStart);
        const size_t before = text.size();
        std::string lineSource;
        Run measure;
        measure.L = bounds_.Left;
        measure.T = LineTop;
        measure.R = bounds_.Right;
        measure.B = bounds_.Bottom;
        // The measuring run spans the whole box, does not draw, and collects the consumed text for
        // the placing run.
        RenderLine(measure, text, &lineSource);

        Run place;
        place.L = bounds_.Left;
        // Alignment and indent come from the state the measuring run left, so a <P> tag on this
        // line already applies. A line wider than the box stays at the left edge. Centring
        // example: bounds 0..200 with a 120-wide line gives L = 40, and the indent is added after
        // that.
        if (state_.LineAlign == 1 && bounds_.Right - measure.LineWidth > bounds_.Left)
            place.L = bounds_.Right - measure.LineWidth;
        else if (state_.LineAlign == 2 && bounds_.Right - bounds_.Left - measure.LineWidth > 0)
            place.L = bounds_.Left + (bounds_.Right - bounds_.Left - measure.LineWidth) / 2;
        place.L += static_cast<float>(state_.ParagraphIndent);
        place.T = LineTop;
        place.R = bounds_.Right;
        // The line box includes the room kept for subscripts and superscripts; a drawing
        // RenderLine takes SubDrop back off its bottom.
        place.B = LineTop + LineHeight + SubDrop + SupRaise;
        if (!measureOnly_) {
            // lineSource holds what the measuring run consumed, except hidden chunks, so the
            // placing run goes through the same text and tags.
            RestoreState(lineStart);
            // When hit-testing, the placing run measures instead of drawing, but it is marked
            // placing so that its image hits set the anchor.
            place.drawing = !hitTestOnly_;
            place.placing = true;
            std::string_view source = lineSource;
            // The bottom is kept before RenderLine changes place.B.
            const float bottom = place.B;
            RenderLine(place, source, nullptr);
            const float band = bottom - ImageOffset;
            // An anchor hit counts only within one "gh" height above the line's bottom less
            // ImageOffset. For example, bottom 40 with a "gh" height of 16 accepts a mouseY
            // strictly between 24 and 40.
            if (place.anchorHit && mouseY_ > band - GhHeight() && mouseY_ < band) {
                AnchorUnderMouse = place.anchorHitTarget;
                AnchorFound = true;
            }
            // An offset set by an "<OF" tag becomes the starting indent that later lines draw and
            // wrap from.
            LineIndent = state_.OffsetIndent;
        }
        const float lineBox = LineHeight + SupRaise + SubDrop;
        LineTop += lineBox;
        ContentHeight += lineBox;
        // Drawing stops once the next line, at this line's starting height, would pass the bottom.
        // A measure-only call goes on to the end, so ContentHeight covers all the text.
        if (!measureOnly_ && LineTop + startHeight > bounds_.Bottom)
            break;
        // Every line consumes something for any box with real edges; one without (not-a-number
        // bounds) could otherwise keep an image or list item waiting for the next line forever.
        if (!text.empty() && text.size() == before)
            break;
    }
}

void MarkupRenderer::RenderLine(Run& run, std::string_view& text, std::string* lineSource) {
    if (run.drawing) {
        // The drawing run moves its bottom up by SubDrop, keeping that room below the text; x
        // starts at the left edge plus LineIndent.
        run.B -= SubDrop;
        run.x = run.L + static_cast<float>(LineIndent);
        // A paragraph background set by <P BGCOLOR> fills the full box width for each later line
        // as it is drawn.
        if (state_.ParagraphBack) {
            canvas_.Fill().SetColor(state_.ParagraphColor);
            canvas_.FillRect({bounds_.Left, run.T, bounds_.Right, run.T + LineHeight}, 0, 0, AllCorners,
                             opacity_);
        }
    }
    // Only the measuring run passes a lineSource, so only its consumed text is recorded.
    auto consume = [&](size_t n) {
        if (lineSource)
            lineSource->append(text.substr(0, n));
        text.remove_prefix(n);
    };
    // Both caches stay valid through the loop because text only loses its front here, or is
    // emptied.
    NextOf nextTag('<'), nextSpace(' ');
    while (!text.empty() && !run.LineDone && !run.DoesNotFit) {
        const size_t lt = nextTag.In(text);
        const size_t sp = wordWrap_ ? nextSpace.In(text) : std::string_view::npos;
        size_t n;
        // The chunk runs up to the next "<" when that comes before the next space, or through the
        // space. Without word wrap it runs up to the next tag or the end. Example: "ab cd<b>"
        // gives "ab " and then "cd".
        if (lt != std::string_view::npos && (sp == std::string_view::npos || sp > lt))
            n = lt;
        else if (sp != std::string_view::npos)
            n = sp + 1;
        else
            n = text.size();

        if (n > 0) {
            // Entities are replaced per chunk, so the chunk's length can differ from n;
            // consumption still counts n source bytes.
            const std::string chunk = ReplaceChunkEntities(text.substr(0, n));
            // The line grows to its tallest chunk, and a sub- or superscript chunk reserves a
            // quarter of its height: a 16-high subscript chunk sets SubDrop to 4.
            const float h = canvas_.TextHeight(chunk);
            if (state_.Subscript)
                SubDrop = std::max(SubDrop, h / 4);
            if (state_.Superscript)
                SupRaise = std::max(SupRaise, h / 4);
            LineHeight = std::max(LineHeight, h);
            // A chunk joins the plain text when it is consumed: one that starts the next line
            // instead is met there again.
            if (state_.Hidden) {
                PlainText += chunk;
                text.remove_prefix(n);
            } else {
                float w = 0;
                // A drawing run only advances x and leaves w at 0; only measuring runs add chunk
                // widths to LineWidth.
                if (run.drawing) {
                    DrawChunk(run, chunk);
                } else {
                    w = canvas_.TextWidth(chunk);
                    const float start = run.LineWidth;
                    run.LineWidth += w;
                    // The mouse is taken relative to the run's left edge, so in a placing run the
                    // hit uses the aligned position.
                    const float mouse = static_cast<float>(mouseX_) - run.L;
                    if (state_.InAnchor && mouse >= start && mouse <= run.LineWidth) {
                        run.anchorHit = true;
                        run.anchorHitTarget = state_.AnchorTarget;
                    }
                }
                // The chunk is kept if the line still has room, if the chunk alone is at least as
                // wide as the room (so a too-wide word still gets a line), or if word wrap is off.
                // Example: with room 100, an added 30-wide chunk that brings LineWidth to 110 ends
                // the line and takes LineWidth back to 80.
                const float room = (run.R - run.L) - static_cast<float>(LineIndent);
                if (room > run.LineWidth || room <= w || !wordWrap_) {
                    PlainText += chunk;
                    consume(n);
                    // When the chunk was not changed by entity replacement and ends in a space,
                    // that space's width is kept. It is taken off the line's width at the end, so
                    // alignment ignores the line's last space.
                    run.trailingSpace = chunk.size() == n && chunk.back() == ' ' ? canvas_.TextWidth(" ") : 0;
                } else {
                    run.LineDone = true;
                    run.LineWidth -= w;
                }
            }
        }

        // A "<" with at most one character after it cannot be a tag, and the rest of the text is
        // dropped.
        if (!text.empty() && text.front() == '<' && text.size() <= 2) {
            text = {};
        } else if (!run.LineDone && text.size() >= 3 && text.front() == '<') {
            const size_t gt = text.find('>');
            const bool closed = gt != std::string_view::npos;
            HandleTag(run, closed ? text.substr(0, gt + 1) : text, closed);
            // A tag that sets DoesNotFit (an image or a second list item) stays in the text and
            // opens the next line. An unclosed tag ends the text.
            if (!run.DoesNotFit) {
                if (closed)
                    consume(gt + 1);
                else
                    text = {};
            }
        }
    }
    run.LineWidth -= run.trailingSpace;
    // ContentWidth takes the widest line plus 2: a 118-wide line gives 120.
    if (run.LineWidth > ContentWidth)
        ContentWidth = run.LineWidth + 2;
}

void MarkupRenderer::DrawChunk(Run& run, const std::string& chunk) {
    // The engine has placed the chunk on its line; the canvas draws it there on one line, however
    // far past the box it runs (no word wrap, an over-wide word, "&nbsp;" joining words).
    TRectF box{run.x, run.T, run.R, run.B};
    // Superscript raises the bottom of the text box and subscript lowers it; an image offset
    // raises it again.
    if (state_.Superscript)
        box.Bottom -= SupRaise;
    if (state_.Subscript)
        box.Bottom += SubDrop;
    box.Bottom -= ImageOffset;
    const float w = canvas_.TextWidth(chunk);
    // The text background covers the chunk's width and one "gh" height from the top of the line.
    if (state_.TextBackColor != 0) {
        canvas_.Fill().SetColor(state_.TextBackColor);
        canvas_.FillRect({run.x, run.T, run.x + w, run.T + GhHeight()}, 0, 0, AllCorners, opacity_);
    }
    if (state_.Shadowed) {
        // The shadow is drawn first, moved by shadowOffset in both directions, so the text covers
        // it.
        const auto d = static_cast<float>(shadowOffset_);
        canvas_.Fill().SetColor(shadowColor_);
        canvas_.FillText({box.Left + d, box.Top + d, box.Right + d, box.Bottom + d}, chunk, false, opacity_,
                         TTextAlign::Leading, TTextAlign::Center);
    }
    // A trailing space of an anchor is drawn underlined only when something follows it.
    std::string drawn = chunk;
    if (state_.InAnchor && !chunk.empty() && chunk.back() == ' ')
        drawn += '\0';
    canvas_.Fill().SetColor(state_.TextColor);
    canvas_.FillText(box, drawn, false, opacity_, TTextAlign::Leading, TTextAlign::Center);
    // A solid red zigzag 1 unit thick is drawn from the chunk's rounded start, but only when that
    // start is finite and small enough to be held as an integer.
    if (state_.ErrorMarked) {
        canvas_.Stroke().SetColor(0xFFFF0000);
        canvas_.Stroke().SetKind(TBrushKind::Solid);
        canvas_.Stroke().SetThickness(1);
        const double rounded = std::nearbyint(static_cast<double>(run.x));
        if (std::isfinite(rounded) && std::abs(rounded) < 1e9) {
            auto x0 = static_cast<long long>(rounded);
            // The phase comes from x modulo 4, so chunks with even starts share one pattern: at x
            // = 8 the line runs from B+1 down to B-1 at 10, then back to B+1 at 12.
            int d = x0 % 4 == 0 ? 2 : 0;
            const float end = run.x + std::min(w, LongestZigzag);
            while (static_cast<float>(x0) < end) {
                const int next = 2 - d;
                const auto fx = static_cast<float>(x0);
                canvas_.DrawLine({fx, run.B + static_cast<float>(d) - 1},
                                 {fx + 2, run.B + static_cast<float>(next) - 1}, opacity_);
                d = next;
                x0 += 2;
            }
        }
    }
    // The next chunk starts where this one ends.
    run.x += w;
}

void RenderMarkup(TCanvas& canvas, std::string_view markup, const TRectF& bounds, int mouseX, int mouseY,
                  int shadowOffset, bool hitTestOnly, bool measureOnly, bool wordWrap, TAlphaColor urlColor,
                  TAlphaColor shadowColor, const TKitBitmapFinder* bitmapContainer, float opacity,
                  std::string& anchorUnderMouse, std::string& plainText, float& contentWidth,
                  float& contentHeight) {
    // The font, fill colour and stroke colour are saved so that the tags' changes can be undone
    // after the call.
    const std::string family = canvas.Font().Family();
    const float size = canvas.Font().Size();
    const unsigned style = canvas.Font().Style();
    const TAlphaColor fill = canvas.Fill().Color();
    const TAlphaColor stroke = canvas.Stroke().Color();

    MarkupRenderer renderer(canvas, bounds, mouseX, mouseY, shadowOffset, hitTestOnly, measureOnly, wordWrap,
                            urlColor, shadowColor, bitmapContainer, opacity);
    renderer.Render(PreprocessMarkup(markup));
    // Text that produces no lines still reports the height of one "gh" line.
    if (renderer.ContentHeight == 0)
        renderer.ContentHeight = canvas.TextHeight("gh");

    canvas.Fill().SetColor(fill);
    canvas.Stroke().SetColor(stroke);
    canvas.Font().SetFamily(family);
    canvas.Font().SetSize(size);
    canvas.Font().SetStyle(style);
    if (renderer.AnchorFound)
        anchorUnderMouse = renderer.AnchorUnderMouse;
    plainText = std::move(renderer.PlainText);
    contentWidth = renderer.ContentWidth;
    contentHeight = renderer.ContentHeight;
}

} // namespace vorlan
