// libFuzzer target: RenderMarkup in all three modes over random markup, bounds and mouse points.
// No input may crash the engine, read outside its text, loop forever or take more than
// linear-times-lines time.
//
// Input: byte 0 the mode (bits 0-1: 0 draw, 1 measure, 2 and 3 hit-test), word wrap (bit 2) and
// whether pictures are at hand (bit 3); bytes 1-4 the rectangle's width and height, bytes 5-8 the
// mouse point (little-endian 16-bit, signed); the rest is the markup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/paint/RecordingCanvas.h"
#include "tools/markup/MarkupInspector.h"
#include "widgets/markup/KitHTMLEngine.h"

namespace {

int16_t Read16(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

const vorlan::markup::TNamedBitmaps& Pictures() {
    static const vorlan::markup::TNamedBitmaps pictures = [] {
        vorlan::markup::TNamedBitmaps p;
        p.Add("p", 10, 40);
        p.Add("logo", 100, 50);
        p.Add("t", 1, 1);
        p.Add("empty", 0, 0);
        return p;
    }();
    return pictures;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9)
        return 0;
    const uint8_t flags = data[0];
    const int mode = flags & 3;
    const float width = static_cast<float>(Read16(data + 1) % 2000);
    const float height = static_cast<float>(Read16(data + 3) % 2000);
    const int mouseX = Read16(data + 5), mouseY = Read16(data + 7);
    const std::string markup(reinterpret_cast<const char*>(data + 9), size - 9);

    vorlan::TRecordingCanvas canvas(true);
    canvas.Font().SetSize(12);
    canvas.Fill().SetColor(0xFF000000);
    canvas.Stroke().SetKind(flags & 16 ? vorlan::TBrushKind::Solid : vorlan::TBrushKind::None);
    std::string anchor, plain;
    float w = 0, h = 0;
    vorlan::RenderMarkup(canvas, markup, {-3, 5, width, height}, mode >= 2 ? mouseX : (mode == 1 ? 0 : -1),
                         mode >= 2 ? mouseY : (mode == 1 ? 0 : -1), 1, mode >= 2, mode == 1, (flags & 4) != 0,
                         0xFF0000FF, 0xFF808080, flags & 8 ? &Pictures() : nullptr, 1, anchor, plain, w, h);
    return 0;
}
