/*
 * Turns the canvas's brushes, strokes and font into Qt brushes, pens and paths, and draws with
 * them on a QPainter. TGradient, TBrush and TStrokeBrush hold a look and register their properties
 * for the description notation. Each of their setters runs the change handler only when the value
 * differs, and a brush's gradient reports through the brush's own handler. Every TPainterCanvas
 * call first returns when nothing would show, then sets opacity and hints and builds the Qt brush
 * or pen from the current Fill or Stroke over the rectangle being drawn, so a gradient stretches
 * to each shape. Single-line text widths go through one process-wide cache, bounded by font count
 * and by bytes.
 */
#include "platform/paint/Canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace vorlan {

namespace {

// ok ends false when the value is not a collection or when any item has a name other than Color or
// Offset, or a value that does not convert. The points are still built, so the caller must check
// ok. An empty collection gives ok true and no points.
std::vector<TGradientPoint> PointsFromValue(const Value& v, bool& ok) {
    std::vector<TGradientPoint> points;
    ok = v.kind == Value::Kind::Collection;
    for (const ValueItem& item : v.items) {
        TGradientPoint p;
        for (const auto& [name, value] : item) {
            if (SameText(name, "Color") && value.AsColor())
                p.Color = *value.AsColor();
            else if (SameText(name, "Offset") && value.AsFloat())
                p.Offset = static_cast<float>(*value.AsFloat());
            else
                ok = false;
        }
        // A point whose item leaves out Color or Offset keeps that field's default.
        points.push_back(p);
    }
    return points;
}

// Writes Color before Offset in each item, the order the reader accepts in any order.
Value PointsToValue(const std::vector<TGradientPoint>& points) {
    Value v;
    v.kind = Value::Kind::Collection;
    for (const TGradientPoint& p : points)
        v.items.push_back({{"Color", Value::Color(p.Color)}, {"Offset", Value::Float(p.Offset)}});
    return v;
}

QColor ToQColor(TAlphaColor c) {
    return QColor::fromRgba(c);
}

QRectF ToQRect(const TRectF& r) {
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

// Any kind other than Solid or Gradient paints nothing.
QBrush ToQBrush(const TBrush& brush, const TRectF& r) {
    if (brush.Kind() == TBrushKind::Solid)
        return QBrush(ToQColor(brush.Color()));
    if (brush.Kind() != TBrushKind::Gradient)
        return Qt::NoBrush;
    const TGradient& g = brush.Gradient();
    // Maps a position given in fractions of r to canvas coordinates: with r at Left 10, Top 20,
    // 100 wide and 50 high, (0.5, 1) lands at (60, 70).
    auto at = [&](TPointF p) { return QPointF(r.Left + p.X * r.Width(), r.Top + p.Y * r.Height()); };
    QGradientStops stops;
    for (const TGradientPoint& p : g.Points())
        stops.append({std::clamp<qreal>(p.Offset, 0, 1), ToQColor(p.Color)});
    // A stable sort keeps stops with equal offsets in their listed order, which gives a hard
    // colour edge at that offset.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A radial gradient ignores the start and stop positions: it is centred on r with a radius of
    // half its larger side.
    if (g.Style() == TGradientStyle::Radial) {
        QRadialGradient radial(ToQRect(r).center(), std::max(r.Width(), r.Height()) / 2);
        radial.setStops(stops);
        return QBrush(radial);
    }
    QLinearGradient linear(at(g.StartPosition().Point()), at(g.StopPosition().Point()));
    linear.setStops(stops);
    return QBrush(linear);
}

QPen ToQPen(const TStrokeBrush& stroke, const TRectF& r) {
    QPen pen(ToQBrush(stroke, r), stroke.Thickness());
    pen.setCapStyle(stroke.Cap() == TStrokeCap::Round ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(stroke.Join() == TStrokeJoin::Round   ? Qt::RoundJoin
                     : stroke.Join() == TStrokeJoin::Bevel ? Qt::BevelJoin
                                                           : Qt::MiterJoin);
    // Indexed by TStrokeDash's order, so this table must follow the enum; Custom draws as a solid
    // line.
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    pen.setStyle(styles[static_cast<int>(stroke.Dash())]);
    return pen;
}

// A rectangle whose chosen corners are rounded or cut off by the radii.
QPainterPath RectPath(const TRectF& r, float xRadius, float yRadius, unsigned corners, TCornerType type) {
    QPainterPath path;
    // Radii are clamped to half the side, so a 100 x 40 rectangle asked for 30 by 30 gets rx 30
    // and ry 20.
    const qreal rx = std::clamp<qreal>(xRadius, 0, r.Width() / 2);
    const qreal ry = std::clamp<qreal>(yRadius, 0, r.Height() / 2);
    // No radius or no chosen corner gives a plain rectangle.
    if (rx <= 0 || ry <= 0 || (corners & AllCorners) == 0) {
        path.addRect(ToQRect(r));
        return path;
    }
    const qreal l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
    // Only Bevel and InnerLine cut the corner with a straight line; every other type draws an arc.
    const bool round = type != TCornerType::Bevel && type != TCornerType::InnerLine;
    // Each corner: where the previous edge ends, the corner point, the arc's start angle.
    struct Corner {
        unsigned flag;
        QPointF edgeEnd, next;
        QRectF arc;
        qreal startAngle;
    };
    // Walked clockwise from the top-left. In the 100 x 40 example the top-left corner goes from
    // (0, 20) along the arc in (0, 0, 60, 40), starting at 180 degrees and sweeping -90, to (30,
    // 0).
    const Corner list[] = {
        {crTopLeft, {l, t + ry}, {l + rx, t}, {l, t, 2 * rx, 2 * ry}, 180},
        {crTopRight, {rt - rx, t}, {rt, t + ry}, {rt - 2 * rx, t, 2 * rx, 2 * ry}, 90},
        {crBottomRight, {rt, b - ry}, {rt - rx, b}, {rt - 2 * rx, b - 2 * ry, 2 * rx, 2 * ry}, 0},
        {crBottomLeft, {l + rx, b}, {l, b - ry}, {l, b - 2 * ry, 2 * rx, 2 * ry}, 270},
    };
    // A corner not in the mask is reached as the plain rectangle corner at the same index, so this
    // array must keep the order of the list above.
    const QPointF square[] = {{l, t}, {rt, t}, {rt, b}, {l, b}};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = list[i];
        if (!(corners & c.flag)) {
            i == 0 ? path.moveTo(square[i]) : path.lineTo(square[i]);
            continue;
        }
        i == 0 ? path.moveTo(c.edgeEnd) : path.lineTo(c.edgeEnd);
        if (round)
            path.arcTo(c.arc, c.startAngle, -90);
        else
            path.lineTo(c.next);
    }
    path.closeSubpath();
    return path;
}

// Trailing, or any value other than Leading and Center, aligns right or bottom.
int AlignFlags(TTextAlign horz, TTextAlign vert) {
    const int h = horz == TTextAlign::Leading  ? Qt::AlignLeft
                  : horz == TTextAlign::Center ? Qt::AlignHCenter
                                               : Qt::AlignRight;
    const int v = vert == TTextAlign::Leading  ? Qt::AlignTop
                  : vert == TTextAlign::Center ? Qt::AlignVCenter
                                               : Qt::AlignBottom;
    return h | v;
}

} // namespace

// Built once on the first call and shared after.
const std::vector<std::pair<std::string, unsigned>>& CornerNames() {
    static const std::vector<std::pair<std::string, unsigned>> names{{"crTopLeft", crTopLeft},
                                                                     {"crTopRight", crTopRight},
                                                                     {"crBottomLeft", crBottomLeft},
                                                                     {"crBottomRight", crBottomRight}};
    return names;
}

const std::vector<std::pair<std::string, unsigned>>& SideNames() {
    static const std::vector<std::pair<std::string, unsigned>> names{
        {"sdTop", sdTop}, {"sdLeft", sdLeft}, {"sdBottom", sdBottom}, {"sdRight", sdRight}};
    return names;
}

VORLAN_DEFINE_CLASS(TGradient, [](ClassInfo& c) {
    // A collection with any bad item is refused whole and leaves the old points.
    c.Add({"Points",
           [](TPersistent& o, const Value& v) {
               bool ok = false;
               auto points = PointsFromValue(v, ok);
               if (ok)
                   static_cast<TGradient&>(o).SetPoints(std::move(points));
               return ok;
           },
           [](const TPersistent& o) -> std::optional<Value> {
               return PointsToValue(static_cast<const TGradient&>(o).Points());
           },
           {},
           {}});
    // The casts pick the non-const overloads, which hand out the position to be filled in.
    c.Object("StartPosition", static_cast<TPosition* (TGradient::*)()>(&TGradient::StartPosition));
    c.Object("StopPosition", static_cast<TPosition* (TGradient::*)()>(&TGradient::StopPosition));
    c.Enum("Style", &TGradient::Style, &TGradient::SetStyle,
           {{"gsLinear", TGradientStyle::Linear}, {"gsRadial", TGradientStyle::Radial}});
})

VORLAN_DEFINE_CLASS(TBrush, [](ClassInfo& c) {
    c.Enum(
        "Kind", &TBrush::Kind, &TBrush::SetKind,
        {{"bkNone", TBrushKind::None}, {"bkSolid", TBrushKind::Solid}, {"bkGradient", TBrushKind::Gradient}});
    c.Color("Color", &TBrush::Color, &TBrush::SetColor);
    c.Object("Gradient", static_cast<TGradient* (TBrush::*)()>(&TBrush::Gradient));
})

VORLAN_DEFINE_CLASS(TStrokeBrush, [](ClassInfo& c) {
    c.Property("Thickness", &TStrokeBrush::Thickness, &TStrokeBrush::SetThickness);
    c.Enum("Cap", &TStrokeBrush::Cap, &TStrokeBrush::SetCap,
           {{"scFlat", TStrokeCap::Flat}, {"scRound", TStrokeCap::Round}});
    c.Enum(
        "Join", &TStrokeBrush::Join, &TStrokeBrush::SetJoin,
        {{"sjMiter", TStrokeJoin::Miter}, {"sjRound", TStrokeJoin::Round}, {"sjBevel", TStrokeJoin::Bevel}});
    c.Enum("Dash", &TStrokeBrush::Dash, &TStrokeBrush::SetDash,
           {{"sdSolid", TStrokeDash::Solid},
            {"sdDash", TStrokeDash::Dash},
            {"sdDot", TStrokeDash::Dot},
            {"sdDashDot", TStrokeDash::DashDot},
            {"sdDashDotDot", TStrokeDash::DashDotDot},
            {"sdCustom", TStrokeDash::Custom}});
})

TGradient::TGradient(std::function<void()> changed)
    : changed_(std::move(changed)), start_({0, 0}, [this] { changed_(); }),
      stop_({0, 1}, [this] { changed_(); }) {}

// Equal lists return early, so loading the same points again does not report a change.
void TGradient::SetPoints(std::vector<TGradientPoint> points) {
    if (points == points_)
        return;
    points_ = std::move(points);
    changed_();
}

void TGradient::SetStyle(TGradientStyle s) {
    if (s == style_)
        return;
    style_ = s;
    changed_();
}

// Goes through the setters, so each property that differs reports separately and the handler may
// run several times.
void TGradient::Assign(const TGradient& other) {
    SetPoints(other.points_);
    start_.SetPoint(other.start_.Point());
    stop_.SetPoint(other.stop_.Point());
    SetStyle(other.style_);
}

// The gradient's handler captures this, which is why a brush cannot be copied or assigned.
TBrush::TBrush(TBrushKind kind, TAlphaColor color)
    : kind_(kind), color_(color), gradient_([this] { Changed(); }) {}

void TBrush::SetKind(TBrushKind k) {
    if (k == kind_)
        return;
    kind_ = k;
    Changed();
}

void TBrush::SetColor(TAlphaColor c) {
    if (c == color_)
        return;
    color_ = c;
    Changed();
}

void TBrush::Assign(const TBrush& other) {
    SetKind(other.kind_);
    SetColor(other.color_);
    gradient_.Assign(other.gradient_);
}

void TBrush::Changed() {
    if (OnChanged)
        OnChanged();
}

TStrokeBrush::TStrokeBrush(TBrushKind kind, TAlphaColor color) : TBrush(kind, color) {}

void TStrokeBrush::SetThickness(float t) {
    // Negative widths become 0, and a zero-width stroke is skipped by every outline call below.
    t = std::max(0.0f, t);
    if (t == thickness_)
        return;
    thickness_ = t;
    Changed();
}

void TStrokeBrush::SetCap(TStrokeCap c) {
    if (c == cap_)
        return;
    cap_ = c;
    Changed();
}

void TStrokeBrush::SetJoin(TStrokeJoin j) {
    if (j == join_)
        return;
    join_ = j;
    Changed();
}

void TStrokeBrush::SetDash(TStrokeDash d) {
    if (d == dash_)
        return;
    dash_ = d;
    Changed();
}

void TStrokeBrush::Assign(const TStrokeBrush& other) {
    TBrush::Assign(other);
    SetThickness(other.thickness_);
    SetCap(other.cap_);
    SetJoin(other.join_);
    SetDash(other.dash_);
}

void AssignFont(TFont& to, const TFont& from) {
    to.SetFamily(from.Family());
    to.SetSize(from.Size());
    to.SetStyle(from.Style());
}

TSizeF MeasureText(const TFont& font, const std::string& text, bool wordWrap, float maxWidth) {
    if (text.empty())
        return {0, 0};
    const QFontMetricsF metrics(font.ToQFont());
    // 1e6 stands for no bound: without word wrap, or with no width given, lines break only at line
    // breaks.
    const qreal width = wordWrap && maxWidth > 0 ? maxWidth : 1e6;
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
    const QRectF r = metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, QString::fromStdString(text));
    return {static_cast<float>(r.width()), static_cast<float>(r.height())};
}

