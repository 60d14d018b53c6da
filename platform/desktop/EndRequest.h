#pragma once
// The desktop's request that the program end: a session that logs out, a service manager or a
// terminal's Ctrl+C sends SIGTERM or SIGINT. The request reaches the event loop as any event does,
// so the program closes its windows as the close box would, and exits normally, instead of being
// cut off mid-way.

#include <functional>

namespace vorlan {

// From now on, SIGTERM and SIGINT call onEnd on the UI thread, once the event loop is idle; a second
// call replaces the handler. Needs a running application object.
void HandleEndRequests(std::function<void()> onEnd);

// Puts the default handling of both signals back; tests call it between cases.
void StopHandlingEndRequests();

} // namespace vorlan
