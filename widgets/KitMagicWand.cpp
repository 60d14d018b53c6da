#include "widgets/KitMagicWand.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vorlan {

namespace {

// A pixel mask with spare rows and columns beyond the picture, so the widened region's right and
// bottom edges (column W, row H) have room.
class Mask {
public:
    Mask(int width, int height)
        : stride_(width + Spare), cells_(static_cast<size_t>(width + Spare) * static_cast<size_t>(height + Spare)) {}
    bool At(int x, int y) const { return cells_[Index(x, y)] != 0; }
    void Set(int x, int y) { cells_[Index(x, y)] = 1; }

private:
    static constexpr int Spare = 5;
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(stride_) + static_cast<size_t>(x); }
    int stride_;
    std::vector<uint8_t> cells_;
};

// To the nearest integer, halves to even (the default rounding mode).
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

constexpr int QueueLength = 80000;
constexpr int CompactAfter = 75000;

// The region's pixels, grown breadth first from the seed.
class RegionGrower {
public:
    RegionGrower(const QImage& picture, double x, double y, float tolerance)
        : picture_(picture), w_(picture.width()), h_(picture.height()), joined_(w_, h_),
          limit_(150.0 * tolerance) {
        const int sx = Round(x), sy = Round(y);
        seed_ = Inside(sx, sy) ? Pixel(sx, sy) : 0;
        xs_.reserve(QueueLength);
        ys_.reserve(QueueLength);
        // The seed is expanded without joining; it joins only when a neighbour leads back to it.
        Expand(x, y);
        while (head_ < xs_.size()) {
            const int px = xs_[head_], py = ys_[head_];
            ++head_;
            Expand(px, py);
            if (head_ >= CompactAfter) {
                xs_.erase(xs_.begin(), xs_.begin() + static_cast<std::ptrdiff_t>(head_));
                ys_.erase(ys_.begin(), ys_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
        }
    }

    const Mask& Joined() const { return joined_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    QRgb Pixel(int x, int y) const { return reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x]; }

    bool Similar(QRgb c) const {
        return std::abs(qRed(c) - qRed(seed_)) <= limit_ && std::abs(qGreen(c) - qGreen(seed_)) <= limit_ &&
               std::abs(qBlue(c) - qBlue(seed_)) <= limit_;
    }

    void Join(int x, int y) {
        // Only the coordinate that moved has been range-checked; a seed on column W or row H
        // would lead the other one outside, where nothing is read.
        if (!Inside(x, y) || joined_.At(x, y) || !Similar(Pixel(x, y)))
            return;
        joined_.Set(x, y);
        xs_.push_back(x);
        ys_.push_back(y);
    }

    void Expand(double px, double py) {
        const int x = Round(px), y = Round(py);
        if (const int right = Round(px + 1); right < w_)
            Join(right, y);
        if (const int left = Round(px - 1); left >= 0)
            Join(left, y);
        if (const int down = Round(py + 1); down < h_)
            Join(x, down);
        if (const int up = Round(py - 1); up >= 0)
            Join(x, up);
    }

    const QImage& picture_;
    int w_, h_;
    Mask joined_;
    double limit_;
    QRgb seed_ = 0;
    std::vector<int> xs_, ys_;
    size_t head_ = 0;
};

// Every joined pixel and its four direct neighbours; the mask may reach column W and row H.
Mask Widen(const Mask& joined, int w, int h) {
    Mask widened(w + 1, h + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!joined.At(x, y))
                continue;
            widened.Set(x, y);
            if (x > 0)
                widened.Set(x - 1, y);
            if (y > 0)
                widened.Set(x, y - 1);
            widened.Set(x + 1, y);
            widened.Set(x, y + 1);
        }
    return widened;
}

struct Outline {
    TPolygon points;
    std::vector<bool> turns; // in the order the trace recorded them
};

// Follows the mask's edge clockwise from its first cell in row order, directions 0 north to 7
// north-west; a point is recorded where the direction changes.
Outline Trace(const Mask& mask, int w, int h) {
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    Outline outline;
    int startX = -1, startY = -1;
    for (int y = 0; y < h && startX < 0; ++y)
        for (int x = 0; x < w; ++x)
            if (mask.At(x, y)) {
                startX = x;
                startY = y;
                break;
            }
    if (startX < 0)
        return outline;
    int px = startX, py = startY;
    long s = 8, m = -1;
    long rounds = 0;
    do {
        ++rounds;
        for (int tries = 0; tries < 8; ++tries) {
            const int cx = px + dx[s % 8], cy = py + dy[s % 8];
            if (cx >= 0 && cx < w && cy >= 0 && cy < h && mask.At(cx, cy)) {
                if (m % 8 != s % 8) { // C++'s remainder keeps the dividend's sign, so -1 differs
                    // The outline grows geometrically: a long one (up to a million points) would be
                    // copied whole again and again in steps of a fixed size.
                    outline.points.push_back({static_cast<float>(px), static_cast<float>(py)});
                    outline.turns.push_back(true);
                }
                if ((s + 8 - m) % 8 >= 2)
                    outline.turns.back() = false;
                px = cx;
                py = cy;
                m = s;
                s = ((s + 5) % 8) + 9;
                break;
            }
            ++s;
        }
    } while (!(px == startX && py == startY) && rounds <= 1000000);
    return outline;
}

// Drops a point of a recorded turn that lies closer than the threshold to the line through its
// neighbours, pass after pass, until a pass drops nothing.
void Simplify(Outline& outline, double threshold) {
    TPolygon& points = outline.points;
    bool removed = true;
    while (removed) {
        removed = false;
        const size_t n = points.size();
        std::vector<bool> kept(n, true);
        for (size_t i = 0; i + 2 < n; ++i) {
            if (!kept[i] || !outline.turns[i + 1])
                continue;
            const TPointF a = points[i], b = points[i + 1], c = points[i + 2];
            bool drop;
            if (std::fabs(c.X - a.X) < 1e-7) {
                drop = std::fabs(b.X - a.X) < threshold;
            } else {
                const double k = -(static_cast<double>(c.Y) - a.Y) / (static_cast<double>(c.X) - a.X);
                const double q = -a.Y - k * a.X;
                drop = std::fabs(k * b.X + b.Y + q) / std::sqrt(k * k + 1) < threshold;
            }
            if (drop) {
                kept[i + 1] = false;
                removed = true;
            }
        }
        size_t out = 0;
        for (size_t i = 0; i < n; ++i)
            if (kept[i])
                points[out++] = points[i];
        points.resize(out);
    }
}

} // namespace

TPolygon MagicWandOutline(const QImage& picture, float x, float y, float tolerance, float densityValue,
                          float densityMax) {
    const int w = picture.width(), h = picture.height();
    if (!(x >= 0 && x <= w && y >= 0 && y <= h))
        return {};
    const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const RegionGrower region(pixels, x, y, tolerance);
    Outline outline = Trace(Widen(region.Joined(), w, h), w, h);
    if (outline.points.empty())
        return {};
    if (densityMax == 0)
        throw EZeroDivide();
    Simplify(outline, 3.0 * (static_cast<double>(densityMax) - densityValue + 5) / densityMax);
    return std::move(outline.points);
}

} // namespace vorlan
