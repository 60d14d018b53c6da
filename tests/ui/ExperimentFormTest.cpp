// The Experiment window as a teacher uses it: opened from the main window's menu with its values,
// a seeded experiment whose summary, data file and picture are vorlan-sim's for that seed, the
// inputs it refuses, and Cancel or closing stopping the work.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/StartUp.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/Target.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/Label.h"
#include "platform/windows/Button.h"
#include "platform/windows/CheckBox.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Edit.h"
#include "tools/sim/Simulator.h"
#include "ui/experiment/ExperimentUnit.h"
#include "ui/main/MainUnit.h"
#include "widgets/KitProgressBar.h"

namespace vorlan {
namespace {

// Reads the whole file in binary mode, so a byte-for-byte comparison sees it exactly as written; a
// file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a freshly loaded and shown Experiment window, with message boxes turned into
// entries of messages and the save dialog answered without asking, so saved files land under the
// test's temporary folder.
class ExperimentFormTest : public ::testing::Test {
public:
    // Registers the component classes once for the suite, before SetUp loads any form description.
    static void SetUpTestSuite() { RegisterAllClasses(); }

    void SetUp() override {
        // Run state is reset both here and in TearDown, so no global value left by an earlier test
        // reaches this window.
        ResetRunStateForTests();
        // Each message the window would show is collected instead, so a test can assert on its
        // exact text and count; tests that expect no complaint check that the list stays empty.
        SetMessagePresenter([this](const std::string& text, TMsgDlgType) { messages.push_back(text); });
        // The chooser ignores the folder and filter it is offered and answers with the suggested
        // name prefixed by "experiment_" in the temporary folder; the seeded test reads saved
        // files back by the same rule, e.g. experiment_vorlan-runs.csv.
        SetSaveFileChooser([this](const std::string&, const std::string& name, const std::string&) {
            return std::optional<std::string>(::testing::TempDir() + "experiment_" + name);
        });
        form = std::make_unique<TExperimentForm>(nullptr);
        form->LoadDescription(ExperimentFormDescription());
        form->Show();
    }

    void TearDown() override {
        // BeforeDestruction comes before the form is released, and the hooks are emptied only
        // after it is gone, so they still point at this fixture while the form winds down.
        form->BeforeDestruction();
        form.reset();
        SetMessagePresenter({});
        SetSaveFileChooser({});
        ResetRunStateForTests();
    }

    // Looks a control up by its component name and views it as T; the tests use the names from the
    // form description, such as "StartButton" or "Vary".
    template <class T> T* C(const char* name) { return form->FindComponent(name)->As<T>(); }
    void Type(const char* box, const std::string& text) { C<TEdit>(box)->SetText(text); }
    // Clicks the Qt push button under the wrapper with a real mouse event, so the form's own click
    // handling runs as it does for a user.
    void Click(const char* button) { QTest::mouseClick(C<TButton>(button)->PushButton(), Qt::LeftButton); }
    // The index picks what the experiment varies; the cases use 0 for one setting, 1 for %
    // mutations, 2 for offspring and 3 for phrase length, as their messages and sweep names show.
    void Vary(int choice) { C<TComboBox>("Vary")->SetItemIndex(choice); }
    void Compare(bool compare) { C<TCheckBox>("CompareSingleStep")->SetIsChecked(compare); }

