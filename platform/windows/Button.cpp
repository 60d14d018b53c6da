/*
 * Implements TButton and TCornerButton over a QPushButton subclass that clicks on Return or Enter
 * and paints its own text with the control's alignment. Qt's pressed and released signals start
 * and stop a repeat timer when RepeatClick is on, and both clicked and each timer tick post Click
 * through Dispatch. TCornerButton only stores frame values and repaints; the widget reads them
 * while painting, telling the two classes apart by dynamic_cast.
 */
#include "platform/windows/Button.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

#include "platform/objects/Dispatch.h"

namespace vorlan {

namespace {

Qt::Alignment ToQt(TTextAlign align) {
    switch (align) {
    case TTextAlign::Leading:
        return Qt::AlignLeading;
    case TTextAlign::Trailing:
        return Qt::AlignTrailing;
    case TTextAlign::Center:
        break;
    }
    // Center, and any value outside the enum, centres horizontally.
    return Qt::AlignHCenter;
}

// The outline of a rectangle whose chosen corners are rounded.
QPainterPath CornerPath(QRectF r, qreal rx, qreal ry, unsigned corners) {
    QPainterPath path;
    // A corner not in the mask gets radius zero, so its quadTo ends where it starts and that
    // corner stays square.
    auto radius = [&](unsigned corner) { return (corners & corner) ? QSizeF(rx, ry) : QSizeF(0, 0); };
    const QSizeF tl = radius(crTopLeft), tr = radius(crTopRight), bl = radius(crBottomLeft),
                 br = radius(crBottomRight);
    path.moveTo(r.left() + tl.width(), r.top());
    path.lineTo(r.right() - tr.width(), r.top());
    path.quadTo(r.topRight(), {r.right(), r.top() + tr.height()});
    path.lineTo(r.right(), r.bottom() - br.height());
    path.quadTo(r.bottomRight(), {r.right() - br.width(), r.bottom()});
    path.lineTo(r.left() + bl.width(), r.bottom());
    path.quadTo(r.bottomLeft(), {r.left(), r.bottom() - bl.height()});
    path.lineTo(r.left(), r.top() + tl.height());
    path.quadTo(r.topLeft(), {r.left() + tl.width(), r.top()});
    return path;
}

class ButtonWidget : public QPushButton {
public:
    // setAutoDefault(false) keeps a focused button from becoming a dialog's default button.
    explicit ButtonWidget(TButton& control) : control_(control) { setAutoDefault(false); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Auto-repeated Return or Enter events go to QPushButton's own handling instead of
        // clicking again.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString text = option.text;
        // The text is drawn separately below, so it is removed before the frame is painted and
        // TextAlign places it instead of the style.
        option.text.clear();
        if (const auto* corner = dynamic_cast<const TCornerButton*>(&control_))
            PaintCornerFrame(p, option, *corner);
        else
            p.drawControl(QStyle::CE_PushButton, option);
        const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The 4-pixel inset on each side keeps leading or trailing text off the frame.
        p.drawItemText(contents.adjusted(4, 0, -4, 0), ToQt(control_.TextAlign()) | Qt::AlignVCenter,
                       palette(), isEnabled(), text, QPalette::ButtonText);
    }

private:
    void PaintCornerFrame(QStylePainter& p, const QStyleOptionButton& option, const TCornerButton& b) {
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts a one-pixel antialiased pen on whole pixels inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = CornerPath(r, b.XRadius(), b.YRadius(), b.Corners());
        QColor face = palette().color(QPalette::Button);
        // When pressed, the face is darkened to 1/1.15 of its value; on hover it is lightened by
        // 5%.
        if (isDown())
            face = face.darker(115);
        else if (option.state & QStyle::State_MouseOver)
            face = face.lighter(105);
        p.fillPath(path, face);
        p.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
        // With all four sides set, the rounded outline is drawn. Any other mask draws straight
        // lines along the chosen sides only, ignoring the rounding, so sdTop alone draws just the
        // top edge.
        if (b.Sides() == AllSides) {
            p.drawPath(path);
            return;
        }
        if (b.Sides() & sdTop)
            p.drawLine(r.topLeft(), r.topRight());
        if (b.Sides() & sdLeft)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (b.Sides() & sdBottom)
            p.drawLine(r.bottomLeft(), r.bottomRight());
        if (b.Sides() & sdRight)
            p.drawLine(r.topRight(), r.bottomRight());
    }