TSizeF AutoSizeForText(const TFont& font, const std::string& text, bool wordWrap, float width) {
    const TSizeF size = MeasureText(font, text, wordWrap, width);
    // With word wrap and a width of 120, the control is 120 wide even when the text measures less.
    return {wordWrap && width > 0 ? width : size.Width, size.Height};
}

TCanvas::TCanvas() : fill_(TBrushKind::Solid, 0xFF000000), stroke_(TBrushKind::Solid, 0xFF000000) {}

namespace {

// What one font measured. Layouts that are redone on every paint and mouse move (markup) measure
// the same words again and again; asking the font each time is most of their cost.
struct FontMeasures {
    explicit FontMeasures(const TFont& font) : metrics(font.ToQFont()), height(metrics.height()) {}
    QFontMetricsF metrics;
    float height;
    std::unordered_map<std::string, float> widths;
};

// The remembered widths of every font together hold at most this many bytes, their texts and a
// rough cost per entry: a key can be a whole text (markup without word wrap is one chunk), so a
// bound by entries alone would let a long text that changes often keep gigabytes.
constexpr size_t MostMeasureBytes = 8u << 20;
constexpr size_t BytesPerMeasure = 64;

struct MeasureCache {
    using Key = std::tuple<std::string, float, unsigned>;
    std::map<Key, FontMeasures> fonts;
    size_t bytes = 0;
};

MeasureCache& Measures() {
    // Never freed: a font's metrics must not outlive the application object at exit.
    static auto& cache = *new MeasureCache;
    return cache;
}

// The returned reference stays valid until a later call finds 64 fonts held and clears them all.
FontMeasures& MeasuresFor(const TFont& font) {
    MeasureCache& cache = Measures();
    MeasureCache::Key key{font.Family(), font.Size(), font.Style()};
    auto it = cache.fonts.find(key);
    if (it == cache.fonts.end()) {
        if (cache.fonts.size() >= 64) {
            cache.fonts.clear(); // a bound, not a policy: programs use a handful of fonts
            cache.bytes = 0;
        }
        it = cache.fonts.emplace(std::move(key), FontMeasures(font)).first;
    }
    return it->second;
}

void RememberWidth(FontMeasures& m, const std::string& text, float width) {
    MeasureCache& cache = Measures();
    // "Hello" costs 5 + 64 = 69 bytes against the total.
    const size_t cost = text.size() + BytesPerMeasure;
    if (cost > MostMeasureBytes)
        return; // a text this long is measured each time
    // Passing the bound forgets the widths of every font but keeps their metrics, and the count
    // starts again from zero.
    if (cache.bytes + cost > MostMeasureBytes) {
        for (auto& [key, font] : cache.fonts)
            font.widths.clear();
        cache.bytes = 0;
    }
    m.widths.emplace(text, width);
    cache.bytes += cost;
}

} // namespace