    // Keeps processing events in slices of up to 20 ms until the window no longer runs or the
    // limit passes, and returns true only if the work ended; with the default that is one minute.
    bool WaitUntilDone(int ms = 60000) {
        QElapsedTimer waited;
        waited.start();
        while (form->Running() && waited.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !form->Running();
    }

    std::vector<std::string> messages;
    std::unique_ptr<TExperimentForm> form;
};

// Both the main window's menu entry and its system command must bring the Experiment window up
// with the main window's boxes copied as raw text.
TEST_F(ExperimentFormTest, TheMenuEntryOpensItWithTheMainWindowsValues) {
    TMainForm main(nullptr);
    main.LoadDescription(MainFormDescription());
    main.Show();
    // Hidden first, so that Showing afterwards proves the menu entry opened it.
    form->Hide();
    main.FindComponent("Mutations")->As<TEdit>()->SetText("7");
    main.FindComponent("Offspring")->As<TEdit>()->SetText("$20");
    // A value that needs reading ("$20") and an empty one show that the texts are copied unparsed.
    main.FindComponent("MaxGen")->As<TEdit>()->SetText("");

    // The popup menu is built at a point inside the main window and searched by caption; if no
    // entry matches, the test stops before trigger is called.
    QMenu* menu = main.PopupWindowMenu({10, 10});
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Experiment...")
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(main.Showing()) << "the main window stays usable beside it";
    // The texts as typed: Start reads them by Run's rules.
    EXPECT_EQ(C<TEdit>("Mutations")->Text(), "7");
    EXPECT_EQ(C<TEdit>("Offspring")->Text(), "$20");
    EXPECT_EQ(C<TEdit>("MaxGen")->Text(), "");

    // Opened again while showing: what the user changed here stays.
    Type("Mutations", "9");
    // The same command, given while the window already shows, must leave the edited Mutations
    // value alone.
    main.SystemCommand(ExperimentCommand);
    EXPECT_EQ(C<TEdit>("Mutations")->Text(), "9");
    // The local main form is wound down before it goes out of scope, as the fixture does for its
    // own form.
    main.BeforeDestruction();
}

// One drawing, two places, and the same figures: the window's summary, data file and picture for a
// seed are the tool's for that seed, on any number of threads, towards any target, with single-step
// selection beside cumulative or not.
TEST_F(ExperimentFormTest, ASeededExperimentGivesTheToolsSummaryDataAndPicture) {
    // Each case gives both what is typed into the window and the matching options for the
    // simulator, so both sides run from one description.
    struct Case {
        const char* what;
        int vary;
        const char *from, *to, *step;
        const char* sweep; // the tool's --sweep, or none
        int threads;
        const char* file;        // the data file's name
        const char* typedTarget; // as typed
        const char* target;      // as bred, and given to the tool
        bool compare;
        std::vector<std::string> lineStarts; // of the summary's lines, in order
    };
    // 28 characters long, the upper bound the phrase-length refusals name for this target.
    const char* const fixed = "METHINKS IT IS LIKE A VORLAN";
    // Worked figures behind the cases: the theory line uses the 18 characters of "TO BE OR NOT TO
    // BE", 27 choices per character and 100 offspring; the doubling sweeps go 5, 10, 20, 40 and
    // 10, 20, 40; the length sweep with an empty step takes each length from 1 to 4.
    const Case cases[] = {
        {"one setting",
         0,
         "",
         "",
         "",
         nullptr,
         1,
         "vorlan-runs.csv",
         fixed,
         fixed,
         false,
         {"summary: ", "letters lost: "}},
        {"a sweep of % mutations",
         1,
         "3",
         "12",
         "3",
         "mutation=3:12:3",
         3,
         "vorlan-sweep-mutation.csv",
         fixed,
         fixed,
         false,
         {"point mutation=3: ", "point mutation=6: ", "point mutation=9: ", "point mutation=12: "}},
        {"a doubling sweep of offspring",
         2,
         "5",
         "40",
         "x2",
         "offspring=5:40:x2",
         2,
         "vorlan-sweep-offspring.csv",
         fixed,
         fixed,
         false,
         {"point offspring=5: ", "point offspring=10: ", "point offspring=20: ", "point offspring=40: "}},
        {"one setting towards a phrase typed in small letters, beside single-step selection",
         0,
         "",
         "",
         "",
         nullptr,
         2,
         "vorlan-runs.csv",
         "to be or not to be",
         "TO BE OR NOT TO BE",
         true,
         {"summary: ", "letters lost: ", "single-step summary: ", "single-step letters lost: ",
          "single-step theory: 1 / (1 - (1 - 27^-18)^100) = "}},
        {"a sweep of the phrase length beside single-step selection",
         3,
         "1",
         "4",
         "",
         "length=1:4",
         3,
         "vorlan-sweep-length.csv",
         fixed,
         fixed,
         true,
         {"point length=1: ", "point length=1 single-step: ", "point length=2: ",
          "point length=2 single-step: ", "point length=3: ", "point length=3 single-step: ",
          "point length=4: ", "point length=4 single-step: "}},
        {"a sweep of offspring towards a short phrase, beside single-step selection",
         2,
         "10",
         "40",
         "x2",
         "offspring=10:40:x2",
         2,
         "vorlan-sweep-offspring.csv",
         "ab",
         "AB",
         true,
         {"point offspring=10: ", "point offspring=10 single-step: ", "point offspring=20: ",
          "point offspring=20 single-step: ", "point offspring=40: ", "point offspring=40 single-step: "}},
    };
    // Numbers the screenshots taken at the end of each case.
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case retypes all inputs, since the form keeps what the previous case left in its
        // boxes.
        Type("Mutations", "5");
        // $ marks a hexadecimal number: 6 × 16 + 4 = 100, the value also given to the simulator
        // below.
        Type("Offspring", "$64"); // read as Run reads it: 100
        Type("MaxGen", "150");
        Type("Target", c.typedTarget);
        Type("Runs", "60");
        // 15 below 4294967295, the largest seed the window accepts.
        Type("Seed", "4294967280"); // the seeds wrap round past the largest
        Vary(c.vary);
        // From, To and Step are typed only when something is varied; for choice 0 they keep what
        // was there.
        if (c.vary) {
            Type("From", c.from);
            Type("To", c.to);
            Type("Step", c.step);
        }
        Compare(c.compare);
        // The thread count differs by case while the tool's options set none, so equal output
        // shows the figures do not depend on how the work is split.
        form->SetThreads(c.threads);
        std::vector<std::string> progressTold;
        // Collects the accessible text the Progress control announces while the experiment runs;
        // the listener is switched on just before Start, and both hooks are removed after the
        // wait.
        ObserveAccessibleChanges([&](const TControl& control) {
            if (control.Name() == "Progress")
                progressTold.push_back(control.AccessibleText());
        });
        SetAssistiveTechnologyListensForTests(true);
        Click("StartButton");
        // messages.front() is evaluated only when the assertion fails, that is, when the list
        // holds at least one message.
        ASSERT_TRUE(messages.empty()) << messages.front();
        EXPECT_FALSE(C<TButton>("StartButton")->Enabled()) << "one experiment at a time";
        // Fails the case if the work is still running after a minute.
        ASSERT_TRUE(WaitUntilDone());
        // Waits up to two seconds more for the last announced progress text to be "100%".
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !progressTold.empty() && progressTold.back() == "100%"; }, 2000))
            << "a screen reader hears how far it has come, to the end";
        SetAssistiveTechnologyListensForTests(std::nullopt);
        ObserveAccessibleChanges({});
        // The window writes its values back after reading them, so the typed "$64" now reads "100"
        // and a target typed in small letters reads in capitals.
        EXPECT_EQ(C<TEdit>("Offspring")->Text(), "100") << "written back as Run writes it";
        EXPECT_EQ(C<TEdit>("Target")->Text(), c.target) << "written back as it was bred";

