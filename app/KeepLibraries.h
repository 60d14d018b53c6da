#pragma once
// The leak check of the sanitizer build runs after every library has been unloaded at exit. A leak
// inside a plugin the toolkit unloaded (the Wayland window decorations) then has no names in its
// stack, and no suppression can match it; a leak of ours would look the same. Kept loaded, every
// frame keeps its library's name.

namespace vorlan {

// Marks every shared library loaded now to stay loaded until the process ends.
void KeepLoadedLibrariesUntilExit();

} // namespace vorlan
