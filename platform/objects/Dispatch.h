#pragma once
// The boundary between Qt's event loop and our handlers. Qt lets no exception through its loop, so
// every place where the loop calls into our code (a handler, a timer tick, an animation step) goes
// through Dispatch: an escaping exception ends that call, its text is shown (in a message dialog,
// once the window layer is linked in), and the loop goes on.

#include <functional>
#include <string>

namespace vorlan {

void Dispatch(const std::function<void()>& action);

// How many Dispatch calls are under way. A widget freed inside one may be the very widget whose
// event or signal is being delivered, so it must outlive that delivery.
int DispatchDepth();

// The dialog text for an exception's message: "." is appended when the last character's code
// exceeds that of ".".
std::string ErrorDialogText(const std::string& message);

// Where Dispatch shows that text. The window layer puts its message dialog here; until something
// does, the text goes to the standard error stream. An empty shower restores that.
using DispatchErrorShower = std::function<void(const std::string& text)>;
void SetDispatchErrorShower(DispatchErrorShower shower);

} // namespace vorlan
