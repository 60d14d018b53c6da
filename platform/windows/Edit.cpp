#include "platform/windows/Edit.h"

#include <QLineEdit>
#include <algorithm>

#include "platform/objects/Dispatch.h"
#include "platform/windows/EditAccessible.h"

namespace vorlan {

namespace {
// Described to a screen reader our way from the start: where one listens, a box is described as soon
// as it exists.
QLineEdit* NewLineEdit() {
    InstallLineEditAccessibility();
    return new QLineEdit;
}
} // namespace

VORLAN_DEFINE_CLASS(TEdit, [](ClassInfo& c) {
    c.Property("Text", &TEdit::Text, &TEdit::SetText);
    c.Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength);
    c.Object("Font", &TEdit::Font);
    c.Event("OnChangeTracking", &TEdit::OnChangeTracking);
})

TEdit::TEdit(TBaseObject* owner)
    : TNativeControl(owner, NewLineEdit()), font_([this] { LineEdit()->setFont(font_.ToQFont()); }) {
    LineEdit()->setFont(font_.ToQFont());
    QObject::connect(LineEdit(), &QLineEdit::textChanged, LineEdit(),
                     [this] { Dispatch([this] { OnChangeTracking(*this); }); });
}

QLineEdit* TEdit::LineEdit() const {
    return WidgetAs<QLineEdit>();
}

std::string TEdit::Text() const {
    return LineEdit()->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (t != LineEdit()->text())
        LineEdit()->setText(t);
}

void TEdit::SetMaxLength(int length) {
    length = std::max(length, 0);
    if (length == maxLength_)
        return;
    maxLength_ = length;
    // A line edit always has a limit; Qt's default of 32767 stands for none.
    LineEdit()->setMaxLength(length > 0 ? length : 32767);
}

} // namespace vorlan
