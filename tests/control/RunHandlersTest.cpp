/*
 * Drives the main window's handlers (Run, Pause and Continue, Step, Reset, Exit, the timer tick
 * and the slider) through a FakeWindow that keeps each control as a plain value, and a
 * RecordingView that records each view call as text. Each test begins as the program does: a fixed
 * seed, a random start, then a Reset click. A Snapshot gathers the controls and the engine
 * globals, so a test can write the expected state as a few changes to the state before. Running,
 * Paused, Completed and Held are reached by clicks, and AnyState repeats a check from each of
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ranges>

#include "control/ParseInteger.h"
#include "control/RunHandlers.h"
#include "engine/Breeding.h"
#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan {
namespace {

// The controls of the main window as plain values; starts as the window is designed.
class FakeWindow : public RunWindow {
public:
    bool timerEnabled = false;
    // A handler overwrites this value; tests read it only after a Run, a Continue or a slider
    // change has set it.
    int32_t timerInterval = 1000;
    std::string pauseText = "Pause";
    bool repeatClick = true;
    int tabIndex = 0;
    // At 50 the slider gives a 400 ms interval, so a Run click with the default slider starts a
    // timed run.
    double trackBar = 50;
    StringBox mutations{"5"}, maxGen{"100"}, offspring{"100"};
    // Start's own Reset click leaves this at 1, so one more Reset makes it 2.
    int fittestRowClears = 0;
    bool closed = false;

    void SetTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    void SetTimerInterval(int32_t milliseconds) override { timerInterval = milliseconds; }
    std::string PauseButtonText() const override { return pauseText; }
    void SetPauseButtonText(const std::string& text) override { pauseText = text; }
    void SetStepRepeatClick(bool repeat) override { repeatClick = repeat; }
    int TabIndex() const override { return tabIndex; }
    void SetTabIndex(int index) override { tabIndex = index; }
    double TrackBarValue() const override { return trackBar; }
    // The boxes are the fake's own members, so a SetText in a test changes what the next handler
    // reads.
    ParameterBoxes Boxes() override { return {mutations, maxGen, offspring}; }
    void ClearFittestRow() override { ++fittestRowClears; }
    void CloseWindow() override { closed = true; }
};

// Everything a handler may change, to compare before and after.
struct Snapshot {
    bool timerEnabled;
    int32_t timerInterval;
    std::string pauseText;
    bool repeatClick;
    int tabIndex;
    bool stopRequested, runActive, verboseStep, runCompleted;
    int32_t generationCount;
    Phrase randomStart, currentFittest;
    uint32_t randomSource;
    size_t viewCalls;
    int fittestRowClears;
    bool operator==(const Snapshot&) const = default;
};

// gtest finds this by argument-dependent lookup and prints Snapshots readably when an EXPECT_EQ on
// two of them fails.
void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "timer " << s.timerEnabled << "/" << s.timerInterval << ", '" << s.pauseText << "', repeat "
        << s.repeatClick << ", tab " << s.tabIndex << ", stop " << s.stopRequested << ", active "
        << s.runActive << ", verbose " << s.verboseStep << ", completed " << s.runCompleted << ", count "
        << s.generationCount << ", start " << PhraseText(s.randomStart) << ", fittest "
        << PhraseText(s.currentFittest) << ", seed " << s.randomSource << ", view calls " << s.viewCalls
        << ", row clears " << s.fittestRowClears;
}

// Declared ahead so that NamedState can hold a pointer to one of its member functions.
class RunHandlersTest;

struct NamedState {
    const char* name;
    // A public member of the fixture that clicks from the ready state into the named state.
    void (RunHandlersTest::*enter)();
};

class RunHandlersTest : public testing::EngineTest {
protected:
    // Start runs after the base SetUp, so every test begins in the ready state.
    void SetUp() override {
        EngineTest::SetUp();
        Start();
    }

    // As at start-up: a random start, then a reset run. Called again by tests that walk a table.
    void Start() {
        // Globals, view, window and seed are all made fresh here, so a test that walks a table
        // starts each row free of the one before.
        ResetRunStateForTests();
        view = testing::RecordingView{};
        SetRunView(&view);
        window = FakeWindow{};
        SetSeedOverride(7u);
        DrawRandomStart();
        ResetButtonClick(window);
        // The start-up calls are dropped, so tests see only the view calls that they cause
        // themselves.
        view.calls.clear();
    }

    Snapshot Take() const {
        return {window.timerEnabled, window.timerInterval, window.pauseText,
                window.repeatClick,  window.tabIndex,      StopRequested,
                RunActive,           VerboseStep,          RunCompleted,
                GenerationCount,     RandomStart,          CurrentFittest,
                RandomSource,        view.calls.size(),    window.fittestRowClears};
    }

public:
    // The visible states of a run, reached as a user reaches them.
    void Running() { RunButtonClick(window); }
    // The tick breeds one generation, so a paused run has a count of 1.
    void Paused() {
        Running();
        Timer1Timer(window);
        PauseButtonClick(window);
    }
    // A slider at 100 makes Run breed all three generations inside the click. The slider goes back
    // to 50 so that a later Run is timed again.
    void Completed() {
        window.maxGen.SetText("3");
        window.trackBar = 100;
        RunButtonClick(window);
        window.trackBar = 50;
    }
    // Step turns the timer off, so the run is active but held until a click starts it again.
    void Held() {
        Running();
        StepButtonClick(window);
    }

protected:
    // Start comes first, so each state is reached from a fresh start rather than from the previous
    // row.
    void Enter(const NamedState& state) {
        Start();
        (this->*state.enter)();
    }

    // Counts view calls that begin with the prefix, such as "log " or "start ".
    int CountCalls(const std::string& prefix) const {
        return static_cast<int>(std::count_if(view.calls.begin(), view.calls.end(),
                                              [&](const std::string& c) { return c.starts_with(prefix); }));
    }

    FakeWindow window;
};

// Paused is listed too, but PauseHoldsARunningOrCompletedRun leaves it out, since a Pause click
// there continues the run.
const NamedState AnyState[] = {
    {"Running", &RunHandlersTest::Running},
    {"Paused", &RunHandlersTest::Paused},
    {"Completed", &RunHandlersTest::Completed},
    {"Held", &RunHandlersTest::Held},
};

TEST_F(RunHandlersTest, StartsReady) {
    EXPECT_FALSE(window.timerEnabled);
    EXPECT_EQ(window.pauseText, "Pause");
    EXPECT_FALSE(RunActive || StopRequested || RunCompleted);
    EXPECT_EQ(GenerationCount, 0);
    EXPECT_EQ(CurrentFittest, RandomStart);
}

// From every state a Run at slider 50 starts the timer at 400 ms, shows "Pause", switches to tab 0
// and starts from the existing random start, and its last view call clears the logs.
TEST_F(RunHandlersTest, TimedRunFromAnyStateStartsAgainFromTheRandomStart) {
    for (const NamedState& state : AnyState) {
        SCOPED_TRACE(state.name);
        Enter(state);
        window.maxGen.SetText("100");
        window.tabIndex = 1;
        const Phrase start = RandomStart;
        RunButtonClick(window);
        EXPECT_TRUE(window.timerEnabled);
        EXPECT_EQ(window.timerInterval, 400);
        EXPECT_EQ(window.pauseText, "Pause");
        EXPECT_EQ(window.tabIndex, 0);
        EXPECT_TRUE(RunActive);
        EXPECT_FALSE(StopRequested || RunCompleted);
        EXPECT_EQ(GenerationCount, 0);
        EXPECT_EQ(CurrentFittest, start);
        EXPECT_EQ(RandomStart, start) << "Run never draws a new start";
        EXPECT_EQ(view.calls.back(), "clear logs");
    }
}

TEST_F(RunHandlersTest, RunIntervalFollowsTheSlider) {
    struct Case {
        double slider;
        bool timed;
        int32_t interval;
    };
    // At 100 the whole run is bred inside the click with the timer off; below that the click only
    // starts the timer and the ticks breed.
    const Case cases[] = {{0, true, 900}, {50, true, 400}, {80, true, 100}, {90, true, 1}, {100, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Start();
        window.trackBar = c.slider;
        window.maxGen.SetText("2");
        RunButtonClick(window);
        EXPECT_EQ(window.timerEnabled, c.timed);
        if (c.timed) {
            EXPECT_EQ(window.timerInterval, c.interval);
            EXPECT_EQ(GenerationCount, 0) << "the timer breeds, not the click";
        } else {
            EXPECT_EQ(GenerationCount, 2) << "the whole run inside the click";
        }
    }
}

// The timer is switched on beforehand to show that a fast Run turns it off; 100 % mutation means
// the run always ends at the limit, and its last log line is for generation 1000.
TEST_F(RunHandlersTest, FastRunFromAnyStateBlocksUntilCompleted) {
    for (const NamedState& state : AnyState) {
        SCOPED_TRACE(state.name);
        Enter(state);
        window.trackBar = 100;
        window.mutations.SetText("100"); // every child random: the run ends at the limit
        window.maxGen.SetText("1000");
        window.timerEnabled = true;
        RunButtonClick(window);
        EXPECT_FALSE(window.timerEnabled);
        EXPECT_EQ(window.pauseText, "Pause");
        EXPECT_TRUE(RunCompleted && RunActive);
        EXPECT_FALSE(StopRequested);
        EXPECT_EQ(GenerationCount, 1000);
        EXPECT_EQ(view.calls.back().substr(0, 10), "log 1000: ");
    }
}

// Each tick breeds one generation and logs one line, and the tick that reaches the limit also
// turns the timer off.
TEST_F(RunHandlersTest, TicksBreedOneGenerationEachUntilTheLimit) {
    window.maxGen.SetText("3");
    window.mutations.SetText("100");
    Running();
    for (int tick = 1; tick <= 3; ++tick) {
        Timer1Timer(window);
        EXPECT_EQ(GenerationCount, tick);
        EXPECT_EQ(RunCompleted, tick == 3);
        EXPECT_EQ(window.timerEnabled, tick < 3);
    }
    EXPECT_EQ(CountCalls("log "), 3);
}

TEST_F(RunHandlersTest, TickEndsTheRunAtTheTarget) {
    // One child of the target itself at 1 %: with this seed it comes out unchanged.
    RandomStart = TargetPhrase;
    window.offspring.SetText("1");
    window.mutations.SetText("1");
    Running();
    Timer1Timer(window);
    // ASSERT, because the later checks only make sense if the target really came out.
    ASSERT_EQ(CurrentFittest, TargetPhrase);
    EXPECT_EQ(GenerationCount, 1);
    EXPECT_TRUE(RunCompleted);
    EXPECT_FALSE(window.timerEnabled);
}

// Once the run is stopped or completed, a tick turns the timer off and changes nothing else, as
// the snapshot compare shows.
TEST_F(RunHandlersTest, TickDoesNothingButStopTheTimerOnceStoppedOrCompleted) {
    struct Case {
        const char* name;
        bool stop, completed;
    };
    const Case cases[] = {{"stop requested", true, false}, {"completed", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Running();
        StopRequested = c.stop;
        RunCompleted = c.completed;
        Snapshot expected = Take();
        expected.timerEnabled = false;
        Timer1Timer(window);
        EXPECT_EQ(Take(), expected);
    }
}

// GenerationBusy stands for a generation that is letting events through; a tick at that moment
// changes nothing at all, not even the timer. The flag is cleared again before the test ends.
TEST_F(RunHandlersTest, TickDuringAGenerationIsSkipped) {
    Running();
    GenerationBusy = true;
    const Snapshot before = Take();
    Timer1Timer(window);
    EXPECT_EQ(Take(), before);
    GenerationBusy = false;
}

// From each of these states Pause requests a stop, turns the timer off and shows "Continue", and
// everything else stays as it was.
TEST_F(RunHandlersTest, PauseHoldsARunningOrCompletedRun) {
    for (const NamedState& state : {AnyState[0], AnyState[2], AnyState[3]}) {
        SCOPED_TRACE(state.name);
        Enter(state);
        window.timerEnabled = true;
        Snapshot expected = Take();
        expected.stopRequested = true;
        expected.timerEnabled = false;
        expected.pauseText = "Continue";
        PauseButtonClick(window);
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(RunHandlersTest, PauseWithoutARunDoesNothing) {
    // Before any run, after a Reset, and after Steps alone.
    const std::function<void()> setups[] = {
        [] {},
        [this] {
            Running();
            ResetButtonClick(window);
        },
        [this] { StepButtonClick(window); },
    };
    // Start comes before each setup, so each case begins from the ready state.
    for (const auto& setup : setups) {
        Start();
        setup();
        const Snapshot before = Take();
        PauseButtonClick(window);
        EXPECT_EQ(Take(), before);
    }
}

// Continue shows "Pause" again, restarts the timer at the slider's 400 ms and keeps the count and
// the fittest phrase, so the next tick breeds generation 2.
TEST_F(RunHandlersTest, ContinueResumesThePausedRunWhereItStopped) {
    Paused();
    const Phrase fittest = CurrentFittest;
    PauseButtonClick(window);
    EXPECT_EQ(window.pauseText, "Pause");
    EXPECT_TRUE(window.timerEnabled);
    EXPECT_EQ(window.timerInterval, 400);
    EXPECT_TRUE(RunActive);
    EXPECT_FALSE(StopRequested);
    EXPECT_EQ(GenerationCount, 1);
    EXPECT_EQ(CurrentFittest, fittest);
    Timer1Timer(window);
    EXPECT_EQ(GenerationCount, 2);
}

// A Continue after completion turns the timer back on, but the first tick finds the run completed
// and only turns the timer off. The final state is the completed one with just the text and the
// stop flag changed.
TEST_F(RunHandlersTest, ContinueAfterCompletionChangesOnlyTheText) {
    Completed();
    PauseButtonClick(window);
    ASSERT_EQ(window.pauseText, "Continue");
    const Snapshot completed = Take();

    PauseButtonClick(window);
    EXPECT_EQ(window.pauseText, "Pause");
    EXPECT_TRUE(window.timerEnabled);
    Timer1Timer(window);
    Snapshot expected = completed;
    expected.pauseText = "Pause";
    expected.stopRequested = false;
    EXPECT_EQ(Take(), expected) << "the first tick stops the timer again without breeding";
}

// A Run while paused puts the text back to "Pause", clears the stop request and starts again from
// generation 0.
TEST_F(RunHandlersTest, RunWhilePausedRestartsAndShowsPause) {
    Paused();
    Timer1Timer(window);
    RunButtonClick(window);
    EXPECT_EQ(window.pauseText, "Pause");
    EXPECT_TRUE(window.timerEnabled);
    EXPECT_FALSE(StopRequested);
    EXPECT_EQ(GenerationCount, 0);
    Timer1Timer(window);
    EXPECT_EQ(GenerationCount, 1);
}

// The expected generation comes from a separate reference breeder with the same parent and seed,
// so both the chosen phrase and the seed after the Step can be checked. The loop scores each
// listed child by counting the positions that match the target. It takes the first child with the
// strictly highest score, so a tie keeps the earlier child, and if no child scores, the expected
// fittest stays the old one.
TEST_F(RunHandlersTest, StepBreedsOneListedGenerationAndHolds) {
    for (const NamedState& state : AnyState) {
        SCOPED_TRACE(state.name);
        Enter(state);
        window.timerEnabled = true;
        window.offspring.SetText("5");
        view.calls.clear();
        Snapshot expected = Take();
        // The plain breeder, from the same parent and generator, makes the same draws.
        reference::Generator generator{RandomSource};
        const reference::Generation bred =
            reference::Breed(generator, PhraseText(CurrentFittest), 5, 5, false);
        StepButtonClick(window);
        expected.timerEnabled = false;
        expected.stopRequested = false;
        expected.generationCount += 1;
        // The first of the listed children with the highest fitness, if any scored at all.
        const std::string target = "METHINKS IT IS LIKE A VORLAN";
        int bestFit = 0;
        for (const auto& child : view.children) {
            const std::string text = PhraseText(child.phrase);
            const int fit = static_cast<int>(std::ranges::count_if(
                std::views::iota(size_t{0}, target.size()), [&](size_t k) { return text[k] == target[k]; }));
            EXPECT_EQ(child.fitness, fit) << text;
            if (fit > bestFit) {
                bestFit = fit;
                expected.currentFittest = child.phrase;
            }
        }
        EXPECT_EQ(PhraseText(expected.currentFittest), bred.best);
        expected.randomSource = generator.seed;
        // The children are listed in view.children, not in view.calls, so the calls stay at four:
        // clear offspring, fittest, count and log.
        expected.viewCalls = 4;
        EXPECT_EQ(Take(), expected) << "Step leaves the text, RunActive and RunCompleted alone";
        ASSERT_EQ(view.calls.size(), 4u);
        EXPECT_EQ(view.calls[0], "clear offspring");
        EXPECT_EQ(view.calls[1], "fittest " + PhraseText(expected.currentFittest));
        EXPECT_EQ(view.calls[2], "count " + std::to_string(expected.generationCount));
        EXPECT_TRUE(view.calls[3].starts_with("log ")) << view.calls[3];
        EXPECT_EQ(view.children.size(), 5u);
        EXPECT_EQ(CountCalls("clear logs"), 0) << "Step does not reset the run";
    }
}

// While a large generation lets events through, Run, Step and Reset would start or reset a run
// inside it; they only ask it to stop, and leave everything else as it is.
TEST_F(RunHandlersTest, RunStepAndResetDuringAGenerationOnlyStopIt) {
    using Handler = void (*)(RunWindow&);
    // During a busy generation each of these handlers only sets StopRequested and makes no view
    // calls.
    const std::pair<const char*, Handler> handlers[] = {
        {"Run", RunButtonClick}, {"Step", StepButtonClick}, {"Reset", ResetButtonClick}};
    for (const auto& [name, click] : handlers) {
        Enter(AnyState[0]);
        GenerationBusy = true;
        StopRequested = false;
        view.calls.clear();
        Snapshot expected = Take();
        click(window);
        expected.stopRequested = true;
        EXPECT_EQ(Take(), expected) << name;
        EXPECT_TRUE(view.calls.empty()) << name;
        GenerationBusy = false;
    }
}

TEST_F(RunHandlersTest, StepListsOffspringOnlyWhileItBreeds) {
    // verboseChildren grows by VerboseStep (0 or 1) on each LogOffspring call, so only children
    // offered during a Step count.
    struct SeenView : testing::RecordingView {
        int verboseChildren = 0;
        void LogOffspring(int32_t, const Phrase&, int32_t) override { verboseChildren += VerboseStep; }
    } seen;
    SetRunView(&seen);
    window.offspring.SetText("4");
    StepButtonClick(window);
    EXPECT_EQ(seen.verboseChildren, 4);
    EXPECT_FALSE(VerboseStep);
    Running();
    Timer1Timer(window);
    EXPECT_EQ(seen.verboseChildren, 4) << "timed generations offer their children silently";
}

// repeatClick follows the tab: on for tab 0, off for tab 1, and the third row shows that it comes
// back on.
TEST_F(RunHandlersTest, StepRepeatsOnlyWhileTheGenerationsTabIsShowing) {
    const struct {
        int tab;
        bool repeat;
    } cases[] = {{0, true}, {1, false}, {0, true}};
    for (const auto& c : cases) {
        window.tabIndex = c.tab;
        StepButtonClick(window);
        EXPECT_EQ(window.repeatClick, c.repeat) << c.tab;
        EXPECT_EQ(window.tabIndex, c.tab) << "Step does not switch tabs";
    }
}

// Step ignores both RunCompleted and the limit. With 100 % mutation from the target, the best
// child replaces the parent even though it scores lower.
TEST_F(RunHandlersTest, StepBreedsPastTheLimitAndPastTheTarget) {
    Completed();
    ASSERT_TRUE(RunCompleted);
    ASSERT_EQ(GenerationCount, MaxGenerations);
    for (int i = 0; i < 3; ++i)
        StepButtonClick(window);
    EXPECT_EQ(GenerationCount, MaxGenerations + 3);
    EXPECT_TRUE(RunCompleted);

    CurrentFittest = TargetPhrase;
    window.mutations.SetText("100");
    StepButtonClick(window);
    EXPECT_NE(CurrentFittest, TargetPhrase) << "the parent does not compete";
}

// While a timed run's large generation lets events through, Pause stops it at the next slice and
// holds the run; a Continue that comes with it lets the generation run to its end.
TEST_F(RunHandlersTest, PauseAndContinueDuringALargeGeneration) {
    constexpr int32_t Children = 3 << 20; // three slices of the quiet breeder
    struct Case {
        const char* name;
        int clicks; // Pause clicks that the first look at the events brings
        size_t looks;
        bool whole; // the generation bred all its children
        const char* pauseText;
        bool timerEnabled, stopRequested;
    };
    const Case cases[] = {
        {"Pause", 1, 1, false, "Continue", false, true},
        {"Pause, then Continue", 2, 2, true, "Pause", true, false},
    };
    // The counts for the two rows come from the table: with one Pause click at the first look, the
    // generation stops after its first slice of 1 << 20 children, and with Pause then Continue it
    // breeds all 3 << 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        window.offspring.SetText(std::to_string(Children));
        Running();
        struct ClickingView : testing::RecordingView {
            FakeWindow* window = nullptr;
            int clicks = 0;
            size_t looks = 0;
            void LetEventsThrough() override {
                if (++looks == 1)
                    for (int i = 0; i < clicks; ++i)
                        PauseButtonClick(*window);
            }
        } clicking;
        clicking.window = &window;
        clicking.clicks = c.clicks;
        SetRunView(&clicking);
        const Phrase parent = CurrentFittest;
        // A copy, so working out the expected best leaves RandomSource as the tick will find it.
        uint32_t seed = RandomSource;
        const BreedResult want =
            BreedQuietly(BreedPath::Portable, seed, c.whole ? Children : 1 << 20, parent, 5);

        Timer1Timer(window);
        EXPECT_EQ(clicking.looks, c.looks);
        EXPECT_EQ(GenerationCount, 1) << "a stopped generation still counts";
        EXPECT_EQ(CurrentFittest, want.best) << "the best of the children bred before the stop";
        EXPECT_EQ(window.pauseText, c.pauseText);
        EXPECT_EQ(window.timerEnabled, c.timerEnabled);
        EXPECT_EQ(StopRequested, c.stopRequested);
        EXPECT_FALSE(GenerationBusy);

        clicking.clicks = 0;
        Timer1Timer(window);
        EXPECT_EQ(GenerationCount, c.stopRequested ? 1 : 2) << "a paused run breeds no more";
        if (c.stopRequested) {
            PauseButtonClick(window); // Continue
            EXPECT_EQ(window.pauseText, "Pause");
            EXPECT_TRUE(window.timerEnabled);
            Timer1Timer(window);
            EXPECT_EQ(GenerationCount, 2) << "and goes on after Continue";
        }
        // The local view goes out of scope at the end of the loop body, so the fixture's own view
        // is put back first.
        SetRunView(&view);
    }
}

// Setting RandomSource to 12345 before the Step, and again before a direct BreedGeneration from
// the same parent, gives the same best phrase. This holds both from a fresh start and after a
// timed generation, so Step does not reseed.
TEST_F(RunHandlersTest, StepContinuesTheRandomSequenceFromTheCurrentPhrase) {
    for (bool afterRun : {false, true}) {
        Start();
        if (afterRun) {
            Running();
            Timer1Timer(window);
        }
        const Phrase parent = CurrentFittest;
        const int32_t count = GenerationCount;
        RandomSource = 12345;
        StepButtonClick(window);
        EXPECT_EQ(GenerationCount, count + 1);
        const Phrase stepped = CurrentFittest;
        RandomSource = 12345;
        EXPECT_EQ(BreedGeneration(OffspringCount, parent).best, stepped) << "no re-seed";
    }
}

// From every state, a Reset with seed 8 draws a new start, clears the fittest row and makes only
// the "start" and "clear logs" calls. No count call is made, so the label keeps its old number.
TEST_F(RunHandlersTest, ResetFromAnyStateGivesReady) {
    for (const NamedState& state : AnyState) {
        SCOPED_TRACE(state.name);
        Enter(state);
        window.timerEnabled = true;
        SetSeedOverride(8u);
        const Phrase oldStart = RandomStart;
        const int32_t shownCount = GenerationCount;
        view.calls.clear();
        ResetButtonClick(window);
        EXPECT_FALSE(window.timerEnabled);
        EXPECT_EQ(window.pauseText, "Pause");
        EXPECT_FALSE(RunActive || StopRequested || RunCompleted);
        EXPECT_EQ(GenerationCount, 0);
        EXPECT_NE(RandomStart, oldStart);
        EXPECT_EQ(CurrentFittest, RandomStart);
        EXPECT_EQ(window.fittestRowClears, 2) << "start-up's reset and this one";
        EXPECT_EQ(view.calls, (std::vector<std::string>{"start " + PhraseText(RandomStart), "clear logs"}))
            << "the Generations label keeps " << shownCount;
    }
}

// With no seed override each Run reseeds from the clock, yet the start phrase stays the same and
// its row is not redrawn.
TEST_F(RunHandlersTest, TwoRunsStartFromTheSameRandomStart) {
    SetSeedOverride(std::nullopt); // a fresh clock seed on every Run
    const Phrase start = RandomStart;
    Running();
    Timer1Timer(window);
    Running();
    EXPECT_EQ(CurrentFittest, start);
    EXPECT_EQ(RandomStart, start);
    EXPECT_EQ(CountCalls("start "), 0) << "the random-start row is not redrawn";
}

// Exit requests a stop, clears RunActive and closes the window.
TEST_F(RunHandlersTest, ExitStopsTheRunAndClosesTheWindow) {
    Running();
    ExitButtonClick(window);
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(StopRequested);
    EXPECT_FALSE(RunActive);
}

// A slider change only sets the interval; the timer stays as it was and nothing is bred, whether
// or not a run is going.
TEST_F(RunHandlersTest, SliderSetsTheIntervalButNeverStartsOrStopsTheTimer) {
    const struct {
        double value;
        int32_t interval;
    } cases[] = {{0, 900}, {50, 400}, {80, 100}, {90, 1}, {100, 1}};
    for (bool running : {false, true}) {
        Start();
        if (running)
            Running();
        for (const auto& c : cases) {
            window.trackBar = c.value;
            TrackBar1Change(window);
            EXPECT_EQ(window.timerInterval, c.interval) << c.value;
            EXPECT_EQ(window.timerEnabled, running);
            EXPECT_EQ(GenerationCount, 0) << "a change to Fast never switches to the blocking loop";
        }
    }
}

// Before the throw, Run puts the text back to "Pause", clears the stop request, reseeds with 9,
// clears the logs and reads 12. The timer stays off and the count stays at 1, because those
// changes come after the read; the box still holds what was typed.
TEST_F(RunHandlersTest, ConversionErrorInRunKeepsWhatWasDoneBeforeTheRead) {
    Paused();
    ASSERT_EQ(window.pauseText, "Continue");
    window.tabIndex = 1;
    window.mutations.SetText("12");
    window.maxGen.SetText("abc");
    SetSeedOverride(9u);
    Snapshot expected = Take();
    EXPECT_THROW(RunButtonClick(window), ConversionError);
    expected.pauseText = "Pause";
    expected.stopRequested = false;
    expected.randomSource = 9u;
    expected.viewCalls += 1;
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(view.calls.back(), "clear logs");
    EXPECT_EQ(MutationPercent, 12);
    EXPECT_EQ(window.maxGen.GetText(), "abc");
}

// A Run that throws leaves the timed run going: the timer stays on and the next tick breeds
// generation 2.
TEST_F(RunHandlersTest, ConversionErrorInATimedRunLetsTheRunGoOn) {
    Running();
    Timer1Timer(window);
    window.offspring.SetText("1 0");
    EXPECT_THROW(RunButtonClick(window), ConversionError);
    EXPECT_TRUE(window.timerEnabled);
    Timer1Timer(window);
    EXPECT_EQ(GenerationCount, 2) << "continues from its current generation";
}

// The timer is turned off and repeatClick is set from tab 1 before the boxes are read, so both
// changes remain after the throw, while no generation is bred.
TEST_F(RunHandlersTest, ConversionErrorInStepBreedsNothing) {
    Paused();
    window.timerEnabled = true;
    window.tabIndex = 1;
    window.mutations.SetText("x");
    Snapshot expected = Take();
    EXPECT_THROW(StepButtonClick(window), ConversionError);
    expected.timerEnabled = false;
    expected.repeatClick = false;
    EXPECT_EQ(Take(), expected) << "VerboseStep clear again, still paused, no generation";
}

// Reset turns off the timer, clears RunActive and the stop request, draws a new start with seed 9
// and makes its two view calls, all before the read that throws. The fittest phrase therefore no
// longer matches the new start.
TEST_F(RunHandlersTest, ConversionErrorInResetKeepsTheRunButDrawsANewStart) {
    Completed();
    PauseButtonClick(window);
    window.timerEnabled = true;
    window.offspring.SetText("abc");
    SetSeedOverride(9u);
    Snapshot expected = Take();
    EXPECT_THROW(ResetButtonClick(window), ConversionError);
    expected.timerEnabled = false;
    expected.runActive = false;
    expected.stopRequested = false;
    expected.randomStart = RandomStart;
    expected.randomSource = 9u;
    expected.viewCalls += 2;
    EXPECT_EQ(Take(), expected) << "count, fittest, completion, row and text untouched";
    EXPECT_NE(expected.randomStart, expected.currentFittest);
    EXPECT_EQ(view.calls.end()[-2], "start " + PhraseText(RandomStart));
    EXPECT_EQ(view.calls.back(), "clear logs");
}

} // namespace
} // namespace vorlan
