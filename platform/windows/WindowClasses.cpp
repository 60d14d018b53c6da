/*
 * Makes the form, edit, combo box, check box, memo, track bar, button, corner button, tab and
 * timer classes known by name, passing them all to RegisterClasses in one call.
 */
#include "platform/windows/WindowClasses.h"

#include "platform/windows/Button.h"
#include "platform/windows/CheckBox.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Form.h"
#include "platform/windows/Memo.h"
#include "platform/windows/TabControl.h"
#include "platform/windows/Timer.h"
#include "platform/windows/TrackBar.h"

namespace vorlan {

void RegisterWindowClasses() {
    RegisterClasses<TForm, TEdit, TComboBox, TCheckBox, TMemo, TTrackBar, TButton, TCornerButton, TTabControl,
                    TTabItem, TTimer>();
}

} // namespace vorlan
