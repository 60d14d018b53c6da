// The kit's gallery window: every control of the kit in its default style, some hovered, pressed
// or checked, shown and saved as a picture (kit-gallery.png in the build folder) to be looked at.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "KitTestSupport.h"
#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/WindowClasses.h"
#include "tests/platform/fx/AnimationTestClock.h"
#include "widgets/KitBarButton.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitProgressBar.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan::test {

// The gallery form's controls come from the description read in ReadGallery. FindComponent finds
// them by the names given there.
class TKitGalleryForm : public TForm {
    VORLAN_FORM(TKitGalleryForm)
public:
    using TForm::TForm;

    // The pictures come from the program's own icons; the description names the container.
    void FormCreate() {
        // The container starts empty in the description; this loop fills it with three items named
        // after icons from the program's resources.
        auto* pictures = Find<TKitBitmapContainer>("Pictures");
        for (const char* name : {"help", "run", "step"}) {
            TKitBitmapItem* item = pictures->Items()->Add();
            item->SetName(name);
            item->Bitmap()->SetImage(QImage(QString(":/icons/%1.png").arg(name)));
        }
        Find<TKitSpeedButton>("PictureAndText")->SetBitmap(*pictures->FindBitmap("run"));
        Find<TKitSpeedButton>("Disabled")->SetBitmap(*pictures->FindBitmap("step"));
        Find<TKitBitmap>("Bitmap1")->SetBitmap(*pictures->FindBitmap("run"));
        // A 16 x 4 dark cyan strip, white in columns 0, 4, 8 and 12, so the bar button's picture
        // shows visible stripes.
        QImage stripes(16, 4, QImage::Format_ARGB32_Premultiplied);
        stripes.fill(Qt::darkCyan);
        for (int x = 0; x < 16; x += 4)
            for (int y = 0; y < 4; ++y)
                stripes.setPixelColor(x, y, Qt::white);
        Find<TKitBarButton>("BarButton1")->Bitmap()->SetImage(stripes);
    }

    template <class T> T* Find(const char* name) { return FindComponent(name)->As<T>(); }
};

// Makes FormCreate known as a handler of TKitGalleryForm under its own name.
VORLAN_FORM_HANDLERS(TKitGalleryForm, VORLAN_HANDLER(FormCreate))

namespace {

class KitGalleryTest : public vorlan::testing::AnimationClockTest {};

// If the description cannot be opened, the expectation fails and the text read is empty.
std::string ReadGallery() {
    QFile file(VORLAN_KIT_GALLERY_PATH);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

TEST_F(KitGalleryTest, ShowsEveryKitControlAndSavesAPicture) {
    RegisterWindowClasses();
    RegisterAllClasses();
    auto* form = Application().CreateForm<TKitGalleryForm>(ReadGallery());
    // The window must be on screen before mouse moves reach it and before it can be grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    QWidget* surface = form->HostSurface();
    // HostSurface is the widget that receives mouse input. The point lies inside HoverButton,
    // whose corner is at 64, 96.
    QTest::mouseMove(surface, QPoint(64 + 19, 96 + 18)); // over HoverButton
    // The fixture's animation clock is stepped after each change of state, the hover here and the
    // press below, before the picture is taken.
    StepTo(1);
    form->Find<TKitBarButton>("BarButton2")->SetIsPressed(true);
    StepTo(2);
    // qWait processes events for 50 ms, so repaints still pending reach the window before grab.
    QTest::qWait(50);
    const QImage image = form->Window()->grab().toImage();
    EXPECT_TRUE(image.save(VORLAN_SCREENSHOT_DIR "/kit-gallery.png"));
    EXPECT_EQ(image.size(), QSize(560, 250));

    // 3 pixels inside the hovered button's corner.
    const QColor lit = image.pixelColor(64 + 3, 96 + 3);
    EXPECT_GT(lit.red(), 230);
    EXPECT_LT(lit.blue(), 120) << "the hovered help button is yellow";
    // The button at 16, 96 is not hovered and shows the form's F1F1F1 background through it.
    EXPECT_EQ(image.pixelColor(16 + 3, 96 + 3), QColor(0xF1, 0xF1, 0xF1)) << "the other is see-through";
    EXPECT_TRUE(form->Find<TKitSpeedButton>("Centre")->IsChecked());
    EXPECT_FALSE(form->Find<TKitSpeedButton>("Left")->IsChecked());
    // The progress bar starts at 16, 194. Column 60 of it lies in the filled part and column 220
    // past it.
    const QColor bar = image.pixelColor(16 + 60, 194 + 14);
    EXPECT_GT(bar.green(), bar.red() + 40) << "the green bar";
    const QColor trough = image.pixelColor(16 + 220, 194 + 14);
    EXPECT_LT(std::abs(trough.green() - trough.red()), 20) << "the grey trough beyond 65%";
    // Destroys the form created above, so no window is left behind for later tests.
    Application().DestroyForms();
}

} // namespace
} // namespace vorlan::test
