#pragma once
// Message dialogs: modal, one OK button, centred on the screen, captioned with the application's
// title.

#include <functional>
#include <string>

namespace vorlan {

enum class TMsgDlgType { Plain, Information };

// Returns when the user has closed the dialog.
void MessageDialog(const std::string& text, TMsgDlgType type = TMsgDlgType::Plain);
inline void ShowMessage(const std::string& text) {
    MessageDialog(text, TMsgDlgType::Plain);
}

// Tests take the dialogs over here; an empty presenter restores the real one.
using MessagePresenter = std::function<void(const std::string& text, TMsgDlgType type)>;
void SetMessagePresenter(MessagePresenter presenter);

} // namespace vorlan
