// The gallery window: every class of the window layer in one description, shown and saved as a
// picture (gallery.png in the build folder) to be looked at.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>

#include "platform/windows/Button.h"
#include "platform/windows/Memo.h"
#include "platform/windows/TrackBar.h"
#include "tests/platform/windows/WindowTestForms.h"

namespace vorlan::testing {

class TGalleryForm : public TForm {
    VORLAN_FORM(TGalleryForm)
public:
    using TForm::TForm;
    int runClicks = 0;
    void RunButtonClick() { ++runClicks; }
    void FormCreate() {
        auto* memo = FindComponent("GenerationsMemo")->As<TMemo>();
        for (int i = 1; i <= 12; ++i)
            memo->Lines().Add(std::string(i < 10 ? "   " : "  ") + std::to_string(i) +
                              ": METHINKS IT IS LIKE A VORLAN");
    }
};

VORLAN_FORM_HANDLERS(TGalleryForm, VORLAN_HANDLER(FormCreate), VORLAN_HANDLER(RunButtonClick))

namespace {

std::string ReadGallery() {
    QFile file(VORLAN_GALLERY_PATH);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

TEST(Gallery, ShowsEveryClassAndSavesAPicture) {
    RegisterAllWindowClasses();
    auto* form = Application().CreateForm<TGalleryForm>(ReadGallery());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    QTest::qWait(50);
    const QImage image = form->Window()->grab().toImage();
    EXPECT_TRUE(image.save(VORLAN_GALLERY_OUTPUT));
    EXPECT_EQ(image.size(), QSize(560, 330));
    EXPECT_EQ(image.pixel(545, 320), 0xFFF1F1F1u) << "the default background";
    EXPECT_EQ(form->FindComponent("GenerationsMemo")->As<TMemo>()->Editor()->font().family(), "Courier New");

    // The icon is painted over the button, but a click on it is a click on the button.
    QWidget* run = form->FindComponent("RunButton")->As<TControl>()->NativeWidget();
    const QPoint icon = run->mapTo(form->Window(), QPoint(20, 15));
    QTest::mouseClick(form->Window()->windowHandle(), Qt::LeftButton, {}, icon);
    EXPECT_EQ(form->runClicks, 1);
    Application().DestroyForms();
}

} // namespace
} // namespace vorlan::testing
