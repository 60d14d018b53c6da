#pragma once
// ReadVersionInfo: the About window's title and copyright lines and its version text, from the
// version record in the program's own file.

#include <string>

namespace vorlan {

class TAboutBox;

// Sets the title line to the record's FileDescription ("Vorlan" when that is empty or missing) and
// the copyright line to its LegalTrademarks (AppCopyright when empty or missing), and answers its
// FileVersion, which may be empty. Without a record in the file, or without a readable file, it
// changes neither line and answers an empty text.
std::string ReadVersionInfo(TAboutBox& box);

// The file ReadVersionInfo reads: the program's own, unless a test put another one here; an empty
// path restores the program's own.
void SetVersionFilePathForTests(std::string path);

} // namespace vorlan
