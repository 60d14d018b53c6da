#pragma once
// A named mutex that lives as long as the process: a shared lock on a file of that name in the
// user's runtime folder. Any number of processes may hold it at once; nobody ever waits for it.

#include <string>

namespace vorlan {

// Takes the lock and holds it until the process ends; when the last holder ends normally, the file
// goes too. Does nothing if the lock cannot be had: a program works without it.
void CreateNamedMutex(const std::string& name);

// The lock file's path: "name" in $XDG_RUNTIME_DIR, or "name-UID" in the temporary folder when no
// runtime folder is set.
std::string NamedMutexPath(const std::string& name);

} // namespace vorlan
