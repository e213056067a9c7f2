// Writes a picture of one dialog built from a template with several control kinds, for a person
// to look at: screenshots/dialog-controls.png beside the test program (the build tree's tests/).
#include "ControlTestDialog.h"

#include "platform/windows/ComboBox.h"
#include "platform/windows/ListBox.h"
#include "platform/windows/ProgressCtrl.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;
using namespace testctl;

TEST(Screenshot, DialogWithSeveralControlKinds) {
    // Create finds the template by its id, so it must be registered first.
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.GetDlgItem(kEdit)->SetWindowText("Some text");
    dialog.GetDlgItem(kNumberEdit)->SetWindowText("42");
    dialog.GetDlgItem(kMultiEdit)->SetWindowText("two\nlines");
    // GetDlgItem returns the general window type; the cast reaches the calls of the concrete
    // control and also relies on the template having built that class.
    auto* combo = dynamic_cast<ComboBox*>(dialog.GetDlgItem(kCombo));
    combo->AddString("Grand Piano");
    combo->SetCurSel(0);
    auto* list = dynamic_cast<ListBox*>(dialog.GetDlgItem(kList));
    list->AddString("Track 1");
    list->AddString("Track 2");
    // Indexes start at 0, so this selects "Track 2".
    list->SetCurSel(1);
    dynamic_cast<ProgressCtrl*>(dialog.GetDlgItem(kProgress))->SetPos(60);
    dynamic_cast<SliderCtrl*>(dialog.GetDlgItem(kHSlider))->SetPos(30);
    dynamic_cast<SliderCtrl*>(dialog.GetDlgItem(kVSlider))->SetPos(20);
    dynamic_cast<SpinButtonCtrl*>(dialog.GetDlgItem(kSpin))->SetPos(7);
    dialog.GetWidget()->show();

    // grab renders the widget with its children into a pixmap, so windows lying over the dialog do
    // not get into the picture.
    const QImage image = dialog.GetWidget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The image is measured in device pixels, so these sizes match the converted dialog units at a
    // device pixel ratio of 1.
    EXPECT_EQ(image.width(), DialogUnitsToPixelsX(260));
    EXPECT_EQ(image.height(), DialogUnitsToPixelsY(200));
    const QString path = vkt_test::ScreenshotPath("dialog-controls.png");
    // An ASSERT, so the path is printed only once the picture has been written.
    ASSERT_TRUE(image.save(path, "PNG"));
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());
}
