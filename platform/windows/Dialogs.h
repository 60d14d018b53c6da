#pragma once
// Message dialogs: modal, one OK button, centred on the screen, captioned with the application's
// title.

#include <functional>
#include <optional>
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

// The desktop's dialog for choosing where to save a file: the title, the name it suggests (in the
// user's documents folder unless it names a folder) and a filter such as "Pictures (*.png)".
// Answers the chosen path, or nothing when the user cancels.
std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& suggestedName,
                                          const std::string& filter);

// Tests answer the dialog here; an empty chooser restores the real one.
using SaveFileChooser = std::function<std::optional<std::string>(
    const std::string& title, const std::string& suggestedName, const std::string& filter)>;
void SetSaveFileChooser(SaveFileChooser chooser);

} // namespace vorlan
