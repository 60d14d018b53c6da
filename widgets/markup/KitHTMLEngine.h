#pragma once
// The markup engine: lays a small HTML-like markup out line by line inside a rectangle and, in one
// pass chosen by its flags, draws it, measures it, strips it to plain text and finds the anchor
// under a point. Each call starts afresh from the first character; nothing is kept between calls.
//
// Each line is run twice: a measuring run decides what fits and how tall the line is, then a
// placing run over exactly that text draws it at its aligned position (or, when hit-testing,
// measures it again there). The tags are in MarkupTags.cpp.

#include <string>
#include <string_view>

#include "platform/paint/Canvas.h"

namespace vorlan {

class TKitBitmapFinder;

// canvas: its Font, Fill colour and Stroke are the starting state and come back as they were
// (font, fill colour and stroke colour; an error zigzag leaves the stroke solid, 1 unit thick).
// mouseX, mouseY: the point to hit-test. hitTestOnly: placing runs measure instead of drawing.
// measureOnly: no placing runs at all. bitmapContainer: where images are found by name, or none.
// anchorUnderMouse is left as it was when no anchor is under the point.
void RenderMarkup(TCanvas& canvas, std::string_view markup, const TRectF& bounds, int mouseX, int mouseY,
                  int shadowOffset, bool hitTestOnly, bool measureOnly, bool wordWrap, TAlphaColor urlColor,
                  TAlphaColor shadowColor, const TKitBitmapFinder* bitmapContainer, float opacity,
                  std::string& anchorUnderMouse, std::string& plainText, float& contentWidth,
                  float& contentHeight);

} // namespace vorlan
