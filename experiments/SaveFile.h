#pragma once
// Data files and pictures are written whole or not at all: into a temporary file beside the target,
// renamed over it only once complete, so a full disk, a failure or a crash half-way leaves the old
// file as it was and no empty or half-written file behind.

#include <functional>
#include <ostream>
#include <string>

class QImage;

namespace vorlan::experiment {

// Each returns an empty string, or what went wrong.
std::string SaveWhole(const std::string& path, const std::function<void(std::ostream&)>& write);
std::string SavePng(const std::string& path, const QImage& image);

// Whether a file could be saved at path, found without creating anything: its folder takes new
// files and path is no folder, nor a file that cannot be written.
bool CanSave(const std::string& path);

} // namespace vorlan::experiment
