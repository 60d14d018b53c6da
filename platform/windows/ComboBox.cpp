/*
 * Wraps a Qt combo box as a control that window descriptions can set. TComboItems carries the
 * description's Items.Strings to the box's SetItems and Items. The registration exposes Items,
 * ItemIndex and OnChange. Qt's index-change signal raises OnChange through Dispatch.
 */
#include "platform/windows/ComboBox.h"

#include <QComboBox>

#include "platform/objects/Dispatch.h"

namespace vorlan {

std::vector<std::string> TComboItems::Strings() const {
    // With no box attached, the items read as empty and setting them does nothing.
    return box_ ? box_->Items() : std::vector<std::string>{};
}

void TComboItems::SetStrings(const std::vector<std::string>& strings) {
    if (box_)
        box_->SetItems(strings);
}

VORLAN_DEFINE_CLASS(TComboItems, [](ClassInfo& c) {
    c.Strings("Strings", &TComboItems::Strings, &TComboItems::SetStrings);
})

VORLAN_DEFINE_CLASS(TComboBox, [](ClassInfo& c) {
    c.Object("Items", &TComboBox::ItemsObject);
    c.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex);
    c.Event("OnChange", &TComboBox::OnChange);
})

TComboBox::TComboBox(TBaseObject* owner) : TNativeControl(owner, new QComboBox) {
    // Qt emits this for every index change, including those caused by clear() and addItem in
    // SetItems.
    QObject::connect(Box(), &QComboBox::currentIndexChanged, Box(),
                     [this] { Dispatch([this] { OnChange(*this); }); });
}

QComboBox* TComboBox::Box() const {
    return WidgetAs<QComboBox>();
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < Box()->count(); ++i)
        items.push_back(Box()->itemText(i).toStdString());
    return items;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    // Setting an identical list leaves the box and its index untouched, so no OnChange fires.
    if (items == Items())
        return;
    // An index set before any items existed wins, and only once. Example: ItemIndex = 2 followed
    // by three strings selects the third.
    const int index = wantedIndex_ >= 0 ? wantedIndex_ : ItemIndex();
    wantedIndex_ = -1;
    Box()->clear();
    for (const std::string& item : items)
        Box()->addItem(QString::fromStdString(item));
    // An index that no longer names an item falls back to the first item, or to -1 for an empty
    // list.
    Box()->setCurrentIndex(index >= 0 && index < Box()->count() ? index : (items.empty() ? -1 : 0));
}

int TComboBox::ItemIndex() const {
    return Box()->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    // A description may give the index before the items it names.
    if (Box()->count() == 0 && index >= 0)
        wantedIndex_ = index;
    // An index out of range, -1 included, changes nothing, and re-choosing the current item raises
    // no OnChange.
    if (index >= 0 && index < Box()->count() && index != ItemIndex())
        Box()->setCurrentIndex(index);
}

std::string TComboBox::Text() const {
    return Box()->currentText().toStdString();
}

} // namespace vorlan
