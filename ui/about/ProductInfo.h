#pragma once
// The product's identity strings with their built-in values. The About window shows them, and
// prefers the program file's version record for its title, version and copyright lines.

#include <string>

namespace vorlan::ProductInfo {

inline const std::string AppName = "Vorlan";
inline const std::string AppVersion = "1.1.0.0";
inline const std::string AppCopyright = "\u00A9 2026 Brellic Software";
inline const std::string AppMaker = "By Brellic Software";
inline const std::string AppWebAddress = "www.brellic.example";

} // namespace vorlan::ProductInfo
