#pragma once
// A drop-down list of fixed choices:
//
//     object Vary: TComboBox
//       Items.Strings = ('Nothing' '% Mutations' 'Offspring')
//       ItemIndex = 0
//     end

#include <string>
#include <vector>

#include "platform/windows/NativeControl.h"

class QComboBox;

namespace vorlan {

class TComboBox;

// The box's items as the description names them: Items.Strings.
class TComboItems : public TPersistent {
    VORLAN_CLASS(TComboItems, TPersistent)
public:
    explicit TComboItems(TComboBox* box = nullptr) : box_(box) {}
    std::vector<std::string> Strings() const;
    void SetStrings(const std::vector<std::string>& strings);

private:
    TComboBox* box_;
};

class TComboBox : public TNativeControl {
    VORLAN_CLASS(TComboBox, TNativeControl)
public:
    explicit TComboBox(TBaseObject* owner = nullptr);

    std::vector<std::string> Items() const;
    // Keeps the chosen index where it still names an item, else chooses the first.
    void SetItems(const std::vector<std::string>& items);
    // -1 when there are no items.
    int ItemIndex() const;
    // An index outside the items is ignored, except that an index set while there are no items yet
    // is chosen when they come.
    void SetItemIndex(int index);
    std::string Text() const;

    QComboBox* Box() const;
    TComboItems* ItemsObject() { return &items_; }

    // Each change of the choice, by the user or by SetItemIndex.
    TNotifyEvent OnChange;

private:
    TComboItems items_{this};
    int wantedIndex_ = -1;
};

} // namespace vorlan
