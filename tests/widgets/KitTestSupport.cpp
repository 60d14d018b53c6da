/*
 * One-call class registration and a 400 x 300 style-book window for the kit tests.
 */
#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include "platform/controls/PaintClasses.h"
#include "platform/fx/FxClasses.h"
#include "widgets/KitClasses.h"

namespace vorlan::test {

void RegisterAllClasses() {
    RegisterPaintClasses();
    RegisterFxClasses();
    RegisterKitClasses();
}

TStyleWindow::TStyleWindow() : book_(new TStyleBook(this)) {
    SetSize(400, 300);
}

void TStyleWindow::LoadStyles(std::string_view text) {
    // On failure this assert returns from this helper only; the calling test records the failure
    // and keeps running.
    ASSERT_TRUE(book_->LoadFromText(text));
}

} // namespace vorlan::test
