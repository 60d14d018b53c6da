/*
 * Chooses the folder the help file is looked for in, and opens the help file from it.
 * DetermineUserFilesFolder asks every question of the system through UserFilesSources, so tests
 * can replace each answer. InitUserFilesFolder feeds it the desktop's answers and keeps the result
 * in a file-level string. UserFilesFolder returns that string and ShowHelpFile builds its path
 * from it; the string stays empty until InitUserFilesFolder or SetUserFilesFolder runs.
 */
#include "ui/main/HelpFile.h"

#include <QDir>
#include <QString>

#include "platform/desktop/DesktopServices.h"
#include "platform/windows/Dialogs.h"
#include "ui/about/ProductInfo.h"

namespace vorlan {

namespace {

// Written only by SetUserFilesFolder.
std::string userFilesFolder;

// The folder and application names under the shared data folder.
constexpr const char* ProductFolder = "Brellic/Vorlan/";

// Appends a slash unless one ends the text already: "/opt/app" becomes "/opt/app/", and an empty
// folder becomes "/".
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

UserFilesSources DesktopUserFilesSources() {
    return {
        SharedDataFolder,
        [](const std::string& key) { return ReadSystemSetting("Brellic Software", "Vorlan", key); },
        ApplicationFolder,
        DirectoryExists,
        DataFolders,
        FileExists,
    };
}

std::string DetermineUserFilesFolder(const UserFilesSources& sources, const std::string& appVersion) {
    const std::string ownFolder = WithSlash(sources.applicationFolder());
    // Falls back to the file system's own answer when the sources leave fileExists empty.
    const auto holdsHelpFile = [&](const std::string& folder) {
        const std::string path = folder + HelpFileName;
        return sources.fileExists ? sources.fileExists(path) : FileExists(path);
    };
    // dataFolders may be left empty, and then no data folder is tried.
    if (sources.dataFolders)
        for (const std::string& data : sources.dataFolders())
            if (const std::string folder = WithSlash(data) + ProductFolder; holdsHelpFile(folder))
                return folder;
    // cleanPath resolves the "..", so "/usr/bin/" leads to "/usr/share/" plus the product folder;
    // WithSlash puts back the trailing slash that cleanPath drops.
    const std::string relocated = WithSlash(
        QDir::cleanPath(QString::fromStdString(ownFolder + "../share/" + ProductFolder)).toStdString());
    if (holdsHelpFile(relocated))
        return relocated;
    if (holdsHelpFile(ownFolder))
        return ownFolder;

    // No folder holds it: the folder the missing-file message names.
    std::string candidate;
    if (const std::optional<std::string> shared = sources.sharedDataFolder()) {
        candidate = WithSlash(*shared) + ProductFolder;
    } else if (const std::optional<std::string> setting =
                   sources.systemSetting(appVersion.substr(0, 3) + "/UserFilesPath");
               setting && !setting->empty()) {
        candidate = WithSlash(*setting) + ProductFolder;
    } else {
        candidate = ownFolder;
    }
    // sharedDataFolder, systemSetting, applicationFolder and directoryExists are called without
    // checks, so every source must supply them.
    if (!sources.directoryExists(candidate))
        return ownFolder;
    return candidate;
}

const std::string& UserFilesFolder() {
    return userFilesFolder;
}

void SetUserFilesFolder(const std::string& folder) {
    userFilesFolder = folder;
}

void InitUserFilesFolder() {
    SetUserFilesFolder(DetermineUserFilesFolder(DesktopUserFilesSources(), ProductInfo::AppVersion));
}

void ShowHelpFile() {
    const std::string path = UserFilesFolder() + HelpFileName;
    // The file is checked first, so a missing file gets "Can't Find Help File" and not a viewer
    // failure.
    if (FileExists(path)) {
        // A viewer that cannot be started is said, not passed over as if the page had opened.
        if (!DocumentViewer().OpenDocument(path))
            MessageDialog("Can't Open Help File\n" + path + "\nNo viewer could be started for it.",
                          TMsgDlgType::Information);
        return;
    }
    MessageDialog("Can't Find Help File\n" + path, TMsgDlgType::Information);
}

} // namespace vorlan
