// vorlan-icons: paints the button icons, the help icon, the About window's star picture and the
// program's icon, and writes them as PNGs.
//   vorlan-icons OUTDIR [--sheet SHEET.png]
// The sheet shows every icon as the window shows it (26 x 26 on the window background,
// the help icon at 32 x 32), magnified copies of those, and mock buttons, for checking by eye.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Every icon is drawn in a 48 x 48 design square and scaled to its source size.
constexpr double Design = 48;
constexpr QPointF Centre{24, 24};
constexpr double RingRadius = 21.5;
constexpr double Line = 3.6; // thick enough to stay about 2 pixels at 26 x 26

const QColor Ink = Qt::black;

QPen InkPen(double width = Line) {
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Ring(QPainter& p) {
    p.setPen(InkPen());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(Centre, RingRadius, RingRadius);
}

QPointF OnCircle(double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return Centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// A filled arrowhead whose base is centred on base and which points along direction
// (degrees, y up).
void ArrowHead(QPainter& p, QPointF base, double degrees, double length, double halfWidth) {
    const double a = degrees * std::numbers::pi / 180;
    const QPointF along(std::cos(a), -std::sin(a));
    const QPointF across(-along.y(), along.x());
    p.setPen(QPen(Ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Ink);
    p.drawPolygon(QPolygonF{base + along * length, base + across * halfWidth, base - across * halfWidth});
}

void PaintRun(QPainter& p) {
    Ring(p);
    p.setPen(QPen(Ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Ink);
    // The triangle's centroid sits on the ring's centre so it looks balanced.
    p.drawPolygon(QPolygonF{{18.5, 13}, {18.5, 35}, {36, 24}});
}

void PaintStep(QPainter& p) {
    Ring(p);
    // From the lower left up over the top and down on the right, ending in a head.
    QPainterPath path({12.5, 34});
    path.cubicTo({11.5, 14}, {31, 9.5}, {33.5, 23});
    p.setPen(InkPen());
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    ArrowHead(p, {33.6, 22.5}, -82, 11, 6.5);
}

void PaintPause(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(Centre, RingRadius + Line / 2, RingRadius + Line / 2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(15.5, 13.5, 6, 21), 1.2, 1.2);
    p.drawRoundedRect(QRectF(26.5, 13.5, 6, 21), 1.2, 1.2);
}

void PaintReset(QPainter& p) {
    Ring(p);
    constexpr double radius = 11.5;
    constexpr double sweep = 120; // each arc, leaving room for the other's head
    const QRectF box(Centre.x() - radius, Centre.y() - radius, 2 * radius, 2 * radius);
    for (double start : {45.0, 225.0}) {
        // Counter-clockwise arcs, each head chasing the other's tail.
        p.setPen(InkPen(3.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(box, static_cast<int>(start * 16), static_cast<int>(sweep * 16));
        // The head sits on the arc's end and points along its counter-clockwise tangent.
        const double end = start + sweep;
        ArrowHead(p, OnCircle(radius, end - 2), end + 90 + 8, 9, 5.5);
    }
}

void PaintExit(QPainter& p) {
    Ring(p);
    // The door: a frame open at the left where the arrow enters.
    p.setPen(InkPen(3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{25, 17.5}, {25, 12.5}, {35, 12.5}, {35, 35.5}, {25, 35.5}, {25, 30.5}});
    // The arrow into it.
    p.setPen(InkPen(3.4));
    p.drawLine(QPointF(10.5, 24), QPointF(21, 24));
    ArrowHead(p, {19.5, 24}, 0, 9.5, 6);
}

void PaintHelp(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x6F, 0xD9));
    p.drawEllipse(Centre, 23.5, 23.5);
    p.setPen(QPen(Qt::white, 5.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook({16.5, 18.5});
    hook.cubicTo({16.5, 8.5}, {32.5, 8.5}, {31.5, 18});
    hook.cubicTo({31, 23}, {24, 23.5}, {24, 29});
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 37), 3.2, 3.2);
}

struct Icon {
    const char* file;
    int size;
    std::function<void(QPainter&)> paint;
    int shownSize; // as the window shows it
};

const Icon Icons[] = {
    {"run.png", 256, PaintRun, 26},    {"step.png", 48, PaintStep, 26}, {"pause.png", 48, PaintPause, 26},
    {"reset.png", 48, PaintReset, 26}, {"exit.png", 48, PaintExit, 26}, {"help.png", 32, PaintHelp, 32},
};

QImage Render(const Icon& icon) {
    QImage image(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(icon.size / Design, icon.size / Design);
    icon.paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Shown(const QImage& image, int size) {
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

const QColor WindowBackground = QColor::fromRgba(0xFFF1F1F1);

QImage ContactSheet(const QList<QImage>& images) {
    constexpr int cell = 40, zoom = 6, zoomCell = 32 * zoom + 8;
    const int columns = static_cast<int>(images.size());
    QImage sheet(columns * zoomCell, cell + zoomCell + 48, QImage::Format_ARGB32);
    sheet.fill(WindowBackground);
    QPainter p(&sheet);
    for (int i = 0; i < columns; ++i) {
        const QImage shown = Shown(images[i], Icons[i].shownSize);
        const int x = i * zoomCell;
        p.drawImage(x + 4, 4, shown);
        // Nearest-neighbour magnification, to see each pixel.
        p.drawImage(x + 4, cell,
                    shown.scaled(shown.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    // Mock buttons: the icon at 7,2 in an 89 x 30 button with its caption at the right.
    const char* captions[] = {"Run", "Step", "Pause", "Reset", "Exit"};
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        const QRect button(8 + i * 100, cell + zoomCell + 8, 89, 30);
        p.setPen(QColor(0xAD, 0xAD, 0xAD));
        p.setBrush(QColor(0xFD, 0xFD, 0xFD));
        p.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.drawImage(button.topLeft() + QPoint(7, 2), Shown(images[i], 26));
        p.setPen(Qt::black);
        p.drawText(button.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, captions[i]);
    }
    return sheet;
}

// A ring of twelve upright yellow five-pointed stars centred on black; the ring's outer extent spans
// `span` of the picture's width and height.
QImage StarRing(int size, double span, double cornerRadius) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(0, 0, size, size), cornerRadius, cornerRadius);
    const double outer = span * size / 2;
    const double star = outer * 0.17; // a star's outer radius
    const double ring = outer - star;
    const QPointF centre(size / 2.0, size / 2.0);
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const QPointF at = centre + QPointF(ring * std::sin(a), -ring * std::cos(a));
        QPolygonF points;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? star : star * 0.382; // the regular star's inner radius
            const double b = k * std::numbers::pi / 5;
            points << at + QPointF(r * std::sin(b), -r * std::cos(b));
        }
        p.drawPolygon(points);
    }
    return image;
}

// The About window's picture (opaque, 800 x 800) and the program's icon (rounded; 256, 128, 64 and
// 48 pixels square for the desktop, which picks the size it shows; 64 x 64 also for the window
// itself, which is decoded at every start).
struct Picture {
    const char* file;
    QImage image;
};

} // namespace

int main(int argc, char** argv) {
    // Painting text for the sheet needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    QString sheetPath;
    if (const qsizetype at = args.indexOf("--sheet"); at >= 0 && at + 1 < args.size()) {
        sheetPath = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        err << "usage: vorlan-icons OUTDIR [--sheet SHEET.png]\n";
        return 2;
    }
    const QDir out(args[0]);
    if (!QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    QList<QImage> images;
    for (const Icon& icon : Icons) {
        images.append(Render(icon));
        const QString path = out.filePath(icon.file);
        if (!images.back().save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    const Picture pictures[] = {{"stars.png", StarRing(800, 0.59, 0).convertToFormat(QImage::Format_RGB32)},
                                {"vorlan.png", StarRing(256, 0.84, 40)},
                                {"vorlan-128.png", StarRing(128, 0.84, 20)},
                                {"vorlan-64.png", StarRing(64, 0.84, 10)},
                                {"vorlan-48.png", StarRing(48, 0.84, 7.5)}};
    for (const Picture& picture : pictures) {
        const QString path = out.filePath(picture.file);
        if (!picture.image.save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    if (!sheetPath.isEmpty() && !ContactSheet(images).save(sheetPath, "PNG")) {
        err << "cannot write " << sheetPath << "\n";
        return 1;
    }
    return 0;
}