        // The simulator gets the settings in the form the window wrote back: 5% mutations, 100
        // offspring, 150 generations, 60 runs and the same seed.
        sim::SimOptions options;
        options.mutation = "5";
        options.offspring = "100";
        options.maxGenerations = "150";
        options.seed = 4294967280u;
        options.runs = 60;
        if (c.sweep)
            options.sweep = experiment::ParseSweep(c.sweep).spec;
        // The tool is given the capitalised target, read through ReadTarget.
        options.target = *ReadTarget(c.target).target;
        options.compareSingleStep = c.compare;
        options.csvPath = ::testing::TempDir() + "tool.csv";
        options.plotPath = ::testing::TempDir() + "tool.png";
        std::ostringstream out, err;
        // A nonzero exit code fails the case and shows what the tool wrote to its error stream.
        ASSERT_EQ(sim::RunSimulator(options, out, err), 0) << err.str();
        std::string expected;
        std::istringstream lines(out.str());
        // The window's summary leaves out the per-run lines, so lines starting with "run " or
        // "single-step run " are dropped from the tool's output; rfind(prefix, 0) == 0 is a
        // starts-with test.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("run ", 0) != 0 && line.rfind("single-step run ", 0) != 0) // all but the runs
                expected += line + "\n";
        EXPECT_EQ(form->SummaryText(), expected);
        std::istringstream summary(form->SummaryText());
        std::vector<std::string> shownLines;
        for (std::string line; std::getline(summary, line);)
            shownLines.push_back(line);
        // After the exact comparison, the line starts pin down the shape: one line per sweep
        // point, followed by its single-step line when comparing.
        ASSERT_EQ(shownLines.size(), c.lineStarts.size()) << form->SummaryText();
        for (size_t i = 0; i < shownLines.size(); ++i)
            EXPECT_EQ(shownLines[i].substr(0, c.lineStarts[i].size()), c.lineStarts[i]) << "line " << i + 1;