    TButton& control_;
};

} // namespace

VORLAN_DEFINE_CLASS(TButton, [](ClassInfo& c) {
    c.Property("Text", &TButton::Text, &TButton::SetText);
    c.Enum("TextAlign", &TButton::TextAlign, &TButton::SetTextAlign, TextAlignNames());
    c.Object("Font", &TButton::Font);
    c.Property("RepeatClick", &TButton::RepeatClick, &TButton::SetRepeatClick);
})

VORLAN_DEFINE_CLASS(TCornerButton, [](ClassInfo& c) {
    c.Property("XRadius", &TCornerButton::XRadius, &TCornerButton::SetXRadius);
    c.Property("YRadius", &TCornerButton::YRadius, &TCornerButton::SetYRadius);
    c.Set("Corners", &TCornerButton::Corners, &TCornerButton::SetCorners, CornerNames());
    c.Set("Sides", &TCornerButton::Sides, &TCornerButton::SetSides, SideNames());
})

TButton::TButton(TBaseObject* owner)
    : TNativeHost(owner, new ButtonWidget(*this)), font_([this] { PushButton()->setFont(font_.ToQFont()); }),
      repeatTimer_(new QTimer(PushButton())) {
    // The font callback fires only on a change, so the default font is applied once here.
    PushButton()->setFont(font_.ToQFont());
    QPushButton* b = PushButton();
    QObject::connect(b, &QPushButton::pressed, b, [this] { Pressed(); });
    QObject::connect(b, &QPushButton::released, b, [this] { Released(); });
    // Click runs through Dispatch rather than directly inside the signal.
    QObject::connect(b, &QPushButton::clicked, b, [this] { Dispatch([this] { Click(); }); });
    // The timer is a child of the button, so Qt deletes it with the widget; repeatTimer_ is a
    // QPointer and then reads null.
    QObject::connect(repeatTimer_, &QTimer::timeout, b, [this] { RepeatTick(); });
}

TButton::~TButton() = default;

QPushButton* TButton::PushButton() const {
    return WidgetAs<QPushButton>();
}

std::string TButton::Text() const {
    return PushButton()->text().toStdString();
}

void TButton::SetText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (t != PushButton()->text())
        PushButton()->setText(t);
}

void TButton::SetTextAlign(TTextAlign align) {
    if (align == textAlign_)
        return;
    textAlign_ = align;
    PushButton()->update();
}

void TButton::Pressed() {
    if (!repeatClick_)
        return;
    // Times are in milliseconds. The first repeating press waits 600 and every later press 200,
    // because repeatedBefore_ is set on the first.
    repeatTimer_->start(repeatedBefore_ ? LaterDelay : FirstDelay);
    repeatedBefore_ = true;
}

void TButton::Released() {
    repeatTimer_->stop();
}

int TButton::RepeatWait() const {
    // The QPointer is checked first, so a deleted timer also reports -1.
    return repeatTimer_ && repeatTimer_->isActive() ? repeatTimer_->interval() : -1;
}

void TButton::RepeatTick() {
    // Restarting at 100 turns the first wait into a steady rhythm: 600, then 100, 100, and so on.
    repeatTimer_->start(RepeatInterval);
    Dispatch([this] { Click(); });
}

template <class T> void TCornerButton::SetFrameValue(T& field, T value) {
    // Equal values skip the repaint.
    if (value == field)
        return;
    field = value;
    PushButton()->update();
}

void TCornerButton::SetXRadius(float r) {
    SetFrameValue(xRadius_, r);
}

void TCornerButton::SetYRadius(float r) {
    SetFrameValue(yRadius_, r);
}

void TCornerButton::SetCorners(unsigned corners) {
    SetFrameValue(corners_, corners);
}

void TCornerButton::SetSides(unsigned sides) {
    SetFrameValue(sides_, sides);
}

TCornerButton::TCornerButton(TBaseObject* owner) : TButton(owner) {}

} // namespace vorlan
