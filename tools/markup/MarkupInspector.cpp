/*
 * Turns a command line into InspectorOptions, makes one RenderMarkup call on a recording canvas,
 * and prints each recorded drawing call as a text line, followed by the measured width, height,
 * plain text and anchor. ParseInspectorOptions checks every value and the picture limits before
 * anything is drawn, so InspectMarkup allocates the --bitmap pictures and the optional PNG image
 * without checking sizes again. TNamedBitmaps serves two sides: it lets the engine look pictures
 * up by name, ignoring ASCII case, and it lets the printer turn a drawn bitmap back into its name.
 * With --png, the recording canvas is also handed a painter canvas whose origin is moved to the
 * bounds' top-left corner.
 */
#include "tools/markup/MarkupInspector.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "widgets/markup/KitHTMLEngine.h"

namespace vorlan::markup {

// main prints this after the one-line reason when parsing fails.
const char* const InspectorUsage =
    "usage: vorlan-markup [--bounds L,T,R,B] [--no-wrap] [--measure | --hit X,Y] [--font-size N] "
    "[--font-family NAME] [--color #AARRGGBB] [--url-color #AARRGGBB] [--shadow-color #AARRGGBB] "
    "[--shadow-offset N] [--stroke none|solid] [--bitmap NAME=WxH]... [--fixed-metrics | --png FILE] MARKUP|-";

namespace {

// The largest picture --bitmap or --png makes, in either direction.
constexpr int LargestBitmap = 10000;
// All pictures of one run together, --bitmap ones and the --png one: 256 MB at four bytes a pixel.
constexpr long long MostPicturePixels = 64LL << 20;

// Only the ASCII letters a to z change. Every other byte, including each byte of a UTF-8 sequence,
// passes through unchanged.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares equal lengths byte by byte, ignoring ASCII case, so "Logo" matches "LOGO" and strings
// of different lengths never match.
bool SameAsciiText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// The empty check is needed: strtod converts nothing from "", and end would then equal the
// string's end, so "" would pass as 0. Trailing text such as "12px" fails the end check. "inf" and
// "nan" parse, but isfinite rejects them.
std::optional<double> ParseNumber(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Accepts "3" or "3.0" but not "3.5". Magnitudes above 1e9 are rejected, so the cast to int cannot
// overflow.
std::optional<int> ParseInt(const std::string& s) {
    const auto v = ParseNumber(s);
    if (!v || *v != std::floor(*v) || std::abs(*v) > 1e9)
        return std::nullopt;
    return static_cast<int>(*v);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    if (!s.empty() && s.back() == sep)
        parts.emplace_back();
    return parts;
}

// Takes exactly '#' plus eight hex digits in either case, shifted in four bits at a time from the
// most significant digit, so "#80ff0000" yields 0x80FF0000.
std::optional<TAlphaColor> ParseColor(const std::string& s) {
    if (s.size() != 9 || s[0] != '#')
        return std::nullopt;
    TAlphaColor c = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const char u = UpperAscii(s[i]);
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            return std::nullopt;
        c = c << 4 | static_cast<TAlphaColor>(d);
    }
    return c;
}

// Prints eight upper-case, zero-padded hex digits, the form ParseColor reads back.
std::string FormatColor(TAlphaColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", c);
    return buf;
}

// Style bits 0 to 3 show as b, i, u, s in that order, or '-' when clear. Style 5 (bits 0 and 2)
// prints "b-u-". Higher bits are not shown.
std::string FormatStyle(unsigned style) {
    std::string s = "----";
    const char letters[] = "bius";
    for (int i = 0; i < 4; ++i)
        if (style & (1u << i))
            s[static_cast<size_t>(i)] = letters[i];
    return s;
}

std::string Corners(const TRectF& r) {
    return FormatNumber(r.Left) + " " + FormatNumber(r.Top) + " " + FormatNumber(r.Right) + " " +
           FormatNumber(r.Bottom);
}

// The picture --png draws into: the rectangle's size, whole pixels.
std::pair<int, int> PngSize(const TRectF& bounds) {
    // Rounds each span up and clamps it to 1..LargestBitmap, so empty or reversed bounds still
    // give one pixel. Left 0.5 and Right 10.2 give ceil(9.7) = 10.
    auto side = [](float from, float to) {
        return static_cast<int>(std::clamp(std::ceil(to - from), 1.0f, static_cast<float>(LargestBitmap)));
    };
    return {side(bounds.Left, bounds.Right), side(bounds.Top, bounds.Bottom)};
}

} // namespace

// A zero width or height leaves the TBitmap without an image. Items are only appended and
// FindBitmap returns the first match, which is why later duplicates stay hidden.
void TNamedBitmaps::Add(const std::string& name, int w, int h) {
    auto bitmap = std::make_unique<TBitmap>();
    if (w > 0 && h > 0) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0x80, 0xC0));
        bitmap->SetImage(image);
    }
    items_.emplace_back(name, std::move(bitmap));
}

