#pragma once
// A plain-text editor whose lines a program appends to (the logs); the user may type too.

#include <string>
#include <vector>

#include "platform/paint/TextSettings.h"
#include "platform/windows/NativeControl.h"

class QPlainTextEdit;

namespace vorlan {

class TMemo;

class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    // Appends one line; cheap however many lines the memo holds. Lines added while the event loop
    // is held off (a run bred at full speed) reach the editor together when it next runs, so a run
    // pays for laying out only the lines that survive the log's clearing.
    void Add(const std::string& line);
    void Clear();
    int Count() const;
    std::string operator[](int index) const;
    // Every line, each ended by a line break.
    std::string Text() const;

    // Hands the waiting lines to the editor now.
    void Flush() const;

private:
    TMemo& memo_;
    mutable std::vector<std::string> pending_;
    mutable bool flushScheduled_ = false;
};

class TMemo : public TNativeControl {
    VORLAN_CLASS(TMemo, TNativeControl)
public:
    explicit TMemo(TBaseObject* owner = nullptr);

    TMemoLines& Lines() { return lines_; }
    const TMemoLines& Lines() const { return lines_; }
    TFont* Font() { return &font_; }
    QPlainTextEdit* Editor() const;
    // Lines the program writes and the user may select and copy but not change.
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Long lines wrap at the memo's width instead of scrolling sideways; off for the logs.
    bool WordWrap() const;
    void SetWordWrap(bool wrap);

private:
    friend class TMemoLines;
    TMemoLines lines_;
    TFont font_;
    // An empty document may hold no line or one empty line; the editor cannot tell them apart.
    bool blank_ = true;
    bool adding_ = false;
};

} // namespace vorlan