size_t TextMeasureCacheBytes() {
    return Measures().bytes;
}

// Text with a line break is measured as a block and is not cached; the widest line gives the
// width.
float TCanvas::TextWidth(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos)
        return MeasureText(font_, text, false, 0).Width;
    FontMeasures& m = MeasuresFor(font_);
    if (const auto it = m.widths.find(text); it != m.widths.end())
        return it->second;
    // The width is taken from the horizontal advance, which can differ from the painted bounds.
    const float w = static_cast<float>(m.metrics.horizontalAdvance(QString::fromStdString(text)));
    RememberWidth(m, text, w);
    return w;
}

float TCanvas::TextHeight(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos)
        return MeasureText(font_, text, false, 0).Height;
    // A single line's height is the font's line height whatever the text, an empty string
    // included.
    return MeasuresFor(font_).height;
}

void TPainterCanvas::FillRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                              TCornerType type) {
    // fillPath takes its brush directly, so the painter's own brush and pen stay unchanged here.
    if (Fill().Kind() == TBrushKind::None || opacity <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.fillPath(RectPath(r, xRadius, yRadius, corners, type), ToQBrush(Fill(), r));
}

void TPainterCanvas::DrawRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                              TCornerType type, unsigned sides) {
    // An empty side mask, no stroke kind, zero thickness or no opacity draws nothing.
    if (Stroke().Kind() == TBrushKind::None || Stroke().Thickness() <= 0 || opacity <= 0 ||
        (sides & AllSides) == 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::Antialiasing);
    const QPen pen = ToQPen(Stroke(), r);
    if ((sides & AllSides) == AllSides) {
        painter_.strokePath(RectPath(r, xRadius, yRadius, corners, type), pen);
        return;
    }
    // Only some edges: straight lines, without the corners' curves.
    painter_.setPen(pen);
    // Radii, corners and corner type play no part when only some sides are drawn.
    if (sides & sdTop)
        painter_.drawLine(QPointF(r.Left, r.Top), QPointF(r.Right, r.Top));
    if (sides & sdLeft)
        painter_.drawLine(QPointF(r.Left, r.Top), QPointF(r.Left, r.Bottom));
    if (sides & sdBottom)
        painter_.drawLine(QPointF(r.Left, r.Bottom), QPointF(r.Right, r.Bottom));
    if (sides & sdRight)
        painter_.drawLine(QPointF(r.Right, r.Top), QPointF(r.Right, r.Bottom));
}

