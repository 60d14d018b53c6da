#pragma once
// A plain-text editor whose lines a program appends to (the logs); the user may type too.

#include <string>

#include "platform/NativeControl.h"
#include "platform/TextSettings.h"

class QPlainTextEdit;

namespace vorlan {

class TMemo;

class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    // Appends one line; cheap however many lines the memo holds.
    void Add(const std::string& line);
    void Clear();
    int Count() const;
    std::string operator[](int index) const;
    // Every line, each ended by a line break.
    std::string Text() const;

private:
    TMemo& memo_;
};

class TMemo : public TNativeControl {
    VORLAN_CLASS(TMemo, TNativeControl)
public:
    explicit TMemo(TBaseObject* owner = nullptr);

    TMemoLines& Lines() { return lines_; }
    const TMemoLines& Lines() const { return lines_; }
    TFont* Font() { return &font_; }
    QPlainTextEdit* Editor() const;

private:
    friend class TMemoLines;
    TMemoLines lines_;
    TFont font_;
    // An empty document may hold no line or one empty line; the editor cannot tell them apart.
    bool blank_ = true;
    bool adding_ = false;
};

} // namespace vorlan
