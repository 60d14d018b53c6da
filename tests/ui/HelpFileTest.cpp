// The help file: the folder rule with each of its fallbacks, the desktop's answers it is built on,
// the missing-file box, the viewer asked to open the right file, and the help button of the real
// main window, unlit and lit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "app/StartUp.h"
#include "engine/RunState.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Form.h"
#include "platform/windows/Button.h"
#include "platform/controls/Shapes.h"
#include "platform/windows/TrackBar.h"
#include "platform/controls/Text.h"
#include "tests/platform/fx/AnimationTestClock.h"
#include "ui/main/HelpFile.h"
#include "ui/main/MainUnit.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan {
namespace {

// Stands in for the desktop's document viewer: it records each path it is asked to open and
// answers with starts, so a test can check both the path and what happens when a viewer fails.
class RecordingViewer : public IDocumentViewer {
public:
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return starts;
    }
    std::vector<std::string> opened;
    bool starts = true; // whether the desktop reports that a viewer started
};

// One shown message with its dialog type; the defaulted equality lets whole vectors of messages be
// compared at once.
struct Message {
    std::string text;
    TMsgDlgType type;
    friend bool operator==(const Message&, const Message&) = default;
};

// Replaces the viewer and the message boxes, and keeps a temporary folder, for each test.
class HelpTest : public vorlan::testing::AnimationClockTest {
protected:
    // The viewer and the message presenter are installed for the fixture's lifetime and removed in
    // the destructor, along with any user-files folder a test set, so no later test sees them.
    HelpTest() {
        SetDocumentViewer(&viewer);
        SetMessagePresenter([this](const std::string& text, TMsgDlgType type) { messages.push_back({text, type}); });
    }
    ~HelpTest() override {
        SetDocumentViewer(nullptr);
        SetMessagePresenter({});
        SetUserFilesFolder({});
    }

    // A folder below the temporary one, made when asked; ends with "/".
    std::string Folder(const QString& relative, bool make = true) {
        // The path lies inside the temporary folder; mkpath also makes any missing parents, as in
        // "shared/Brellic/Vorlan".
        const QString path = temp.filePath(relative);
        if (make)
            QDir().mkpath(path);
        // The trailing slash matches the form the folder rule returns, so results compare directly
        // with Folder's.
        return path.toStdString() + "/";
    }
    // Writes a small HTML start so the page exists as a real file with content; a failed open
    // fails the test.
    static void Touch(const std::string& path) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html>");
    }

    // Removed with everything under it when the fixture is destroyed.
    QTemporaryDir temp;
    RecordingViewer viewer;
    std::vector<Message> messages;
};

