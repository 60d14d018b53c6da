#pragma once
// What the kit's tests share: every class registered, and a window with a style book.

#include <memory>
#include <string_view>

#include "platform/Control.h"
#include "platform/StyleBook.h"

namespace vorlan::test {

// The painted, animation, effect and kit classes, as the program registers them at start-up.
void RegisterAllClasses();

// A window that owns a style book, as far as style lookups are concerned.
class TStyleWindow : public TControl, public IStyleBookOwner {
public:
    TStyleWindow();
    TStyleBook* StyleBook() const override { return book_; }
    // Replaces the style book's styles; fails the test when the text cannot be read.
    void LoadStyles(std::string_view text);

private:
    TStyleBook* book_;
};

} // namespace vorlan::test
