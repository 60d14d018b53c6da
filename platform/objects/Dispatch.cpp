#include "platform/objects/Dispatch.h"

#include <QString>
#include <cstdio>
#include <exception>

namespace vorlan {

std::string ErrorDialogText(const std::string& message) {
    const QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return message + ".";
    return message;
}

namespace {
int depth = 0;

// A function-local object, so a shower set while other files are being initialised finds it ready.
DispatchErrorShower& Shower() {
    static DispatchErrorShower shower;
    return shower;
}

void ShowError(const std::string& text) {
    if (const DispatchErrorShower& shower = Shower())
        shower(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}
} // namespace

void SetDispatchErrorShower(DispatchErrorShower shower) {
    Shower() = std::move(shower);
}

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
    ShowError(ErrorDialogText(message));
}

} // namespace vorlan
