#pragma once
// The text of a file embedded in the program (a window description), by its name here.

#include <string>

namespace vorlan {

// Empty when there is no such file.
std::string EmbeddedText(const char* name);

} // namespace vorlan
