#pragma once
// vorlan-markup: makes one RenderMarkup call and prints what the engine did, one line each: every
// drawing call in order, then the measured width and height, the plain text and the anchor found.
//
//     vorlan-markup [options] MARKUP        (MARKUP "-" reads the markup from standard input)

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/paint/Bitmap.h"
#include "platform/paint/RecordingCanvas.h"
#include "widgets/KitBitmapFinder.h"

namespace vorlan::markup {

// A container of named pictures, for the inspector and the tests, until the kit's own is at hand.
class TNamedBitmaps : public TKitBitmapFinder {
public:
    // Adds an item holding a w x h picture (0 makes an empty one); later items of the same name
    // are never found.
    void Add(const std::string& name, int w, int h);
    TBitmap* FindBitmap(const std::string& name) const override;
    // The name of the item that holds a picture, for the printed lines.
    std::string NameOf(const TBitmap* bitmap) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TBitmap>>> items_;
};

struct InspectorOptions {
    std::string markup;
    TRectF bounds{0, 0, 300, 200};
    bool wordWrap = true;
    bool measureOnly = false;
    bool hitTestOnly = false;
    int mouseX = -1, mouseY = -1;
    float fontSize = 12;
    std::string fontFamily = "Liberation Sans";
    TAlphaColor color = 0xFF000000;
    TAlphaColor urlColor = 0xFF0000FF;
    TAlphaColor shadowColor = 0xFF808080;
    int shadowOffset = 1;
    bool stroke = false; // solid, else none
    std::vector<std::pair<std::string, std::pair<int, int>>> bitmaps;
    bool fixedMetrics = false;
    std::string png;
    bool readStdin = false;
};

// The options of a command line (without the program's name), or nullopt and a one-line reason.
// Pictures are at most 10,000 pixels a side, and the --bitmap and --png ones of a run together at
// most 64 Mi pixels (256 MB).
std::optional<InspectorOptions> ParseInspectorOptions(const std::vector<std::string>& args, std::string& error);

// The printed lines of one call. With a png file name the call also draws into that picture.
std::string InspectMarkup(const InspectorOptions& options);

// "12", "12.5", "-3.25": three decimals at most, no trailing zeros, "-0" as "0".
std::string FormatNumber(double v);
// Between double quotes, with \\ \" \r \n \t \0 escaped.
std::string QuoteString(const std::string& s);

extern const char* const InspectorUsage;

} // namespace vorlan::markup