        // Saving is offered only once a complete result exists; both saves go through the
        // fixture's chooser.
        ASSERT_TRUE(C<TButton>("SaveDataButton")->Enabled());
        Click("SaveDataButton");
        Click("SavePictureButton");
        ASSERT_TRUE(messages.empty()) << messages.front();
        // Both data files are compared whole, so any difference in a figure or in formatting
        // fails.
        const std::string csv = FileText(::testing::TempDir() + "experiment_" + c.file);
        EXPECT_EQ(csv, FileText(options.csvPath)) << "byte for byte";
        // The saved picture's suggested name depends only on whether a sweep ran, not on what was
        // varied.
        const QImage picture(QString::fromStdString(::testing::TempDir() + "experiment_" +
                                                    (c.sweep ? "vorlan-sweep.png" : "vorlan-runs.png")));
        const QImage tool(QString::fromStdString(options.plotPath));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(1600, 900));
        // Both images are converted to one pixel format first, so the comparison is of colours,
        // not of storage formats.
        EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) ==
                    tool.convertToFormat(QImage::Format_RGB32))
            << "the picture is the tool's";
        EXPECT_EQ(C<TKitProgressBar>("Progress")->Value(), 100);
        // rfind("Done in ", 0) is 0 only when the label starts with that text.
        EXPECT_EQ(C<TLabel>("TimeLeft")->Text().rfind("Done in ", 0), 0u) << C<TLabel>("TimeLeft")->Text();
        // For a look by eye.
        form->Window()->grab().save(QString(VORLAN_SCREENSHOT_DIR) + "/experiment-" +
                                    QString::number(shot++) + ".png");
    }
}

// A seed from the clock is shown, so the experiment can be repeated, and is drawn without touching
// the random source of the main window's run, which may go on meanwhile.
TEST_F(ExperimentFormTest, AnEmptySeedComesFromTheClockAndLeavesTheRunsSourceAlone) {
    // Few runs of few generations keep this experiment short.
    Type("Runs", "3");
    Type("MaxGen", "5");
    Type("Seed", "");
    // A known value in the main window's source; it must be unchanged right after Start, before
    // the work has even finished.
    RandomSource = 12345;
    Click("StartButton");
    EXPECT_EQ(RandomSource, 12345u);
    ASSERT_TRUE(WaitUntilDone());
    // The note must begin "from the clock: ", showing the drawn seed, while the Seed box itself
    // stays empty.
    const std::string note = C<TLabel>("SeedNote")->Text();
    ASSERT_EQ(note.rfind("from the clock: ", 0), 0u) << note;
    EXPECT_EQ(C<TEdit>("Seed")->Text(), "") << "the next Start draws a new seed";
}

