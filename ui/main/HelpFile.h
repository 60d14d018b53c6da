#pragma once
// The help file and the folder it is looked for in.
//
// UserFilesFolder is determined once at start-up as the desktop finds its data files: the first of
// these folders that holds "vorlan.htm" wins: "Brellic/Vorlan/" under each folder of the desktop's
// data list in order (the user's own, then the machine-wide ones), then
// <program folder>/../share/Brellic/Vorlan/ (an install moved to another prefix), then the program's
// own folder. When none holds it, the folder is what the help file's message then names: the first
// machine-wide data folder plus "Brellic/Vorlan/"; where the desktop names no such folder, the
// machine-wide setting "<v>/UserFilesPath" of "Brellic Software" "Vorlan" (v: the first three
// characters of AppVersion, "1.1") plus "Brellic/Vorlan/", or else the program's own folder; and the
// program's own folder whenever that candidate does not exist. Installing puts the help file in
// <prefix>/share/Brellic/Vorlan/; a build puts it beside the program.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlan {

inline constexpr const char* HelpFileName = "vorlan.htm";

// What the folder rule asks of the system, replaceable in tests.
struct UserFilesSources {
    std::function<std::optional<std::string>()> sharedDataFolder;
    // Read only when there is no shared data folder.
    std::function<std::optional<std::string>(const std::string& key)> systemSetting;
    std::function<std::string()> applicationFolder;
    std::function<bool(const std::string& path)> directoryExists;
    // The desktop's data folders in order; none when left empty.
    std::function<std::vector<std::string>()> dataFolders = {};
    // Whether a file is there; the file system's answer when left empty.
    std::function<bool(const std::string& path)> fileExists = {};
};

// The desktop's own answers.
UserFilesSources DesktopUserFilesSources();

// The rule above, for the version given ("1.1.0.0"); the result ends with "/".
std::string DetermineUserFilesFolder(const UserFilesSources& sources, const std::string& appVersion);

// The folder determined at start-up; empty before.
const std::string& UserFilesFolder();
void SetUserFilesFolder(const std::string& folder);
// Runs the rule with the desktop's answers and keeps the result.
void InitUserFilesFolder();

// Opens UserFilesFolder + "vorlan.htm" with the desktop's viewer, or, when there is no such file,
// shows the information box "Can't Find Help File", a line break and the path tried. When the
// desktop reports that no viewer could start, an information box says so and names the file.
void ShowHelpFile();

} // namespace vorlan