// Linear search, first name equal ignoring ASCII case, or nullptr.
TBitmap* TNamedBitmaps::FindBitmap(const std::string& name) const {
    for (const auto& [n, b] : items_)
        if (SameAsciiText(n, name))
            return b.get();
    return nullptr;
}

// Matches by pointer identity. A pointer this container doesn't own, null included, gives an empty
// name.
std::string TNamedBitmaps::NameOf(const TBitmap* bitmap) const {
    for (const auto& [n, b] : items_)
        if (b.get() == bitmap)
            return n;
    return {};
}

std::string FormatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Other control bytes and non-ASCII bytes are copied as they are.
std::string QuoteString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Single pass. Value-less flags are matched first, and every other option takes the next argument
// even if it starts with "--". A repeated option overwrites the earlier value, except --bitmap,
// which accumulates. Combinations and the pixel budget are checked after the loop.
std::optional<InspectorOptions> ParseInspectorOptions(const std::vector<std::string>& args, std::string& error) {
    InspectorOptions o;
    bool haveMarkup = false, hit = false;
    auto fail = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Needs "--" plus at least one more character, so "-" (standard input) and a bare "--" are
        // taken as markup.
        const bool option = a.size() > 2 && a[0] == '-' && a[1] == '-';
        if (!option) {
            if (haveMarkup)
                return fail("more than one markup given");
            haveMarkup = true;
            if (a == "-")
                o.readStdin = true;
            else
                o.markup = a;
            continue;
        }
        if (a == "--no-wrap") {
            o.wordWrap = false;
            continue;
        }
        if (a == "--measure") {
            o.measureOnly = true;
            continue;
        }
        if (a == "--fixed-metrics") {
            o.fixedMetrics = true;
            continue;
        }
        // An unknown option in last position therefore reports "needs a value" instead of "unknown
        // option".
        if (i + 1 >= args.size())
            return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--bounds") {
            // Both counts are checked, so any unparsable part fails. Right below Left is not
            // rejected; PngSize clamps it.
            const auto parts = Split(v, ',');
            std::vector<double> n;
            for (const std::string& p : parts)
                if (const auto x = ParseNumber(p))
                    n.push_back(*x);
            if (parts.size() != 4 || n.size() != 4)
                return fail("--bounds wants L,T,R,B");
            o.bounds = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                        static_cast<float>(n[3])};
        } else if (a == "--hit") {
            const auto parts = Split(v, ',');
            if (parts.size() != 2 || !ParseInt(parts[0]) || !ParseInt(parts[1]))
                return fail("--hit wants X,Y in whole units");
            hit = true;
            o.mouseX = *ParseInt(parts[0]);
            o.mouseY = *ParseInt(parts[1]);
        } else if (a == "--font-size") {
            const auto n = ParseNumber(v);
            // Accepts any finite number from -10000 to 10000.
            if (!n || std::abs(*n) > 10000)
                return fail("--font-size wants a number");
            o.fontSize = static_cast<float>(*n);
        } else if (a == "--font-family") {
            o.fontFamily = v;
        } else if (a == "--color" || a == "--url-color" || a == "--shadow-color") {
            const auto c = ParseColor(v);
            if (!c)
                return fail(a + " wants #AARRGGBB");
            (a == "--color" ? o.color : a == "--url-color" ? o.urlColor : o.shadowColor) = *c;
        } else if (a == "--shadow-offset") {
            const auto n = ParseInt(v);
            if (!n)
                return fail("--shadow-offset wants a whole number");
            o.shadowOffset = *n;
        } else if (a == "--stroke") {
            if (v != "none" && v != "solid")
                return fail("--stroke wants none or solid");
            o.stroke = v == "solid";
        } else if (a == "--bitmap") {
            // rfind lets the name contain '=': "a=b=3x4" gives the name "a=b" and a 3x4 picture.
            // eq == 0 rejects an empty name. Zero sizes and repeated names are accepted.
            const size_t eq = v.rfind('=');
            const auto size = eq == std::string::npos ? std::vector<std::string>{} : Split(v.substr(eq + 1), 'x');
            const auto w = size.size() == 2 ? ParseInt(size[0]) : std::nullopt;
            const auto h = size.size() == 2 ? ParseInt(size[1]) : std::nullopt;
            if (!w || !h || *w < 0 || *h < 0 || *w > LargestBitmap || *h > LargestBitmap || eq == 0)
                return fail("--bitmap wants NAME=WxH");
            o.bitmaps.push_back({v.substr(0, eq), {*w, *h}});
        } else if (a == "--png") {
            o.png = v;
        } else {
            return fail("unknown option " + a);
        }
    }
    // These checks run only after all arguments have been read, so the order of options does not
    // matter to them.
    if (!haveMarkup)
        return fail("no markup given");
    if (hit && o.measureOnly)
        return fail("--measure and --hit exclude each other");
    if (o.fixedMetrics && !o.png.empty())
        return fail("--png draws with real fonts, not with --fixed-metrics");
    // Sums the --bitmap areas and the PNG area. A single 10000x10000 --bitmap is 100,000,000
    // pixels, above 64 << 20 = 67,108,864, and is rejected.
    long long pixels = 0;
    for (const auto& [name, size] : o.bitmaps)
        pixels += static_cast<long long>(size.first) * size.second;
    if (!o.png.empty()) {
        const auto [w, h] = PngSize(o.bounds);
        pixels += static_cast<long long>(w) * h;
    }
    if (pixels > MostPicturePixels)
        return fail("the --bitmap and --png pictures together hold " + std::to_string(pixels) +
                    " pixels, more than " + std::to_string(MostPicturePixels));
    // With --measure, the mouse position sent to RenderMarkup is 0,0 instead of the default -1,-1.
    if (o.measureOnly)
        o.mouseX = o.mouseY = 0;
    // hitTestOnly comes only from whether --hit was seen.
    o.hitTestOnly = hit;
    return o;
}

