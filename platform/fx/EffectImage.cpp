#include "platform/fx/EffectImage.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace vorlan {

namespace {

constexpr int BoxCount = 3;

// Odd box widths whose three passes together have the given deviation.
std::array<int, BoxCount> BoxWidths(double sigma) {
    const double ideal = std::sqrt(12.0 * sigma * sigma / BoxCount + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double lowerCount =
        (12.0 * sigma * sigma - BoxCount * lower * lower - 4.0 * BoxCount * lower - 3.0 * BoxCount) /
        (-4.0 * lower - 4.0);
    const long m = std::lround(lowerCount);
    std::array<int, BoxCount> widths{};
    for (int i = 0; i < BoxCount; ++i) {
        widths[i] = i < m ? lower : upper;
    }
    return widths;
}

// Columns are blurred a whole row at a time, with one running sum per column and channel, so the
// pass reads memory in order and the compiler can vectorise it. The division by the box width is a
// multiply and shift; a sum is at most 255 times the width, so it stays within 32 bits.
void BoxBlurColumns(QImage& image, int radius) {
    const int h = image.height();
    const int width = 2 * radius + 1;
    const int scale = (65536 + width / 2) / width;
    const QImage source = image.copy();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const size_t count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.depth() / 8);
    std::vector<int> sum(count, 0);
    const auto add = [&](int y) {
        const uchar* row = source.constScanLine(y);
        for (size_t i = 0; i < count; ++i) {
            sum[i] += row[i];
        }
    };
    for (int y = 0; y < std::min(radius, h); ++y) {
        add(y);
    }
    for (int y = 0; y < h; ++y) {
        if (y + radius < h) {
            add(y + radius);
        }
        uchar* out = bits + y * stride;
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<uchar>((sum[i] * scale + 32768) >> 16);
        }
        if (y - radius >= 0) {
            const uchar* row = source.constScanLine(y - radius);
            for (size_t i = 0; i < count; ++i) {
                sum[i] -= row[i];
            }
        }
    }
}

// Rows become columns, so that both directions can use the in-order column pass. Pixels are
// whole colours or, for a shadow's coverage, single bytes.
template <class Pixel> QImage TransposedAs(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    QImage result(h, w, image.format());
    const Pixel* in = reinterpret_cast<const Pixel*>(image.constBits());
    Pixel* out = reinterpret_cast<Pixel*>(result.bits());
    const qsizetype inStride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
    const qsizetype outStride = result.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
    constexpr int Block = 32;
    for (int y0 = 0; y0 < h; y0 += Block) {
        for (int x0 = 0; x0 < w; x0 += Block) {
            for (int y = y0; y < std::min(y0 + Block, h); ++y) {
                for (int x = x0; x < std::min(x0 + Block, w); ++x) {
                    out[x * outStride + y] = in[y * inStride + x];
                }
            }
        }
    }
    return result;
}

QImage Transposed(const QImage& image) {
    return image.depth() == 8 ? TransposedAs<uchar>(image) : TransposedAs<QRgb>(image);
}

// The source on a transparent margin wide enough for the blur to spread into.
QImage Padded(const QImage& source, int margin) {
    QImage padded(source.width() + 2 * margin, source.height() + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QPainter painter(&padded);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(margin, margin, source);
    return padded;
}

// Past this deviation a blur at half size, scaled back up, looks the same and costs a quarter.
constexpr double HalfSizeSigma = 3.0;

void BlurInPlace(QImage& image, double sigma) {
    if (sigma >= HalfSizeSigma && image.width() >= 16 && image.height() >= 16) {
        const QSize full = image.size();
        const QImage::Format format = image.format();
        QImage half = image.scaled((full + QSize(1, 1)) / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(format);
        BlurInPlace(half, sigma / 2.0);
        image = half.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(format);
        return;
    }
    const auto widths = BoxWidths(sigma);
    auto blurColumns = [&widths](QImage& target) {
        for (int width : widths) {
            if (width > 1) {
                BoxBlurColumns(target, (width - 1) / 2);
            }
        }
    };
    blurColumns(image);
    QImage turned = Transposed(image);
    blurColumns(turned);
    image = Transposed(turned);
}

// The source's coverage scaled by the shadow's opacity, one byte a pixel: a shadow has one colour,
// so only its coverage needs blurring, a quarter of the work of blurring a coloured image.
QImage Coverage(const QImage& source, const ShadowSettings& settings) {
    const double opacity = std::clamp(settings.Opacity, 0.0, 1.0);
    const int alphaScale = static_cast<int>(std::lround(opacity * 256.0));
    QImage coverage(source.size(), QImage::Format_Alpha8);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = coverage.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = static_cast<uchar>(qAlpha(in[x]) * alphaScale >> 8);
    }
    return coverage;
}

// The coverage in the shadow colour, premultiplied.
QImage Coloured(const QImage& coverage, const ShadowSettings& settings) {
    const QRgb colour = qPremultiply(settings.ShadowColor);
    QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* in = coverage.constScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            QRgb pixel = 0;
            for (int c = 0; c < 32; c += 8)
                pixel |= static_cast<QRgb>((((colour >> c) & 0xFFu) * in[x] + 127) / 255) << c;
            out[x] = pixel;
        }
    }
    return image;
}

