#include "ui/main/HelpFile.h"

#include "platform/desktop/DesktopServices.h"
#include "platform/windows/Dialogs.h"

namespace vorlan {

namespace {

std::string userFilesFolder;

// The folder and application names under the shared data folder.
constexpr const char* ProductFolder = "Brellic/Vorlan/";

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
    };
}

std::string DetermineUserFilesFolder(const UserFilesSources& sources, const std::string& appVersion) {
    const std::string ownFolder = WithSlash(sources.applicationFolder());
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
    SetUserFilesFolder(DetermineUserFilesFolder(DesktopUserFilesSources(), VORLAN_VERSION));
}

void ShowHelpFile() {
    const std::string path = UserFilesFolder() + HelpFileName;
    if (FileExists(path)) {
        DocumentViewer().OpenDocument(path);
        return;
    }
    MessageDialog("Can't Find Help File\n" + path, TMsgDlgType::Information);
}

} // namespace vorlan
