/*
 * Wraps a QCheckBox as TCheckBox with Text, IsChecked and the OnChange event; every toggle,
 * whether by the user or by SetIsChecked, posts OnChange through Dispatch.
 */
#include "platform/windows/CheckBox.h"

#include <QCheckBox>

#include "platform/objects/Dispatch.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TCheckBox, [](ClassInfo& c) {
    c.Property("Text", &TCheckBox::Text, &TCheckBox::SetText);
    c.Property("IsChecked", &TCheckBox::IsChecked, &TCheckBox::SetIsChecked);
    c.Event("OnChange", &TCheckBox::OnChange);
})

TCheckBox::TCheckBox(TBaseObject* owner) : TNativeControl(owner, new QCheckBox) {
    // toggled, not clicked: a change made by code is a change too.
    QObject::connect(CheckBox(), &QCheckBox::toggled, CheckBox(),
                     [this] { Dispatch([this] { OnChange(*this); }); });
}

QCheckBox* TCheckBox::CheckBox() const {
    return WidgetAs<QCheckBox>();
}

std::string TCheckBox::Text() const {
    return CheckBox()->text().toStdString();
}

void TCheckBox::SetText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Only differing text reaches the widget.
    if (t != CheckBox()->text())
        CheckBox()->setText(t);
}

bool TCheckBox::IsChecked() const {
    return CheckBox()->isChecked();
}

void TCheckBox::SetIsChecked(bool checked) {
    // Setting the current state does nothing and so raises no OnChange; a real change does,
    // through toggled.
    if (checked != IsChecked())
        CheckBox()->setChecked(checked);
}

} // namespace vorlan