std::string InspectMarkup(const InspectorOptions& o) {
    TNamedBitmaps bitmaps;
    for (const auto& [name, size] : o.bitmaps)
        bitmaps.Add(name, size.first, size.second);

    // The image, painter and painter canvas exist only with --png and must outlive RenderMarkup,
    // which draws through them.
    QImage picture;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TPainterCanvas> painted;
    if (!o.png.empty()) {
        const auto [w, h] = PngSize(o.bounds);
        picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        painter = std::make_unique<QPainter>(&picture);
        // Maps the bounds' top-left corner to pixel 0,0: bounds 10,20,110,70 draw into a 100x50
        // image.
        painter->translate(-o.bounds.Left, -o.bounds.Top);
        painted = std::make_unique<TPainterCanvas>(*painter);
    }
    // The initial font, fill and stroke state RenderMarkup starts from. The stroke colour and
    // thickness are fixed; only its kind follows --stroke.
    TRecordingCanvas canvas(o.fixedMetrics, painted.get());
    canvas.Font().SetFamily(o.fontFamily);
    canvas.Font().SetSize(o.fontSize);
    canvas.Font().SetStyle(0);
    canvas.Fill().SetColor(o.color);
    canvas.Stroke().SetKind(o.stroke ? TBrushKind::Solid : TBrushKind::None);
    canvas.Stroke().SetColor(0xFF000000);
    canvas.Stroke().SetThickness(1);

    std::string anchor, plain;
    float width = 0, height = 0;
    // With no --bitmap, the engine gets no picture finder at all rather than an empty one.
    RenderMarkup(canvas, o.markup, o.bounds, o.mouseX, o.mouseY, o.shadowOffset, o.hitTestOnly, o.measureOnly,
                 o.wordWrap, o.urlColor, o.shadowColor, o.bitmaps.empty() ? nullptr : &bitmaps, 1, anchor, plain,
                 width, height);
    // Painting is ended before the image is written to the --png file.
    if (painter) {
        painter->end();
        picture.save(QString::fromStdString(o.png), "PNG");
    }

    std::string out;
    // One line per recorded call, in recording order. Numbers go through FormatNumber and strings
    // through QuoteString, so the output is stable text.
    for (const TRecordedCall& c : canvas.Calls()) {
        switch (c.kind) {
        case TRecordedCall::Kind::Text:
            out += "text " + Corners(c.rect) + " " + FormatColor(c.color) + " " + FormatStyle(c.style) + " " +
                   FormatNumber(c.size) + " " + QuoteString(c.family) + " " + QuoteString(c.text);
            break;
        case TRecordedCall::Kind::Rect:
            out += "rect " + Corners(c.rect) + " " + FormatColor(c.color);
            break;
        case TRecordedCall::Kind::Ellipse:
            out += "ellipse " + Corners(c.rect) + " " + FormatColor(c.color);
            break;
        case TRecordedCall::Kind::Line:
            out += "line " + FormatNumber(c.from.X) + " " + FormatNumber(c.from.Y) + " " + FormatNumber(c.to.X) +
                   " " + FormatNumber(c.to.Y) + " " + FormatColor(c.color) + " " +
                   (c.strokeKind == TBrushKind::None ? "none" : "solid") + " " + FormatNumber(c.thickness);
            break;
        case TRecordedCall::Kind::Bitmap:
            // A picture not held by this container prints with an empty name.
            out += "bitmap " + bitmaps.NameOf(c.bitmap) + " " + Corners(c.rect);
            break;
        case TRecordedCall::Kind::Tiles:
            out += "tiles " + bitmaps.NameOf(c.bitmap) + " " + Corners(c.rect);
            break;
        }
        out += '\n';
    }
    // These four lines are always printed, even when nothing was drawn.
    out += "width " + FormatNumber(width) + "\n";
    out += "height " + FormatNumber(height) + "\n";
    out += "plain " + QuoteString(plain) + "\n";
    out += "anchor " + QuoteString(anchor) + "\n";
    return out;
}

} // namespace vorlan::markup