void TPainterCanvas::FillEllipse(const TRectF& r, float opacity) {
    if (Fill().Kind() == TBrushKind::None || opacity <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::Antialiasing);
    // Each call sets the pen and brush it uses itself, so what an earlier call left on the painter
    // does not carry over into its result.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQBrush(Fill(), r));
    painter_.drawEllipse(ToQRect(r));
}

void TPainterCanvas::DrawEllipse(const TRectF& r, float opacity) {
    if (Stroke().Kind() == TBrushKind::None || Stroke().Thickness() <= 0 || opacity <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(ToQPen(Stroke(), r));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(ToQRect(r));
}

void TPainterCanvas::DrawLine(TPointF from, TPointF to, float opacity) {
    if (Stroke().Kind() == TBrushKind::None || Stroke().Thickness() <= 0 || opacity <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::Antialiasing);
    // A gradient stroke spans the line's bounding box, which has no height for a horizontal line.
    const TRectF box{std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X),
                     std::max(from.Y, to.Y)};
    painter_.setPen(ToQPen(Stroke(), box));
    painter_.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
}

void TPainterCanvas::FillText(const TRectF& r, const std::string& text, bool wordWrap, float opacity,
                              TTextAlign horz, TTextAlign vert) {
    if (text.empty() || Fill().Kind() == TBrushKind::None || opacity <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setFont(Font().ToQFont());
    // The text is drawn with a one-unit pen made from the Fill, so a gradient spreads over r.
    painter_.setPen(QPen(ToQBrush(Fill(), r), 1));
    // Text may run past its box, as a label's descenders do in a tight one.
    const int flags = AlignFlags(horz, vert) | Qt::TextDontClip | (wordWrap ? Qt::TextWordWrap : 0);
    // A U+0000 asks for everything before it, trailing spaces included, to count as text (the markup
    // engine ends an anchor's last space with one so the underline reaches it); drawn as it is it
    // would show a glyph, so it becomes a zero-width space.
    QString s = QString::fromStdString(text);
    // This swap happens after measuring, so widths counted with U+0000 still stand once it is
    // drawn.
    s.replace(QChar(0), QChar(0x200B));
    painter_.drawText(ToQRect(r), flags, s);
}

void TPainterCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& src, const TRectF& dst, float opacity,
                                bool highSpeed) {
    // Both a source-rectangle check and this guard come before Image(), so a skipped call never
    // decodes the picture.
    if (bitmap.IsEmpty() || opacity <= 0 || dst.Width() <= 0 || dst.Height() <= 0)
        return;
    painter_.setOpacity(opacity);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, !highSpeed);
    const QRectF source = ToQRect(src);
    const QRectF target = ToQRect(dst);
    // A picture drawn much smaller than it is (a 256-pixel icon in 26 units) would alias under plain
    // bilinear sampling; the whole picture is resampled once to the size it lands at instead.
    const QTransform& t = painter_.worldTransform();
    const QRectF device = t.mapRect(target);
    const bool whole = source == QRectF(0, 0, bitmap.Width(), bitmap.Height());
    // Resampling only covers the whole picture under a transform that at most moves and scales,
    // and only past half size. A 256-pixel icon in 26 units at scale 1 lands on 26 device pixels,
    // 52 < 256, so it is drawn from a 26 x 26 copy.
    if (!highSpeed && whole && t.type() <= QTransform::TxScale && device.width() * 2 < source.width() &&
        device.height() * 2 < source.height()) {
        // Rounded, and at least one pixel, so a sliver of a target still gets an image.
        const QSize size(std::max(1, static_cast<int>(std::lround(device.width()))),
                         std::max(1, static_cast<int>(std::lround(device.height()))));
        painter_.drawImage(target, bitmap.ScaledTo(size));
        return;
    }
    // Otherwise the full picture is decoded, if it was not yet, and sampled directly.
    painter_.drawImage(target, bitmap.Image(), source);
}

void TPainterCanvas::TileBitmap(const TBitmap& bitmap, const TRectF& dst, float opacity) {
    // Written as !(x > 0) so NaN sizes are refused as well.
    if (bitmap.IsEmpty() || opacity <= 0 || !(dst.Width() > 0) || !(dst.Height() > 0))
        return;
    painter_.setOpacity(opacity);
    // Tiling always needs the full-size pixels, so it decodes the bitmap.
    QBrush tiles(bitmap.Image());
    // Moves the pattern's origin to dst's top-left, so the first copy starts there rather than at
    // the canvas origin.
    tiles.setTransform(QTransform::fromTranslate(dst.Left, dst.Top));
    painter_.fillRect(ToQRect(dst), tiles);
}

} // namespace vorlan
