#include "platform/Dispatch.h"

#include <QString>
#include <exception>

#include "platform/Dialogs.h"

namespace vorlan {

std::string ErrorDialogText(const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return message + ".";
    return message;
}

namespace {
int depth = 0;
} // namespace

int DispatchDepth() {
    return depth;
}

void Dispatch(const std::function<void()>& action) {
    std::string message;
    try {
        struct Nested {
            Nested() { ++depth; }
            ~Nested() { --depth; }
        } nested;
        action();
        return;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    // Shown outside the catch block so a handler run by the dialog's own loop may throw again.
    MessageDialog(ErrorDialogText(message), TMsgDlgType::Plain);
}

} // namespace vorlan
