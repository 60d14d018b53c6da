#include "platform/windows/Edit.h"

#include <QLineEdit>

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

} // namespace vorlan
