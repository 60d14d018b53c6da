#pragma once
// Reading the run parameters from the three boxes: defaults, clamping and write-back.
// The values themselves live with the run state (engine/RunState.h).

#include <cstdint>
#include <string>

namespace vorlan {

// A box whose text can be read and written: the window's edit boxes, or a plain string.
class TextBox {
public:
    virtual ~TextBox() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A text box with no window behind it.
class StringBox : public TextBox {
public:
    explicit StringBox(std::string text = {}) : text_(std::move(text)) {}
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

struct ParameterBoxes {
    TextBox& Mutations;
    TextBox& MaxGen;
    TextBox& Offspring;
};

// 1 .. 100; an empty box becomes "5", a clamped value is written back.
int32_t ReadMutationPercent(TextBox& mutations);

// The three values a window reads from its boxes.
struct RunSettings {
    int32_t mutationPercent;
    int32_t maxGenerations;
    int32_t offspringCount;
};

// Reads the boxes by the same rules as ReadRunParameters (defaults, clamping, write-back, the same
// ConversionError) without storing the run's fields, so a second window can read its own boxes
// while the main window's run goes on.
RunSettings ReadRunSettings(const ParameterBoxes& boxes);

// Reads Mutations, MaxGen, Offspring in that order, storing each field as soon as its box
// is read, so a ConversionError leaves the fields before the failing box updated.
void ReadRunParameters(const ParameterBoxes& boxes);

} // namespace vorlan
