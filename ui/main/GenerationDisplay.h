#pragma once
// What the main window shows of each generation: the fittest row, the generation label and the
// generations log. A run bred at the fastest speed never returns to the event loop, so nobody can
// see what one generation shows before the next replaces it; while held, the display keeps only
// what the latest generation leaves (its tiles, its number, the log lines since the log's last
// clear) and shows exactly that when the hold ends.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Phrase.h"
#include "engine/RunLogs.h"

namespace vorlan {

class TLabel;

// A log that, while held, keeps generation lines as their pieces and writes only those that
// survive the log's clearing.
class HeldLog : public LogMemo {
public:
    explicit HeldLog(LogMemo& shown) : shown_(shown) {}
    void Add(const std::string& line) override;
    void AddGeneration(int32_t generation, const Phrase& phrase, int32_t child, bool verbose) override;
    void Clear() override;

    void Hold() { held_ = true; }
    void Release();

private:
    struct Line {
        int32_t generation;
        Phrase phrase;
        int32_t child;
        bool verbose;
    };
    void WriteOut();

    LogMemo& shown_;
    bool held_ = false;
    bool clearPending_ = false;
    std::vector<Line> pending_;
};

class GenerationDisplay {
public:
    GenerationDisplay(TLabel*& label, LogMemo& generationsLog) : label_(label), log_(generationsLog) {}

    // The generations log as the engine and the run controller write it.
    LogMemo& Log() { return log_; }
    void ShowCurrentFittest(const Phrase& phrase);
    void ShowGenerationCount(int32_t count);

    // Holds the display for its lifetime; holds may nest.
    class Hold {
    public:
        explicit Hold(GenerationDisplay& display);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        GenerationDisplay& display_;
    };

private:
    void Release();
    // The number, and for assistive technology "Generation: N".
    void ShowCount(int32_t count);

    TLabel*& label_; // the window finds its controls after the display exists
    HeldLog log_;
    int holds_ = 0;
    std::optional<Phrase> fittest_;
    std::optional<int32_t> count_;
};

} // namespace vorlan