// The order the cases show: the shared data folder's Brellic/Vorlan; otherwise, when a shared
// folder is known, the program's folder without asking the setting; with no shared folder, the
// setting's Brellic/Vorlan; otherwise the program's folder.
TEST_F(HelpTest, FolderRuleAndItsFallbacks) {
    const std::string own = Folder("program");
    const std::string shared = Folder("shared");
    Folder("shared/Brellic/Vorlan");
    // With no Brellic/Vorlan inside, it sends the rule to the program's folder both as a shared
    // folder and as a setting.
    const std::string bare = Folder("bare"); // holds no Brellic/Vorlan
    const std::string setting = Folder("setting");
    Folder("setting/Brellic/Vorlan");
    struct Case {
        const char* what;
        std::optional<std::string> shared;
        std::optional<std::string> setting;
        std::string expected;
        bool settingAsked;
    };
    // settingAsked is false exactly where a shared folder was given, even the bare one.
    const Case cases[] = {
        {"the shared data folder's Brellic/Vorlan", shared, setting, shared + "Brellic/Vorlan/", false},
        {"a shared folder without it: the program's folder", bare, setting, own, false},
        {"no shared folder: the setting's Brellic/Vorlan", std::nullopt, setting, setting + "Brellic/Vorlan/", true},
        {"the setting without a slash", std::nullopt, setting.substr(0, setting.size() - 1),
         setting + "Brellic/Vorlan/", true},
        {"a setting without it: the program's folder", std::nullopt, bare, own, true},
        {"no setting: the program's folder", std::nullopt, std::nullopt, own, true},
        {"an empty setting: the program's folder", std::nullopt, std::string(), own, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        // Each source is a lambda over the case; systemSetting also records each key it is asked
        // for.
        const UserFilesSources sources{
            .sharedDataFolder = [&] { return c.shared; },
            .systemSetting =
                [&](const std::string& key) {
                    asked.push_back(key);
                    return c.setting;
                },
            .applicationFolder = [&] { return own.substr(0, own.size() - 1); }, // the rule adds the slash
            .directoryExists = DirectoryExists,
        };
        // Version "1.1.0" gives the key "1.1/UserFilesPath", asked at most once.
        EXPECT_EQ(DetermineUserFilesFolder(sources, "1.1.0"), c.expected) << c.what;
        EXPECT_EQ(asked, c.settingAsked ? std::vector<std::string>{"1.1/UserFilesPath"} : std::vector<std::string>{})
            << c.what;
    }
}

// The help page is looked for as the desktop looks for its data files: under every folder of its
// data list in order, then under the prefix the program was installed to, then beside the program.
// The desktop's own list is used (read from XDG_DATA_DIRS); which files exist is the case's.
TEST_F(HelpTest, TheFirstFolderThatHoldsThePageWins) {
    // Each case sets XDG_DATA_DIRS and lists which pages exist; the expected folder is the first
    // candidate holding vorlan.htm.
    struct Case {
        const char* what;
        std::optional<const char*> dataDirs; // XDG_DATA_DIRS; nothing: unset
        std::vector<std::string> pages;      // where vorlan.htm is
        std::string expected;
    };
    const std::string home = Folder("home-data"); // the user's own data folder, empty
    // Trailing slashes in the list, as in "/usr/local/share/", are accepted; with the list unset
    // /usr/share is still searched; the prefix case goes from /opt/vorlan/bin up to
    // /opt/vorlan/share.
    const Case cases[] = {
        {"a package's page with XDG_DATA_DIRS unset", std::nullopt,
         {"/usr/share/Brellic/Vorlan/vorlan.htm"}, "/usr/share/Brellic/Vorlan/"},
        {"a desktop session's list, the page in the last folder", "/usr/share/gnome:/usr/local/share/:/usr/share/",
         {"/usr/share/Brellic/Vorlan/vorlan.htm"}, "/usr/share/Brellic/Vorlan/"},
        {"only the second folder holds it", "/first:/second:/third",
         {"/second/Brellic/Vorlan/vorlan.htm", "/third/Brellic/Vorlan/vorlan.htm"}, "/second/Brellic/Vorlan/"},
        {"an earlier folder wins over a later one", "/first:/second",
         {"/first/Brellic/Vorlan/vorlan.htm", "/second/Brellic/Vorlan/vorlan.htm"}, "/first/Brellic/Vorlan/"},
        {"the user's own data folder comes first", "/usr/share",
         {home + "Brellic/Vorlan/vorlan.htm", "/usr/share/Brellic/Vorlan/vorlan.htm"}, home + "Brellic/Vorlan/"},
        {"an install under another prefix", "/usr/share",
         {"/opt/vorlan/share/Brellic/Vorlan/vorlan.htm", "/opt/vorlan/bin/vorlan.htm"},
         "/opt/vorlan/share/Brellic/Vorlan/"},
        {"a build: beside the program", "/usr/share", {"/opt/vorlan/bin/vorlan.htm"}, "/opt/vorlan/bin/"},
        {"nowhere: the folder the message names", "/usr/share", {}, "/opt/vorlan/bin/"},
    };
    // Both variables are saved and put back after the loop, since the desktop's sources read them.
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS"), savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home));
    for (const Case& c : cases) {
        if (c.dataDirs)
            qputenv("XDG_DATA_DIRS", *c.dataDirs);
        else
            qunsetenv("XDG_DATA_DIRS");
        // The desktop's own sources with the program folder, setting and existence checks
        // replaced: directoryExists is always false, so only fileExists, by the case's list of
        // pages, decides.
        UserFilesSources sources = DesktopUserFilesSources();
        sources.applicationFolder = [] { return std::string("/opt/vorlan/bin"); };
        sources.systemSetting = [](const std::string&) { return std::optional<std::string>(); };
        sources.fileExists = [&](const std::string& path) {
            return std::find(c.pages.begin(), c.pages.end(), path) != c.pages.end();
        };
        sources.directoryExists = [](const std::string&) { return false; };
        // The setting answers nothing here, so it cannot affect the result.
        EXPECT_EQ(DetermineUserFilesFolder(sources, "1.1.0.0"), c.expected) << c.what;
    }
    qputenv("XDG_DATA_DIRS", savedDirs);
    qputenv("XDG_DATA_HOME", savedHome);
}

// The setting's name takes the first three characters of the version the rule is given, which the
// program takes from the product information (1.1.0.0), not from the build.
TEST_F(HelpTest, TheSettingIsNamedAfterTheProductVersion) {
    std::vector<std::string> asked;
    const UserFilesSources sources{
        .sharedDataFolder = [] { return std::optional<std::string>(); },
        .systemSetting =
            [&](const std::string& key) {
                asked.push_back(key);
                return std::optional<std::string>();
            },
        .applicationFolder = [] { return std::string("/nowhere/bin"); },
        .directoryExists = [](const std::string&) { return false; },
    };
    DetermineUserFilesFolder(sources, "2.7.3.0");
    EXPECT_EQ(asked, std::vector<std::string>{"2.7/UserFilesPath"});
}

// Checks the real desktop functions the rule is built on, with the environment and the system
// settings path redirected to the temporary folder.
TEST_F(HelpTest, TheDesktopsAnswers) {
    // The machine-wide data folders are the desktop's standard ones; the user's own comes first and
    // is passed over.
    const std::string first = Folder("xdg-one"), second = Folder("xdg-two");
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(first + ":" + second));
    // SharedDataFolder gives the first folder of XDG_DATA_DIRS, here with its trailing slash, not
    // the user's own data folder.
    EXPECT_EQ(SharedDataFolder(), first);
    qputenv("XDG_DATA_DIRS", saved);

    // The machine-wide settings, kept in a temporary folder for the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, temp.filePath("etc"));
    EXPECT_EQ(ReadSystemSetting("Brellic Software", "Vorlan", "1.1/UserFilesPath"), std::nullopt);
    {
        // The block ends the QSettings object, so the values are written before they are read
        // back.
        QSettings settings(QSettings::SystemScope, "Brellic Software", "Vorlan");
        settings.setValue("1.1/UserFilesPath", "/opt/vorlan data");
        settings.setValue("1.2/UserFilesPath", "");
    }
    EXPECT_EQ(ReadSystemSetting("Brellic Software", "Vorlan", "1.1/UserFilesPath"), "/opt/vorlan data");
    // An empty value counts as no setting at all.
    EXPECT_EQ(ReadSystemSetting("Brellic Software", "Vorlan", "1.2/UserFilesPath"), std::nullopt);

    // ApplicationFolder ends with a slash and names an existing folder; an empty path is not a
    // folder.
    EXPECT_EQ(ApplicationFolder().back(), '/');
    EXPECT_TRUE(DirectoryExists(ApplicationFolder()));
    EXPECT_FALSE(DirectoryExists(""));
}

