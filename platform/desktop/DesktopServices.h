#pragma once
// What the program asks of the desktop, as Linux offers it: the machine-wide shared data folder, a
// machine-wide setting, the program's own folder, whether files and folders exist, and the
// desktop's default viewer for a document.

#include <optional>
#include <string>
#include <vector>

namespace vorlan {

// The first system-wide data folder of the desktop's standard locations (/usr/local/share, say),
// ending with "/"; nothing when the desktop names none.
std::optional<std::string> SharedDataFolder();

// The desktop's data folders in the order it searches them (the user's own first, then the
// machine-wide ones: $XDG_DATA_DIRS, or /usr/local/share and /usr/share), each ending with "/".
std::vector<std::string> DataFolders();

// A machine-wide setting of an application ("1.1/UserFilesPath"); nothing when it is missing or
// empty.
std::optional<std::string> ReadSystemSetting(const std::string& organisation, const std::string& application,
                                             const std::string& key);

// The folder that holds the running program, ending with "/".
std::string ApplicationFolder();

// Symbolic links are followed. A folder counts only when its files can be listed and opened.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Opens documents with the desktop's default viewer for their type. Tests put a viewer of their own
// in its place.
class IDocumentViewer {
public:
    virtual ~IDocumentViewer() = default;
    // False when the desktop reports that no viewer could be started for it.
    virtual bool OpenDocument(const std::string& path) = 0;
};

IDocumentViewer& DocumentViewer();
// nullptr restores the desktop's viewer; the given viewer must outlive its use.
void SetDocumentViewer(IDocumentViewer* viewer);

} // namespace vorlan
