#pragma once
// The desktop's request that the program end: a session that logs out, a service manager or a
// terminal's Ctrl+C sends SIGTERM or SIGINT. The request reaches the event loop as any event does,
// so the program closes its windows as the close box would, and exits normally, instead of being
// cut off mid-way. A program whose event loop is held (a run at Fast breeds inside one handler)
// cannot take the request up: then a second signal, or a first one left waiting for
// EndRequestGraceSeconds, ends it at once with the signal's default action.

#include <functional>

namespace vorlan {

// From now on, SIGTERM and SIGINT call onEnd on the UI thread, once the event loop is idle; a second
// call replaces the handler. Needs a running application object.
void HandleEndRequests(std::function<void()> onEnd);

// Puts the default handling of the signals back; tests call it between cases.
void StopHandlingEndRequests();

// How long a request may wait for the event loop before it ends the program the hard way.
inline constexpr unsigned EndRequestGraceSeconds = 1;

} // namespace vorlan
