#include "experiments/ExperimentPlot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "experiments/SaveFile.h"

namespace vorlan::experiment {

namespace {

// Up to this many values a sweep's points are marked with dots; beyond, the dots would run together
// into a thick line, and drawing them would make a window's refresh grow with the sweep.
constexpr size_t MostMarkedPoints = 100;

// A line through many points, drawn segment by segment: a wide pen stroked along one long zigzag
// path costs a hundred times more (140 ms against 9 for a sweep of 1000 noisy values).
void DrawLine(QPainter& p, const std::vector<QPointF>& through) {
    std::vector<QLineF> segments;
    for (size_t i = 1; i < through.size(); ++i)
        segments.emplace_back(through[i - 1], through[i]);
    QPen pen = p.pen();
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLines(segments.data(), static_cast<int>(segments.size()));
}

// Fonts need an application object; the picture is drawn without a display.
void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Notes about the session the picture does not need (no runtime folder, say) stay off the screen.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "vorlan-sim: %s\n", qPrintable(message));
    });
    static int argc = 1;
    static char name[] = "vorlan-sim";
    static char* argv[] = {name, nullptr};
    static auto app = std::make_unique<QGuiApplication>(argc, argv);
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` intervals over `range`.
double NiceStep(double range, int ticks) {
    const double raw = std::max(range, 1e-9) / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

QString Number(double v) {
    return QString::number(v, 'g', 10);
}

// 1, 10, 100, 1000, then 10 with the power raised: 10⁴, 10³⁸.
QString PowerOfTen(double v) {
    const int power = static_cast<int>(std::lround(std::log10(v)));
    if (power < 4)
        return Number(std::pow(10.0, power));
    static const char16_t raised[] = u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    QString text = "10";
    for (QChar digit : QString::number(power))
        text += QChar(raised[digit.digitValue()]);
    return text;
}

QString SweptLabel(SweptParameter parameter) {
    switch (parameter) {
    case SweptParameter::Mutation:
        return "% Mutations";
    case SweptParameter::Offspring:
        return "Offspring";
    case SweptParameter::Length:
        break;
    }
    return "Phrase length";
}

// The series' colours: cumulative selection blue and green as before, single-step orange.
const QColor ShareColour(0x2E, 0x7D, 0x32);
const QColor MedianColour(0x1F, 0x4E, 0x79);
const QColor SingleStepColour(0xD3, 0x6B, 0x00);

bool HasSingleStep(const std::vector<PointSummary>& points) {
    return std::any_of(points.begin(), points.end(),
                       [](const PointSummary& point) { return point.selection == Selection::SingleStep; });
}

std::vector<PointSummary> OfSeries(const std::vector<PointSummary>& points, Selection selection) {
    std::vector<PointSummary> series;
    for (const PointSummary& point : points)
        if (point.selection == selection)
            series.push_back(point);
    return series;
}

// A legend of coloured marks, drawn as the series are, and their names at the top left of a plotting
// area.
enum class Mark { Line, Dashed, Dot };
struct LegendEntry {
    QColor colour;
    Mark mark;
    QString name;
};
void DrawLegend(QPainter& p, QRectF area, const std::vector<LegendEntry>& entries) {
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    double y = area.top() + 18;
    for (const LegendEntry& e : entries) {
        const QPointF left(area.left() + 14, y - 5), right(area.left() + 40, y - 5);
        if (e.mark == Mark::Dot) {
            p.setPen(QPen(e.colour, 3));
            p.setBrush(e.colour);
            p.drawEllipse((left + right) / 2, 5, 5);
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(QPen(e.colour, e.mark == Mark::Dashed ? 2 : 3,
                          e.mark == Mark::Dashed ? Qt::DashLine : Qt::SolidLine));
            p.drawLine(left, right);
        }
        p.setPen(QColor(0x33, 0x33, 0x33));
        p.drawText(QPointF(area.left() + 48, y), e.name);
        y += 22;
    }
}

// The swept values' axis: from the sweep's first value to its last, so the points fill it in from
// the left as they finish; a sweep that multiplies is spaced by its factor, one tick a value.
struct SweptAxis {
    double x0 = 0, x1 = 1;
    bool logarithmic = false;
    std::vector<double> ticks; // for a logarithmic axis
};

SweptAxis AxisOf(const SweepSpec& spec) {
    // Worked out from the range, not listed, so a long sweep costs no more than a short one.
    const int64_t count = SweepPointCount(spec);
    SweptAxis axis;
    axis.x0 = static_cast<double>(spec.from);
    axis.x1 = spec.multiply
                  ? axis.x0 * std::pow(static_cast<double>(spec.step), static_cast<double>(count - 1))
                  : axis.x0 + static_cast<double>(spec.step) * static_cast<double>(count - 1);
    axis.logarithmic = spec.multiply && count > 1;
    if (axis.logarithmic) {
        // At most about ten labelled ticks.
        const int64_t every = (count + 9) / 10;
        for (int64_t i = 0; i < count; i += every)
            axis.ticks.push_back(axis.x0 * std::pow(static_cast<double>(spec.step), static_cast<double>(i)));
    }
    if (axis.x1 <= axis.x0)
        axis.x1 = axis.x0 + 1;
    return axis;
}

// Swept values are whole numbers: ticks at least one apart.
double SweptTicks(const SweptAxis& x) {
    return std::max(1.0, NiceStep(x.x1 - x.x0, 8));
}

// A plotting area with data ranges mapped onto it, its axes, ticks and labels.
class Axes {
public:
    Axes(QPainter& p, QRectF area, double x0, double x1, double y0, double y1)
        : p_(p), area_(area), x0_(x0), x1_(x1), y0_(y0), y1_(y1) {}
    Axes(QPainter& p, QRectF area, const SweptAxis& x, double y0, double y1, bool logY = false)
        : p_(p), area_(area), x0_(x.x0), x1_(x.x1), y0_(y0), y1_(y1), logX_(x.logarithmic), logY_(logY),
          xTicks_(x.ticks) {}

    QPointF At(double x, double y) const {
        const double along = logX_ ? std::log(x / x0_) / std::log(x1_ / x0_) : (x - x0_) / (x1_ - x0_);
        const double up = logY_ ? std::log(y / y0_) / std::log(y1_ / y0_) : (y - y0_) / (y1_ - y0_);
        return {area_.left() + along * area_.width(), area_.bottom() - up * area_.height()};
    }

    void Draw(const QString& xLabel, const QString& yLabel, double xStep, double yStep) {
        p_.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
        p_.drawLine(area_.bottomLeft(), area_.bottomRight());
        p_.drawLine(area_.bottomLeft(), area_.topLeft());
        QFont font = p_.font();
        font.setPixelSize(18);
        p_.setFont(font);
        const QFontMetricsF m(font);
        std::vector<double> xTicks = xTicks_;
        if (!logX_)
            for (double x = std::ceil(x0_ / xStep) * xStep; x <= x1_ + xStep * 1e-6; x += xStep)
                xTicks.push_back(x);
        for (double x : xTicks) {
            const QPointF at = At(x, y0_);
            p_.drawLine(at, at + QPointF(0, 8));
            const QString text = Number(x);
            p_.drawText(QPointF(at.x() - m.horizontalAdvance(text) / 2, at.y() + 10 + m.ascent()), text);
        }
        // A logarithmic axis is ticked at powers of ten, yStep decades apart.
        std::vector<double> yTicks;
        if (logY_)
            for (double d = std::log10(y0_); d <= std::log10(y1_) + 1e-9; d += yStep)
                yTicks.push_back(std::pow(10.0, d));
        else
            for (double y = std::ceil(y0_ / yStep) * yStep; y <= y1_ + yStep * 1e-6; y += yStep)
                yTicks.push_back(y);
        for (double y : yTicks) {
            const QPointF at = At(x0_, y);
            p_.setPen(QPen(QColor(0xE4, 0xE4, 0xE4), 1));
            p_.drawLine(at, At(x1_, y));
            p_.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
            p_.drawLine(at, at - QPointF(8, 0));
            const QString text = logY_ ? PowerOfTen(y) : Number(y);
            p_.drawText(QPointF(at.x() - 14 - m.horizontalAdvance(text), at.y() + m.ascent() / 2 - 2), text);
        }
        font.setPixelSize(21);
        p_.setFont(font);
        const QFontMetricsF big(font);
        p_.drawText(QPointF(area_.center().x() - big.horizontalAdvance(xLabel) / 2, area_.bottom() + 62),
                    xLabel);
        p_.save();
        p_.translate(area_.left() - 78, area_.center().y() + big.horizontalAdvance(yLabel) / 2);
        p_.rotate(-90);
        p_.drawText(QPointF(0, 0), yLabel);
        p_.restore();
    }

private:
    QPainter& p_;
    QRectF area_;
    double x0_, x1_, y0_, y1_;
    bool logX_ = false;
    bool logY_ = false;
    std::vector<double> xTicks_;
};

void DrawCaption(QPainter& p, QRectF area, const QString& text) {
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x22, 0x22, 0x22));
    p.drawText(QRectF(area.left() - 100, area.top() - 50, area.width() + 140, 34),
               Qt::AlignHCenter | Qt::AlignVCenter, text);
    font.setBold(false);
    p.setFont(font);
}

void DrawHistogram(QPainter& p, QRectF area, const GenerationTally& runs) {
    const std::map<int32_t, int64_t>& reached = runs.ReachedCounts();
    DrawCaption(
        p, area,
        QString("Generations to the target: %1 of %2 runs reached it").arg(runs.Reached()).arg(runs.Runs()));
    if (runs.Stopped()) {
        // Runs stopped by the limit took more than it: they have no bar, but they are counted.
        QFont font = p.font();
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawText(QRectF(area.left() + 10, area.top() + 4, area.width() - 20, 24),
                   Qt::AlignRight | Qt::AlignTop,
                   QString("%1 stopped at the limit of %2, not shown").arg(runs.Stopped()).arg(runs.Limit()));
    }
    if (reached.empty()) {
        Axes(p, area, 0, 1, 0, 1).Draw("Generations to the target", "Runs", 1, 1);
        p.drawText(area, Qt::AlignCenter, "No run reached the target");
        return;
    }
    const int32_t lo = reached.begin()->first, hi = reached.rbegin()->first;
    // Whole-generation bins, about 30 of them.
    const double width = std::max(1.0, std::ceil(NiceStep(hi - lo + 1, 30)));
    const double first = std::floor(lo / width) * width;
    const int bins = static_cast<int>(std::floor((hi - first) / width)) + 1;
    std::vector<int64_t> count(bins, 0);
    for (const auto& [g, n] : reached)
        count[static_cast<int>((g - first) / width)] += n;
    const double top = static_cast<double>(*std::max_element(count.begin(), count.end()));
    const double yStep = std::max(1.0, std::round(NiceStep(top, 6)));
    const double yTop = std::ceil(top * 1.05 / yStep) * yStep;
    const double xEnd = first + bins * width;
    Axes axes(p, area, first, xEnd, 0, yTop);
    axes.Draw("Generations to the target", "Runs", NiceStep(xEnd - first, 8), yStep);
    p.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1));
    p.setBrush(QColor(0x5B, 0x9B, 0xD5));
    for (int b = 0; b < bins; ++b)
        if (count[b] > 0)
            p.drawRect(QRectF(axes.At(first + b * width, static_cast<double>(count[b])),
                              axes.At(first + (b + 1) * width, 0)));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    p.drawLine(area.bottomLeft(), area.bottomRight());
}

void DrawFitness(QPainter& p, QRectF area, const FitnessByGeneration& f, int64_t runs, int length) {
    const int32_t last = f.Generations();
    const int32_t step = f.Step();
    // The record keeps at most a few thousand generations, every step-th; two points a pixel are as
    // fine as the line can show, so it is drawn through every k-th kept one (and the last).
    const int32_t points = f.Points();
    const int32_t every = std::max(1, static_cast<int32_t>(std::ceil(points / (2 * area.width()))));
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < points; i += every)
        shown.push_back((i + 1) * step);
    if (points > 0 && shown.back() != points * step)
        shown.push_back(points * step);
    DrawCaption(p, area, "Mean best fitness by generation, \u00B1 one standard deviation");
    const double most = length;
    Axes axes(p, area, 0, std::max(1, last), 0, most);
    axes.Draw("Generation", QString("Best fitness (of %1 letters)").arg(length),
              NiceStep(std::max(1, last), 8),
              std::ceil(most / 7)); // about seven intervals: every 4 of 28
    QPainterPath band, mean;
    for (int32_t g : shown) {
        const double m = f.Mean(g, runs), s = f.StandardDeviation(g, runs);
        const QPointF upper = axes.At(g, std::min(most, m + s));
        if (g == shown.front()) {
            band.moveTo(upper);
            mean.moveTo(axes.At(g, m));
        } else {
            band.lineTo(upper);
            mean.lineTo(axes.At(g, m));
        }
    }
    for (auto g = shown.rbegin(); g != shown.rend(); ++g)
        band.lineTo(axes.At(*g, std::max(0.0, f.Mean(*g, runs) - f.StandardDeviation(*g, runs))));
    band.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xB1, 0x83, 150));
    p.drawPath(band);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xC5, 0x5A, 0x11), 3));
    p.drawPath(mean);
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRectF(area.left() + 10, area.bottom() - 60, area.width() - 20, 50),
               Qt::AlignRight | Qt::AlignBottom, "A run that has stopped keeps its last fitness.");
}

void DrawShare(QPainter& p, QRectF area, SweptParameter parameter, const std::vector<PointSummary>& points,
               const SweptAxis& x) {
    DrawCaption(p, area, "Runs that reached the target");
    Axes axes(p, area, x, 0, 100);
    axes.Draw(SweptLabel(parameter), "Runs reaching the target (%)", SweptTicks(x), 20);
    const bool compared = HasSingleStep(points);
    for (const Selection selection : {Selection::Cumulative, Selection::SingleStep}) {
        const std::vector<PointSummary> series = OfSeries(points, selection);
        const QColor colour = selection == Selection::Cumulative ? ShareColour : SingleStepColour;
        std::vector<QPointF> line;
        p.setPen(QPen(colour, 3));
        p.setBrush(colour);
        for (const PointSummary& point : series) {
            const double share =
                point.runs ? 100.0 * static_cast<double>(point.reached) / static_cast<double>(point.runs) : 0;
            line.push_back(axes.At(static_cast<double>(point.value), share));
            if (series.size() <= MostMarkedPoints)
                p.drawEllipse(line.back(), 5, 5);
        }
        p.setBrush(Qt::NoBrush);
        DrawLine(p, line);
    }
    if (compared)
        DrawLegend(p, QRectF(area.left(), area.top() + area.height() / 2 - 30, area.width(), 60),
                   {{ShareColour, Mark::Line, "cumulative selection"},
                    {SingleStepColour, Mark::Line, "single-step selection"}});
}

// The generation limit as a dashed line, when some run stopped at it.
void DrawLimit(QPainter& p, const Axes& axes, const SweptAxis& x, int32_t limit, const QString& note) {
    if (limit <= 0)
        return;
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 2, Qt::DashLine));
    p.drawLine(axes.At(x.x0, limit), axes.At(x.x1, limit));
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(axes.At(x.x0, limit) + QPointF(8, -8), note);
}

// The median through the points, dotted (open where it is only a bound), over the band between the
// quartiles; at(point, generations) places a figure.
template <class Place>
void DrawMedianAndQuartiles(QPainter& p, const std::vector<PointSummary>& points, Place at) {
    if (points.empty())
        return;
    QPainterPath band;
    std::vector<QPointF> median;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF upper = at(points[i], points[i].upperQuartile.value);
        i == 0 ? band.moveTo(upper) : band.lineTo(upper);
        median.push_back(at(points[i], points[i].median.value));
    }
    for (auto point = points.rbegin(); point != points.rend(); ++point)
        band.lineTo(at(*point, point->lowerQuartile.value));
    band.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5B, 0x9B, 0xD5, 110));
    p.drawPath(band);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(MedianColour, 3));
    DrawLine(p, median);
    for (size_t i = 0; points.size() <= MostMarkedPoints && i < points.size(); ++i) {
        p.setBrush(points[i].median.moreThan ? QColor(Qt::white) : MedianColour);
        p.drawEllipse(median[i], 5, 5);
    }
    p.setBrush(Qt::NoBrush);
}

void DrawMedian(QPainter& p, QRectF area, SweptParameter parameter, const std::vector<PointSummary>& points,
                const SweptAxis& x) {
    DrawCaption(p, area, "Generations to the target: median and quartiles");
    // Every run counts: a figure that falls on a run stopped at the limit is only a bound ("more
    // than"), drawn at that bound with an open marker, the limit itself a dashed line.
    double top = 1;
    int32_t limit = 0;
    for (const PointSummary& point : points) {
        top = std::max(top, point.upperQuartile.value);
        if (point.reached < point.runs)
            limit = std::max(limit, point.limit);
    }
    const double yStep = std::max(1.0, NiceStep(top, 6));
    Axes axes(p, area, x, 0, std::ceil(top * 1.05 / yStep) * yStep);
    axes.Draw(SweptLabel(parameter), "Generations", SweptTicks(x), yStep);
    DrawLimit(p, axes, x, limit, QString("limit %1: a median on this line means more than that").arg(limit));
    DrawMedianAndQuartiles(p, points, [&](const PointSummary& point, double y) {
        return axes.At(static_cast<double>(point.value), y);
    });
}

// Cumulative selection's median with its quartiles, single-step selection's mean where every run
// arrived, and the single-step expectation from theory through every value, on a logarithmic axis of
// generations: measured points meet the formula for short phrases, and the formula leaves any limit
// behind for long ones.
void DrawComparison(QPainter& p, QRectF area, SweptParameter parameter,
                    const std::vector<PointSummary>& points, const SweptAxis& x) {
    DrawCaption(p, area, "Generations to the target (logarithmic)");
    const std::vector<PointSummary> cumulative = OfSeries(points, Selection::Cumulative);
    const std::vector<PointSummary> single = OfSeries(points, Selection::SingleStep);
    double top = 10;
    int32_t limit = 0;
    for (const PointSummary& point : points) {
        top = std::max({top, point.upperQuartile.value, point.expectedSingleStep});
        if (point.reached < point.runs)
            limit = std::max(limit, point.limit);
    }
    const double decades = std::max(1.0, std::ceil(std::log10(top * 1.5)));
    const double decadeStep = std::max(1.0, std::ceil(decades / 8));
    Axes axes(p, area, x, 1, std::pow(10.0, std::ceil(decades / decadeStep) * decadeStep), true);
    axes.Draw(SweptLabel(parameter), "Generations", SweptTicks(x), decadeStep);
    auto at = [&](const PointSummary& point, double y) {
        return axes.At(static_cast<double>(point.value), std::max(1.0, y));
    };
    DrawLimit(p, axes, x, limit, QString("limit %1").arg(limit));
    DrawMedianAndQuartiles(p, cumulative, at);
    if (!single.empty()) {
        std::vector<QPointF> theory;
        for (const PointSummary& point : single)
            theory.push_back(at(point, point.expectedSingleStep));
        p.setPen(QPen(SingleStepColour, 2, Qt::DashLine));
        DrawLine(p, theory);
        // Measured: the mean where every run arrived; a run stopped at the limit leaves only a bound,
        // an open marker on the limit.
        for (const PointSummary& point : single) {
            if (single.size() > MostMarkedPoints)
                break;
            const bool all = point.reached == point.runs && point.runs > 0;
            p.setPen(QPen(SingleStepColour, 3));
            p.setBrush(all ? SingleStepColour : QColor(Qt::white));
            p.drawEllipse(at(point, all ? point.meanReachedGenerations : point.limit), 6, 6);
        }
        p.setBrush(Qt::NoBrush);
    }
    DrawLegend(p, area,
               {{MedianColour, Mark::Line, "cumulative: median, quartiles shaded"},
                {SingleStepColour, Mark::Dot, "single-step: measured mean (open: stopped at the limit)"},
                {SingleStepColour, Mark::Dashed, "single-step: expected from theory"}});
}

QImage Canvas(QSize size) {
    EnsureApplication();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The drawing is laid out at PlotWidth by PlotHeight and scaled onto a picture of any size.
void Scale(QPainter& p, QSize size) {
    p.scale(static_cast<double>(size.width()) / PlotWidth, static_cast<double>(size.height()) / PlotHeight);
}

// The settings, and under them what the runs bred towards.
void DrawTitle(QPainter& p, const QString& title, const QString& target) {
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x11, 0x11, 0x11));
    p.drawText(QRectF(0, 12, PlotWidth, 44), Qt::AlignHCenter | Qt::AlignVCenter, title);
    font.setBold(false);
    font.setPixelSize(21);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRectF(0, 56, PlotWidth, 34), Qt::AlignHCenter | Qt::AlignVCenter, target);
}

QString Towards(const std::string& target) {
    return QString("towards \u201C%1\u201D").arg(QString::fromStdString(target));
}

} // namespace

QImage SweepPlot(const SweepSpec& spec, const std::vector<PointSummary>& points, const RunParameters& fixed,
                 QSize size) {
    const SweptParameter parameter = spec.parameter;
    QImage image = Canvas(size);
    QPainter p(&image);
    Scale(p, size);
    const int64_t runs = points.empty() ? 0 : points.front().runs;
    const QString limit = QString("at most %1 generations").arg(fixed.maxGenerations);
    QString title;
    switch (parameter) {
    case SweptParameter::Mutation:
        title = QString("Vorlan: %1 runs a point, %2 offspring, %3")
                    .arg(runs)
                    .arg(fixed.offspringCount)
                    .arg(limit);
        break;
    case SweptParameter::Offspring:
        title = QString("Vorlan: %1 runs a point, mutation %2 %, %3")
                    .arg(runs)
                    .arg(fixed.mutationPercent)
                    .arg(limit);
        break;
    case SweptParameter::Length:
        title = QString("Vorlan: %1 runs a point, mutation %2 %, %3 offspring, %4")
                    .arg(runs)
                    .arg(fixed.mutationPercent)
                    .arg(fixed.offspringCount)
                    .arg(limit);
        break;
    }
    const bool compared = HasSingleStep(points);
    const QString target = parameter == SweptParameter::Length
                               ? QString("towards the first symbols of \u201C%1\u201D")
                                     .arg(QString::fromStdString(fixed.target.Text()))
                               : Towards(fixed.target.Text());
    DrawTitle(p, title, compared ? "Cumulative against single-step selection, " + target : target);
    const SweptAxis x = AxisOf(spec);
    DrawShare(p, QRectF(130, 170, 640, 590), parameter, points, x);
    if (compared)
        DrawComparison(p, QRectF(920, 170, 640, 590), parameter, points, x);
    else
        DrawMedian(p, QRectF(920, 170, 640, 590), parameter, points, x);
    p.end();
    return image;
}

std::string WriteSweepPlot(const std::string& path, const SweepSpec& spec,
                           const std::vector<PointSummary>& points, const RunParameters& fixed) {
    return SavePng(path, SweepPlot(spec, points, fixed, {PlotWidth, PlotHeight}));
}

QImage BatchPlot(const GenerationTally& runs, const FitnessByGeneration& fitness,
                 const RunParameters& parameters, QSize size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    Scale(p, size);
    DrawTitle(p,
              QString("Vorlan: %1 runs, mutation %2 %, %3 offspring, at most %4 generations")
                  .arg(runs.Runs())
                  .arg(parameters.mutationPercent)
                  .arg(parameters.offspringCount)
                  .arg(parameters.maxGenerations),
              Towards(parameters.target.Text()));
    DrawHistogram(p, QRectF(130, 170, 640, 590), runs);
    DrawFitness(p, QRectF(920, 170, 640, 590), fitness, runs.Runs(), parameters.target.Length());
    p.end();
    return image;
}

std::string WritePlot(const std::string& path, const GenerationTally& runs,
                      const FitnessByGeneration& fitness, const RunParameters& parameters) {
    return SavePng(path, BatchPlot(runs, fitness, parameters, {PlotWidth, PlotHeight}));
}

} // namespace vorlan::experiment