// Each case types one bad value over an otherwise valid setup and expects exactly one message with
// that text, no work started and the box left as typed.
TEST_F(ExperimentFormTest, BadInputIsNamedAndNothingStarts) {
    struct Case {
        const char* box;
        const char* typed;
        int vary;
        const char* message;
        bool compare = false;
    };
    // Worked limits behind the cases: 10 values × 5000000 runs is 50000000; with comparison
    // 5000001 × 2 is 10000002 and 10 × 500001 × 2 is 10000020; From 1 to 10000000 by 1 gives
    // 10000000 values; the default target has 28 characters and "to be" has 5.
    const Case cases[] = {
        {"Runs", "0", 0, "Runs must be a whole number from 1 to 10000000."},
        {"Runs", "10000001", 0, "Runs must be a whole number from 1 to 10000000."},
        {"Runs", "-5", 0, "Runs must be a whole number from 1 to 10000000."},
        {"Runs", "many", 0, "''many'' is not a valid integer value."},
        {"Mutations", "1.5", 0, "''1.5'' is not a valid integer value."},
        {"Seed", "-1", 0,
         "Seed must be empty (a seed from the clock) or a whole number from 0 to 4294967295."},
        {"Seed", "4294967296", 0,
         "Seed must be empty (a seed from the clock) or a whole number from 0 to 4294967295."},
        {"From", "30", 1, "% Mutations: the range 30:10 is reversed or empty (From must not exceed To)."},
        {"From", "0", 1, "% Mutations: the range must lie within 1 to 100."},
        {"To", "101", 1, "% Mutations: the range must lie within 1 to 100."},
        {"To", "", 1, "% Mutations: From and To must be whole numbers."},
        {"Step", "0", 1,
         "% Mutations: the step must be a whole number of at least 1, or xK with K at least 2 (0 is not)."},
        {"Step", "x1", 2,
         "Offspring: the step must be a whole number of at least 1, or xK with K at least 2 (x1 is not)."},
        {"To", "3000000000", 2, "Offspring: the range must lie within 1 to 2147483647."},
        {"Runs", "5000000", 1,
         "The sweep asks for 10 values of 5000000 runs, more than 10000000 runs in all."},
        {"To", "10000000", 2,
         "Offspring: the range has 10000000 values, more than 1000 (take a larger step)."},
        {"To", "29", 3, "Phrase length: the range must lie within 1 to 28, the target's length."},
        {"Target", "to be", 3, "Phrase length: the range must lie within 1 to 5, the target's length."},
        {"To", "101", 3, "Phrase length: the range must lie within 1 to 28, the target's length."},
        {"From", "0", 3, "Phrase length: the range must lie within 1 to 28, the target's length."},
        {"Runs", "5000001", 0,
         "The comparison asks for 10000002 runs, 5000001 in each of two selections, more than 10000000 "
         "runs in all.",
         true},
        {"Runs", "500001", 1,
         "The sweep asks for 10 values of 500001 runs in each of two selections, more than 10000000 "
         "runs in all.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        // The baseline before each bad value: valid numbers, a seed of 1 and the 28-character
        // target, so the single value typed below is the only thing wrong.
        Type("Mutations", "5"), Type("Runs", "10"), Type("Seed", "1");
        Type("Target", "METHINKS IT IS LIKE A VORLAN");
        Compare(c.compare);
        Vary(c.vary);
        if (c.vary) {
            // A range of 1 to 10 by 1 is valid for mutations and offspring and lies within the 28
            // characters for phrase length; the case then overwrites one of its boxes.
            Type("From", "1"), Type("To", "10"), Type("Step", "1");
        }
        Type(c.box, c.typed);
        Click("StartButton");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_FALSE(form->Running());
        EXPECT_TRUE(C<TButton>("StartButton")->Enabled());
        // A refusal must not rewrite the box the way a successful read does.
        EXPECT_EQ(C<TEdit>(c.box)->Text(), c.typed) << "the box keeps what was typed";
    }
    // An empty step is a step of 1.
    messages.clear();
    // Comparison is turned off and Runs set back to 2 over what the last case left; From 1 To 2
    // with no step gives the points 1 and 2.
    Compare(false);
    Vary(1);
    Type("From", "1"), Type("To", "2"), Type("Step", ""), Type("Runs", "2"), Type("MaxGen", "3");
    Click("StartButton");
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(WaitUntilDone());
    // The first 19 characters of the summary are the start of the first point's line.
    EXPECT_EQ(form->SummaryText().substr(0, 19), "point mutation=1: s");
}

// A target is refused before anything else is read, so every box keeps what was typed.
TEST_F(ExperimentFormTest, ARefusedTargetIsNamedAndNothingStarts) {
    // Positions in the messages count characters from 1: '!' is the sixth character of "TO BE!",
    // and ë the third of "Noël", given with its code point.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"TO BE!", "Target: '!' at position 6 is not a letter or a space."},
        {"No\u00ebl", "Target: '\u00eb' (U+00EB) at position 3 is not a letter or a space."},
        {"", "Target: the target is empty: it needs 1 to 100 letters and spaces."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        Type("Target", c.typed);
        // Offspring is set to "$64" so the test can see it was not read: a read would have written
        // it back as "100".
        Type("Offspring", "$64"), Type("Runs", "10"), Type("Seed", "1");
        Vary(0);
        Click("StartButton");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_FALSE(form->Running());
        EXPECT_TRUE(C<TButton>("StartButton")->Enabled());
        // Cancel stays disabled because nothing runs, and TimeLeft stays blank.
        EXPECT_FALSE(C<TButton>("CancelButton")->Enabled());
        EXPECT_EQ(C<TEdit>("Target")->Text(), c.typed);
        EXPECT_EQ(C<TEdit>("Offspring")->Text(), "$64") << "not read, so not written back";
        EXPECT_EQ(C<TLabel>("TimeLeft")->Text(), "");
    }
    // The box takes no more than a target may hold.
    Type("Target", "");
    // Focus and real key clicks make the box's own length limit apply as it would to a user
    // typing; of 101 typed A's, 100 remain.
    C<TEdit>("Target")->LineEdit()->setFocus();
    QTest::keyClicks(C<TEdit>("Target")->LineEdit(), QString(101, 'A'));
    EXPECT_EQ(C<TEdit>("Target")->Text(), std::string(100, 'A'));
}

// Choosing the phrase length fills in the short phrases, no longer than the target.
TEST_F(ExperimentFormTest, ChoosingPhraseLengthFillsARangeWithinTheTarget) {
    // Each target with the To value expected after choosing phrase length: the 28-character target
    // gives 8, the 5-character "to be" gives 5, and "TO BE!" gives 8.
    const struct {
        const char* target;
        const char* to;
    } cases[] = {
        {"METHINKS IT IS LIKE A VORLAN", "8"}, {"to be", "5"}, {"TO BE!", "8"}, // refused at Start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Another choice first makes the switch to phrase length a fresh one; the boxes are
        // emptied and given a step of x2 so the test can see them refilled with From 1 and Step 1.
        Vary(0);
        Type("Target", c.target);
        Type("From", ""), Type("To", ""), Type("Step", "x2");
        Vary(3);
        EXPECT_EQ(C<TComboBox>("Vary")->Text(), "Phrase length");
        EXPECT_EQ(C<TEdit>("From")->Text(), "1");
        EXPECT_EQ(C<TEdit>("To")->Text(), c.to);
        EXPECT_EQ(C<TEdit>("Step")->Text(), "1");
        for (const char* box : {"From", "To", "Step"})
            EXPECT_TRUE(C<TEdit>(box)->Enabled()) << box;
    }
}

// The keyboard goes through the boxes row by row, and a screen reader names each new control for what
// it is.
TEST_F(ExperimentFormTest, TheNewControlsTakeTheirPlaceInTheTabOrderAndAreNamed) {
    // TabOrderList gives the controls in keyboard order: the number boxes, the sweep row, the
    // target, the checkbox, then the buttons, ending with Summary.
    std::vector<std::string> order;
    for (TControl* c : form->TabOrderList())
        order.push_back(c->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Mutations", "Offspring", "MaxGen", "Runs", "Seed", "Vary",
                                               "From", "To", "Step", "Target", "CompareSingleStep",
                                               "StartButton", "CancelButton", "SaveDataButton",
                                               "SavePictureButton", "CloseButton", "Summary"}));
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {C<TEdit>("Target")->LineEdit(), QAccessible::EditableText, "Target"},
        {C<TCheckBox>("CompareSingleStep")->CheckBox(), QAccessible::CheckBox,
         "Compare with single-step selection"},
    };
    for (const auto& c : cases) {
        // The accessible interface is queried from the underlying Qt widget, which is what a
        // screen reader sees; a null interface fails that case.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->role(), c.role) << c.name;
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    }
    // The window opens with comparison off and the default target in the box.
    EXPECT_FALSE(C<TCheckBox>("CompareSingleStep")->IsChecked())
        << "cumulative selection alone to begin with";
    EXPECT_EQ(C<TEdit>("Target")->Text(), "METHINKS IT IS LIKE A VORLAN");
}

