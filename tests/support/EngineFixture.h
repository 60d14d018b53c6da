/*
 * Gives engine tests a fixture and a view that records what it is told. EngineTest resets run
 * state before and after each test, and installs its RecordingView through SetRunView during
 * SetUp. RecordingView turns every view call except LogOffspring into a text line in calls, in
 * arrival order. It keeps offered offspring apart in children, which only ClearOffspringLog
 * empties.
 */
#pragma once
// Puts the engine's module-level state back as at program load around every test,
// and records what the engine tells its view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogLines.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

namespace vorlan::testing {

class RecordingView : public RunView {
public:
    std::vector<std::string> calls;
    struct Child {
        int32_t number;
        Phrase phrase;
        int32_t fitness;
    };
    std::vector<Child> children; // children offered since the last offspring-log clear

    void ClearLogs() override { calls.push_back("clear logs"); }
    void ClearOffspringLog() override {
        calls.push_back("clear offspring");
        children.clear();
    }
    void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) override {
        children.push_back({child, phrase, fitness});
    }
    void ShowCurrentFittest(const Phrase& phrase) override {
        calls.push_back("fittest " + PhraseText(phrase));
    }
    void ShowGenerationCount(int32_t count) override { calls.push_back("count " + std::to_string(count)); }
    void LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) override {
        calls.push_back("log " + GenerationLine(generation, phrase, child, true));
    }
    void ShowRandomStart(const Phrase& phrase) override { calls.push_back("start " + PhraseText(phrase)); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunStateForTests();
        SetRunView(&view);
    }
    void TearDown() override { ResetRunStateForTests(); }

    // The fixture owns the view, so the pointer handed to SetRunView stays valid from SetUp
    // through TearDown.
    RecordingView view;
};

} // namespace vorlan::testing
