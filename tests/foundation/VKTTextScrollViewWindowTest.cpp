// Text scroll views inside a main frame: the frame's title from the document and the view title,
// lines painted on the window from the scroll position, and a screenshot of a main frame with two
// documents' child frames (one holding 130 lines) for a person to look at. The PNG is written
// beside the test program: <build>/tests/screenshots/text-scroll-view.png.
#include "foundation/VKTTextScrollView.h"

#include "platform/drawing/DC.h"
#include "support/GuiTestKit.h"
#include "support/Screenshots.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;
using guitest::RunFor;

// "Event n: ..." lines; every seventh is selected and every fifth greyed, to show the colours.
class EventListView : public VKTTextScrollView {
public:
    explicit EventListView(int count) : count_(count) {}
    void OnInitialUpdate() override {
        VKTTextScrollView::OnInitialUpdate();
        VKTSetNLines(count_);
    }

protected:
    int Derived_VKTDrawLinesGetMarginWidth(DC*) override { return 4; }
    bool Derived_VKTIsLineSelected(int n) override { return n % 7 == 3; }
    bool Derived_VKTIsLineGreyed(int n) override { return n % 5 == 4; }
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int first, int last) override {
        for (int n = std::max(0, first); n <= last && n < count_; ++n) {
            const String text = StringPrintf("%5i: %8i  Note On   ch %2i  key %3i  velocity %3i", n, n * 120,
                                             n % 16 + 1, 36 + n % 48, 64 + n % 63);
            (this->*action)(text, n, pData);
        }
    }
    void Derived_VKTDrawView(DC* pDC, int top, int bottom, int y) override {
        VKTDrawLines(pDC, top, bottom, y);
    }

private:
    int count_;
};

// The kit's program with event lists as the views: 130 lines for a MIDI file, 12 for a text form.
struct Shell : guitest::Shell {
    Shell() : guitest::Shell([] { return new EventListView(130); }, [] { return new EventListView(12); }) {}
    EventListView* Open(DocTemplate* docTemplate, const char* title) {
        return static_cast<EventListView*>(guitest::Shell::Open(docTemplate, title));
    }
};

QWidget* Viewport(View* view) {
    return static_cast<QAbstractScrollArea*>(view->GetWidget())->viewport();
}

// Black pixels in row y, x from 0 to 59.
int BlackInRow(const QImage& image, int y) {
    int n = 0;
    for (int x = 0; x < 60 && x < image.width(); ++x) {
        n += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    }
    return n;
}

TEST(VKTTextScrollViewWindow, TheFrameTitleIsTheDocumentTitleAndTheViewTitle) {
    Shell shell;
    ASSERT_NE(shell.main, nullptr);
    EventListView* view = shell.Open(shell.midTemplate, "Song.MID");
    ASSERT_NE(view, nullptr);
    view->VKT_SetViewTitle("Events");
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), "Song.MID -- Events");
    view->VKT_SetViewTitle("");
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), "Song.MID");
    // A view outside any frame has no title to set.
    EventListView alone(3);
    alone.VKT_SetViewTitle("Tracks");
    EXPECT_EQ(alone.VKT_GetViewTitle(), "Tracks");
}

TEST(VKTTextScrollViewWindow, PaintsTheLinesFromTheScrollPosition) {
    Shell shell;
    ASSERT_NE(shell.main, nullptr);
    EventListView* view = shell.Open(shell.midTemplate, "Song.MID");
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->GetWidget()->resize(500, 300);
    RunFor(50);
    const int lh = view->VKTGetLineHeightForScreen();
    ASSERT_GT(lh, 10);
    EXPECT_EQ(view->GetTotalSize().cy, 130 * lh);

    // Line 3 is selected: white on black, so its row is mostly black on the window.
    QImage image = WindowSurfaceImage(Viewport(view));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(BlackInRow(image, 3 * lh + lh / 2), 30);
    EXPECT_LT(BlackInRow(image, 2 * lh + 1), 30);

    // Scrolled by eight lines, the selected line 10 shows at the third line of the window.
    view->ScrollToPosition(Point{0, 8 * lh});
    RunFor(50);
    image = WindowSurfaceImage(Viewport(view));
    EXPECT_GT(BlackInRow(image, 2 * lh + lh / 2), 30);
    EXPECT_LT(BlackInRow(image, 3 * lh + lh / 2), 30);
}

TEST(VKTTextScrollViewWindow, ScreenshotOfTwoDocumentsFrames) {
    Shell shell;
    ASSERT_NE(shell.main, nullptr);
    shell.main->GetWidget()->resize(1000, 700);
    EventListView* events = shell.Open(shell.midTemplate, "Song.MID");
    EventListView* text = shell.Open(shell.textTemplate, "Song.MID.TXT");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(text, nullptr);
    events->VKT_SetViewTitle("Events");
    text->VKT_SetViewTitle("Track 1");
    shell.main->MDITile(false);
    events->GetParentFrame()->ActivateFrame();
    RunFor(100);
    ASSERT_EQ(events->VKTGetNLines(), 130);

    const QPixmap shot = shell.main->GetWidget()->grab();
    ASSERT_FALSE(shot.isNull());
    const QString path = vkt_test::ScreenshotPath("text-scroll-view.png");
    ASSERT_TRUE(shot.save(path, "PNG"));
    RecordProperty("screenshot", path.toStdString());
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());

    // The picture shows text: dark pixels inside the frame of the 130 lines.
    const QImage image = shot.toImage();
    const QWidget* viewport = Viewport(events);
    const QPoint origin = viewport->mapTo(shell.main->GetWidget(), QPoint(0, 0));
    int dark = 0;
    for (int y = origin.y(); y < origin.y() + 100 && y < image.height(); ++y) {
        for (int x = origin.x(); x < origin.x() + 200 && x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200);
}

} // namespace
