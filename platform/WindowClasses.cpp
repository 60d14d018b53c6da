/*
 * Registers the window-level classes: forms, edits, memos, track bars, buttons, tab controls with
 * their items, and timers.
 */
#include "platform/WindowClasses.h"

#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Memo.h"
#include "platform/TabControl.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"

namespace vorlan {

void RegisterWindowClasses() {
    RegisterClasses<TForm, TEdit, TMemo, TTrackBar, TButton, TCornerButton, TTabControl, TTabItem, TTimer>();
}

} // namespace vorlan