// The shared folder's Brellic/Vorlan may be there and still unusable; the program's own folder
// serves then. Root reads every folder, so for root an unreadable one still serves.
TEST_F(HelpTest, AHelpFolderThatCannotServeGivesWayToTheProgramsFolder) {
    // Each case makes the shared folder and its Brellic subfolder, then lets make put something
    // unusual at Brellic/Vorlan.
    const std::string own = Folder("program");
    const auto sharedWith = [&](const char* name, const std::function<void(const QString&)>& make) {
        const std::string shared = Folder(name);
        Folder(QString(name) + "/Brellic");
        make(QString::fromStdString(shared + "Brellic/Vorlan"));
        return shared;
    };
    struct Case {
        const char* what;
        std::string shared;
        bool serves;
    };
    // Root can list a folder whose read permission is removed, so for root that case still serves.
    const bool root = geteuid() == 0;
    // The cases, and the files they need, are made when the array is initialised, before the loop
    // runs.
    const Case cases[] = {
        {"a file", sharedWith("file", [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }),
         false},
        {"a dangling link", sharedWith("dangling", [&](const QString& p) {
             ASSERT_TRUE(QFile::link(temp.filePath("nowhere"), p));
         }),
         false},
        {"a link to a folder", sharedWith("linked", [&](const QString& p) {
             QDir().mkpath(temp.filePath("elsewhere"));
             ASSERT_TRUE(QFile::link(temp.filePath("elsewhere"), p));
         }),
         true},
        {"an unreadable folder", sharedWith("locked", [](const QString& p) {
             QDir().mkpath(p);
             // Only the owner's write permission is left, so the folder can be neither listed nor
             // entered except by root.
             QFile::setPermissions(p, QFileDevice::WriteOwner);
         }),
         root},
    };
    for (const Case& c : cases) {
        const UserFilesSources sources{
            .sharedDataFolder = [&] { return std::optional(c.shared); },
            .systemSetting = [](const std::string&) { return std::optional<std::string>(); },
            .applicationFolder = [&] { return own; },
            .directoryExists = DirectoryExists,
        };
        // A usable Brellic/Vorlan comes back with a trailing slash; otherwise the rule gives the
        // program's folder.
        EXPECT_EQ(DetermineUserFilesFolder(sources, "1.1.0"), c.serves ? c.shared + "Brellic/Vorlan/" : own)
            << c.what;
    }
    // Permissions are put back so the temporary folder can be removed.
    QFile::setPermissions(temp.filePath("locked/Brellic/Vorlan"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
}

TEST_F(HelpTest, TheHelpFileOpensInTheViewer) {
    const std::string folder = Folder("help");
    Touch(folder + "vorlan.htm");
    SetUserFilesFolder(folder);
    // ShowHelpFile opens vorlan.htm in the current user-files folder: the viewer gets the full
    // path once, and no message appears.
    ShowHelpFile();
    EXPECT_EQ(viewer.opened, std::vector<std::string>{folder + "vorlan.htm"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpTest, AViewerThatCannotStartIsSaid) {
    const std::string folder = Folder("help");
    Touch(folder + "vorlan.htm");
    SetUserFilesFolder(folder);
    // The viewer records the path but reports that nothing started; the message then names the
    // path and says so, as an Information box.
    viewer.starts = false;
    ShowHelpFile();
    EXPECT_EQ(viewer.opened, std::vector<std::string>{folder + "vorlan.htm"});
    EXPECT_EQ(messages, (std::vector<Message>{{"Can't Open Help File\n" + folder +
                                                   "vorlan.htm\nNo viewer could be started for it.",
                                               TMsgDlgType::Information}}));
}

TEST_F(HelpTest, ALinkToTheHelpFileIsFollowed) {
    const std::string real = Folder("real"), linked = Folder("linked");
    Touch(real + "page.htm");
    // The page in linked is a symbolic link to another file; the viewer must be given the link's
    // own path.
    ASSERT_TRUE(QFile::link(QString::fromStdString(real + "page.htm"), QString::fromStdString(linked + "vorlan.htm")));
    SetUserFilesFolder(linked);
    ShowHelpFile();
    EXPECT_EQ(viewer.opened, std::vector<std::string>{linked + "vorlan.htm"});
}

TEST_F(HelpTest, AMissingHelpFileIsReportedWithThePathTried) {
    const std::string empty = Folder("empty");
    const std::string folderNamedLikeIt = Folder("odd");
    // A folder named vorlan.htm is not a page, so "odd" counts as missing just like the empty
    // folder.
    Folder("odd/vorlan.htm");
    for (const std::string& folder : {empty, folderNamedLikeIt}) {
        messages.clear();
        SetUserFilesFolder(folder);
        ShowHelpFile();
        // The message names the full path tried, and the viewer is never called.
        EXPECT_EQ(messages, (std::vector<Message>{{"Can't Find Help File\n" + folder + "vorlan.htm", TMsgDlgType::Information}}));
    }
    EXPECT_TRUE(viewer.opened.empty());
}

TEST(HelpPage, IsAFileBesideTheProgramNotOneOfItsResources) {
    // The viewer opens the file in the user-files folder; a copy inside the program is dead weight.
    std::vector<std::string> pages;
    // Walks every path in the program's Qt resources below ":/" and its subfolders, collecting any
    // ending in .htm, in either case.
    for (QDirIterator it(":/", QDirIterator::Subdirectories); it.hasNext();)
        if (const QString path = it.next(); path.endsWith(".htm", Qt::CaseInsensitive))
            pages.push_back(path.toStdString());
    // pages.front() is evaluated only when the assertion fails, that is, when the list is not
    // empty.
    EXPECT_TRUE(pages.empty()) << pages.front();
    // Shows that the walk covers real resources, so an empty list means no page there rather than
    // no resources at all.
    EXPECT_TRUE(QFile::exists(":/MainForm.txt")) << "the resources are there to be looked through";
}

// The help button of the real main window.
class HelpButtonTest : public HelpTest {
protected:
    // Component classes must be registered before the main form's description is loaded.
    static void SetUpTestSuite() { RegisterAllClasses(); }

    // Builds and shows the real main window for each test and waits until it is exposed, so grabs
    // and mouse events hit a drawn window; the help button is found by its component name.
    HelpButtonTest() {
        ResetRunStateForTests();
        form = std::make_unique<TMainForm>(nullptr);
        form->LoadDescription(MainFormDescription());
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
        button = form->FindComponent("KitSpeedButton1")->As<TKitSpeedButton>();
    }
    ~HelpButtonTest() override {
        form->BeforeDestruction();
        form.reset();
        ResetRunStateForTests();
    }

    // Mouse events go to the form's host surface, in form coordinates.
    QWidget* Surface() const { return form->HostSurface(); }
    // Saves each grab to the screenshot folder for a look by eye and returns it for pixel checks.
    QImage Grab(const char* file) {
        const QImage image = form->Window()->grab().toImage();
        image.save(QString(VORLAN_SCREENSHOT_DIR "/") + file);
        return image;
    }

    std::unique_ptr<TMainForm> form;
    TKitSpeedButton* button = nullptr;
    // The button's top-left (688, 210) plus half its 39 by 36 size, rounded down: 19 and 18.
    const QPoint centre{688 + 19, 210 + 18};
};

TEST_F(HelpButtonTest, StandsWhereTheLayoutPutsIt) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), form.get());
    EXPECT_EQ(button->Position()->Point(), (TPointF{688, 210}));
    EXPECT_EQ(button->Width(), 39);
    EXPECT_EQ(button->Height(), 36);
    EXPECT_EQ(button->TabOrder(), 16);
    EXPECT_TRUE(button->ShowImage());
    EXPECT_FALSE(button->ShowText());
    EXPECT_EQ(button->Text(), "KitSpeedButton1");
    EXPECT_EQ(button->StyleLookup(), "");
    EXPECT_EQ(button->Bitmap()->Width(), 32);
    EXPECT_EQ(button->Bitmap()->Height(), 32);
    EXPECT_EQ(button->OnClick.handlerName, "KitSpeedButton1Click");

    ASSERT_NE(button->StyleObject(), nullptr);
    EXPECT_EQ(button->StyleObject()->StyleName(), "kitspeedbuttonstyle") << "the resource style";
    TKitBitmap* image = button->GetImage();
    EXPECT_TRUE(image->Visible());
    EXPECT_FALSE(button->GetText()->Visible());
    // The picture's box is the button's 39 by 36 less 3 on each side: 33 by 30 at (3, 3).
    EXPECT_EQ((TRectF{image->Position()->X(), image->Position()->Y(), image->Width(), image->Height()}),
              (TRectF{3, 3, 33, 30}))
        << "the picture fills the button inside its 3-unit padding";
}

TEST_F(HelpButtonTest, AClickOpensTheHelpFile) {
    const std::string folder = Folder("installed");
    Touch(folder + "vorlan.htm");
    SetUserFilesFolder(folder);
    // A click at the button's centre opens the page; with the folder pointed at one without the
    // page, the next click gives one message.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(viewer.opened, std::vector<std::string>{folder + "vorlan.htm"});

    SetUserFilesFolder(Folder("nothing here"));
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(messages.size(), 1u);
    // "Can't Find Help File\n" is 21 characters, so only the message's first line is compared.
    EXPECT_EQ(messages[0].text.substr(0, 21), "Can't Find Help File\n");
}

// F1 opens the help page as the button does, from wherever the focus is; with a modifier it is
// some other key.
TEST_F(HelpButtonTest, F1OpensTheHelpFile) {
    const std::string folder = Folder("installed");
    Touch(folder + "vorlan.htm");
    SetUserFilesFolder(folder);
    // Focus is on the Offspring box, not on the button, so F1 must work from anywhere in the
    // window.
    QWidget* box = form->FindComponent("Offspring")->As<TControl>()->FocusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(viewer.opened, std::vector<std::string>{folder + "vorlan.htm"});
    // Ctrl+F1 must not open the page a second time.
    QTest::keyClick(box, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(viewer.opened.size(), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpButtonTest, LightsUpYellowUnderTheMouse) {
    // 3 units in from the button's corner lies within its padding, outside the picture.
    const QPoint corner(688 + 3, 210 + 3); // inside the button, beside the round picture
    const QColor unlit = Grab("help-button-unlit.png").pixelColor(corner);
    EXPECT_EQ(unlit, QColor(0xF1, 0xF1, 0xF1)) << "the window's background shows through";
    // 11 units left of centre falls on the picture's disc, whose blue must exceed its red by more
    // than 60.
    const QColor disc = Grab("help-button-unlit.png").pixelColor(centre.x() - 11, centre.y());
    EXPECT_GT(disc.blue(), disc.red() + 60) << "the blue disc of the help picture";

    // The button must see the hover at once; the fixture's clock is then stepped to 0.1 and 0.3,
    // and events get 20 ms before the grab.
    QTest::mouseMove(Surface(), centre);
    EXPECT_TRUE(button->IsMouseOver());
    StepTo(0.1);
    StepTo(0.3);
    QTest::qWait(20);
    const QColor lit = Grab("help-button-lit.png").pixelColor(corner);
    // High red and green with low blue: the corner is lit yellow.
    EXPECT_GT(lit.red(), 230);
    EXPECT_GT(lit.green(), 190);
    EXPECT_LT(lit.blue(), 120) << "yellow";

    // While the button is held down, the corner must be darker than when lit, compared on green.
    QTest::mousePress(Surface(), Qt::LeftButton, {}, centre);
    QTest::qWait(20);
    const QColor pressed = Grab("help-button-pressed.png").pixelColor(corner);
    EXPECT_LT(pressed.green(), lit.green()) << "darker while pressed";
    // The release completes a click, so the folder is first pointed at one without the page and no
    // viewer opens.
    SetUserFilesFolder(Folder("nothing here"));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, centre);
}


TEST_F(HelpButtonTest, TabReachesItBetweenTheSliderAndRunAndSpaceOpensTheHelp) {
    const std::string folder = Folder("keyboard");
    Touch(folder + "vorlan.htm");
    SetUserFilesFolder(folder);
    // The window is made active so that keyboard focus and Tab work in it.
    QApplication::setActiveWindow(form->Window());
    form->FindComponent("TrackBar1")->As<TTrackBar>()->Slider()->setFocus();
    // Tab from the slider must reach the help button, whose TabOrder is 16, and Space on it opens
    // the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button->FocusWidget());
    EXPECT_TRUE(button->IsFocused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(viewer.opened, std::vector<std::string>{folder + "vorlan.htm"});
    // The next Tab goes on to the Run button, and the help button loses focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->FindComponent("RunButton")->As<TButton>()->PushButton());
    EXPECT_FALSE(button->IsFocused());
}

} // namespace
} // namespace vorlan