// The blurred shadow of a premultiplied source, the same size.
QImage BlurredShadow(const QImage& source, const ShadowSettings& settings, double sigma) {
    QImage coverage = Coverage(source, settings);
    if (BlurReach(sigma) > 0)
        BlurInPlace(coverage, sigma);
    return Coloured(coverage, settings);
}

double ShadowSigma(const ShadowSettings& settings) {
    return BlurSigmaForSoftness(settings.Softness) * settings.Scale;
}

QPoint ShadowShiftPixels(const ShadowSettings& settings) {
    const QPointF shift = ShadowShift(settings) * settings.Scale;
    return {static_cast<int>(std::lround(shift.x())), static_cast<int>(std::lround(shift.y()))};
}

QImage Premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

double VisibleEffectValue(double value, double low, double high) {
    if (std::isnan(value))
        return std::clamp(0.0, low, high);
    return std::clamp(value, low, high);
}

double BlurSigmaForAmount(double blurAmount) {
    return std::max(0.0, 2.0 * blurAmount);
}

double BlurSigmaForSoftness(double softness) {
    return std::max(0.0, 8.0 * softness);
}

int BlurReach(double sigma) {
    if (sigma <= 0.0) {
        return 0;
    }
    int reach = 0;
    for (int width : BoxWidths(sigma)) {
        reach += (width - 1) / 2;
    }
    return reach;
}

double BlurMargin(double sigma) {
    return sigma <= 0.0 ? 0.0 : std::ceil(3.0 * sigma) + 3.0;
}

QPointF ShadowShift(const ShadowSettings& settings) {
    const double angle = settings.Direction * std::numbers::pi / 180.0;
    return {settings.Distance * std::cos(angle), settings.Distance * std::sin(angle)};
}

EffectImage GaussianBlur(const QImage& source, double sigma) {
    const int reach = BlurReach(sigma);
    if (reach == 0) {
        return {Premultiplied(source), QPoint(0, 0)};
    }
    QImage image = Padded(source, reach);
    BlurInPlace(image, sigma);
    return {image, QPoint(-reach, -reach)};
}

EffectImage RenderBlur(const QImage& source, const BlurSettings& settings) {
    return GaussianBlur(source, BlurSigmaForAmount(settings.BlurAmount) * settings.Scale);
}

QImage BlurWithin(const QImage& source, const BlurSettings& settings) {
    QImage image = Premultiplied(source);
    const double sigma = BlurSigmaForAmount(settings.BlurAmount) * settings.Scale;
    if (BlurReach(sigma) > 0) {
        BlurInPlace(image, sigma);
    }
    return image;
}

EffectImage RenderShadow(const QImage& source, const ShadowSettings& settings) {
    const double sigma = ShadowSigma(settings);
    const int reach = BlurReach(sigma);
    const QImage shadow = BlurredShadow(Padded(source, reach), settings, sigma);
    return {shadow, ShadowShiftPixels(settings) - QPoint(reach, reach)};
}

QImage ShadowBehind(const QImage& source, const ShadowSettings& settings) {
    const QImage shadow = BlurredShadow(Premultiplied(source), settings, ShadowSigma(settings));
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.drawImage(ShadowShiftPixels(settings), shadow);
        painter.drawImage(0, 0, source);
    }
    // An image keeps the paint engine it was painted with (1.6 kB) for as long as it lives; the
    // result is kept by every shadowed control, so it is handed on as a copy without one.
    return result.copy();
}

} // namespace vorlan
