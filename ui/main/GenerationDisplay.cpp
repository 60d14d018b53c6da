/*
 * Holds back what each generation shows while any GenerationDisplay::Hold exists. The first hold
 * puts HeldLog on hold and the last one releases both. While held, generation lines queue as their
 * pieces, a clear empties the queue and marks the shown log for clearing, and the fittest phrase
 * and the count keep only their latest values. Release then writes the pending clear, the queued
 * lines in order, and the kept tiles and count.
 */
#include "ui/main/GenerationDisplay.h"

#include <string>

#include "engine/LogLines.h"
#include "platform/controls/Label.h"
#include "ui/main/TileRows.h"

namespace vorlan {

// Plain lines are never held: any queued generation lines are written first, so this line lands
// after them.
void HeldLog::Add(const std::string& line) {
    WriteOut(); // keeps the order of the lines
    shown_.Add(line);
}

void HeldLog::AddGeneration(int32_t generation, const Phrase& phrase, int32_t child, bool verbose) {
    if (!held_) {
        shown_.AddGeneration(generation, phrase, child, verbose);
        return;
    }
    // The text is built only in WriteOut, by GenerationLine, for lines that survive a later clear.
    pending_.push_back({generation, phrase, child, verbose});
}

void HeldLog::Clear() {
    if (!held_) {
        shown_.Clear();
        return;
    }
    // Lines queued before this clear are dropped and never written; the shown log's own clear
    // waits for WriteOut.
    pending_.clear();
    clearPending_ = true;
}

void HeldLog::Release() {
    // Cleared before writing out, so lines that arrive after the release go straight to the shown
    // log.
    held_ = false;
    WriteOut();
}

void HeldLog::WriteOut() {
    // The clear comes first because every queued line arrived after it.
    if (clearPending_)
        shown_.Clear();
    clearPending_ = false;
    for (const Line& l : pending_)
        shown_.Add(GenerationLine(l.generation, l.phrase, l.child, l.verbose));
    pending_.clear();
}

void GenerationDisplay::ShowCurrentFittest(const Phrase& phrase) {
    if (holds_ > 0)
        fittest_ = phrase;
    else
        ShowFittestTiles(phrase);
}

void GenerationDisplay::ShowGenerationCount(int32_t count) {
    if (holds_ > 0)
        count_ = count;
    else
        ShowCount(count);
}

void GenerationDisplay::ShowCount(int32_t count) {
    label_->SetText(std::to_string(count));
    label_->SetAccessibleText("Generation: " + std::to_string(count));
}

void GenerationDisplay::Release() {
    log_.Release();
    if (fittest_)
        ShowFittestTiles(*fittest_);
    if (count_)
        ShowCount(*count_);
    // Emptied so the next hold starts with nothing kept.
    fittest_.reset();
    count_.reset();
}

GenerationDisplay::Hold::Hold(GenerationDisplay& display) : display_(display) {
    // The post-increment compares the count from before this hold, so only the outermost hold puts
    // the log on hold.
    if (display_.holds_++ == 0)
        display_.log_.Hold();
}

GenerationDisplay::Hold::~Hold() {
    // Only the end of the last nested hold releases the display.
    if (--display_.holds_ == 0)
        display_.Release();
}

} // namespace vorlan
