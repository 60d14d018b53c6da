#pragma once
// The program's start-up: register the classes, create the windows in order, run the event loop.

namespace vorlan {

// Registers every class a description or style may name; before any window is read.
void RegisterAllClasses();

// Creates the main window (shown) and then the other windows (hidden), and handles events until the
// main window closes. Answers the exit code.
int RunVorlan();

} // namespace vorlan