// Each of three ways to stop, Cancel, closing the window and Escape, must end a long experiment at
// once and hand the inputs back.
TEST_F(ExperimentFormTest, CancelAndClosingStopTheWork) {
    struct Case {
        const char* what;
        std::function<void(ExperimentFormTest&)> stop;
    };
    const Case cases[] = {
        {"Cancel", [](ExperimentFormTest& t) { t.Click("CancelButton"); }},
        {"closing", [](ExperimentFormTest& t) { t.form->Close(); }},
        {"Escape", [](ExperimentFormTest& t) { QTest::keyClick(t.form->Window(), Qt::Key_Escape); }},
    };
    // The inputs disabled while running, including Vary and CompareSingleStep, which are read at
    // Start too.
    const char* const inputs[] = {"Mutations", "Offspring", "MaxGen", "Target",
                                  "Runs",      "Seed",      "Vary",   "CompareSingleStep"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again on each pass, since the previous case may have closed it.
        form->Show();
        // Ten million short runs that never reach the target: minutes of work, the first few done at once.
        Type("Mutations", "100"), Type("Offspring", "100"), Type("MaxGen", "20"), Type("Runs", "10000000");
        Type("Seed", "1");
        Vary(0);
        Click("StartButton");
        ASSERT_TRUE(form->Running());
        for (const char* input : inputs)
            EXPECT_FALSE(C<TControl>(input)->Enabled())
                << input << " is read at Start; it stays while running";
        QElapsedTimer waited;
        waited.start();
        // Waits up to 20 seconds for the label to leave "Starting", after which it must give an
        // estimate beginning "About ".
        while (C<TLabel>("TimeLeft")->Text() == "Starting" && waited.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(C<TLabel>("TimeLeft")->Text().rfind("About ", 0), 0u) << C<TLabel>("TimeLeft")->Text();
        // Some progress must already be made, so the stop is tested on work under way.
        EXPECT_GT(C<TKitProgressBar>("Progress")->Value(), 0);
        // Stopping must take effect within the call: Running is checked right after, without
        // processing events.
        c.stop(*this);
        EXPECT_FALSE(form->Running());
        EXPECT_TRUE(C<TButton>("StartButton")->Enabled());
        EXPECT_FALSE(C<TButton>("CancelButton")->Enabled());
        // A stopped experiment leaves nothing to save.
        EXPECT_FALSE(C<TButton>("SaveDataButton")->Enabled()) << "nothing complete to save";
        for (const char* input : inputs)
            EXPECT_TRUE(C<TControl>(input)->Enabled()) << input;
    }
    // None of the three stops may raise a message box.
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace vorlan
