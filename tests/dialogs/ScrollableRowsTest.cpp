// The row windows' shared layout, seen through owners of the tests' own with the row templates'
// sizes: rows shown by the work area, the scroll bar only while rows are hidden, the owner's size,
// scrolling by rows and pages, and the extra columns measured once.
#include "StripTestSupport.h"

#include "dialogs/VKTExtraVolumeColumns.h"
#include "dialogs/VKTScrollableRows.h"
#include "dialogs/VKTScrollableTracksDialog.h"
#include "dialogs/VKT_ScrollableMixerControls_Dialog.h"
#include "foundation/VKTGenericChildDialog.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plat;

namespace {

// Builds small owner dialogs whose templates have the sizes of the real row windows and checks how
// the shared layout code fills them. A test first sets a work area and the limit setting, then
// constructs an owner; creating its window runs the layout, which makes the scrolling section,
// places the rows in it and resizes the owner. The tests then read back window rectangles, send
// scroll codes to the section or toggle the extra columns. Since the layout is worked out during
// creation, the work area and the limit must be set before the owner exists.
constexpr UINT kTracksOwner = 9201;
constexpr UINT kMixerOwner = 9202;
constexpr UINT kTrackRow = 9203;
constexpr UINT kMixerColumn = 9204;
constexpr int kTracksPlaceholder = 1230;
constexpr int kMixerPlaceholder = 1228;
constexpr int kMore = 1044;
constexpr int kLabel = 1307;
constexpr int kSentOutBar = 1256;

// Template sizes are in dialog units, while the tests expect pixels: a unit comes to 1.5 pixels
// across and 1.625 down. So the tracks owner of 298 by 82 becomes 447 by 133, a track row of 15
// becomes 24 high and a mixer column of 38 becomes 57 wide. Changing a size here changes the
// expected figures in the tests below.
void RegisterTemplates() {
    VKTRegisterDialogTemplates();
    DialogTemplate tracks;
    tracks.id = kTracksOwner;
    tracks.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    tracks.cx = 298;
    tracks.cy = 82;
    // The two captions start at 302 and 364, beyond the dialog's width of 298, and are not visible
    // at first; the extra columns bring them into view.
    tracks.items = {{WC_BUTTON, kMore, "More >>", WS_VISIBLE, 241, 21, 50, 14},
                    {WC_STATIC, 1301, "Volume in file", 0, 302, 28, 60, 8},
                    {WC_STATIC, 1302, "Volume sent out", 0, 364, 28, 60, 8},
                    {WC_STATIC, kTracksPlaceholder, "", 0, 7, 60, 284, 15}};
    RegisterDialogTemplate(tracks);
    DialogTemplate mixer;
    mixer.id = kMixerOwner;
    mixer.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    mixer.cx = 153;
    mixer.cy = 138;
    mixer.items = {{WC_STATIC, kMixerPlaceholder, "", 0, 1, 1, 38, 122}};
    RegisterDialogTemplate(mixer);
    DialogTemplate row;
    row.id = kTrackRow;
    row.style = WS_CHILD | WS_VISIBLE;
    row.cx = 283;
    row.cy = 15;
    // The label ends at 112 + 171 = 283, exactly the row's width, and the bar lies wholly beyond
    // it until the row is widened.
    row.items = {{WC_STATIC, kLabel, "Track name", WS_VISIBLE, 112, 0, 171, 12},
                 {TRACKBAR_CLASS, kSentOutBar, "", WS_DISABLED, 353, 0, 62, 12}};
    RegisterDialogTemplate(row);
    DialogTemplate column;
    column.id = kMixerColumn;
    column.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    column.cx = 38;
    column.cy = 121;
    RegisterDialogTemplate(column);
}

class Row : public VKTGenericChildDialog {
public:
    explicit Row(UINT id) : id_(id) {}
    UINT VKTGetDialogID() override { return id_; }
    // The track row's widening for its level bars: up to the sent-out bar's right edge.
    int Widen() {
        Rect bar, label, window;
        GetDlgItem(kSentOutBar)->GetWindowRectInParent(&bar);
        GetDlgItem(kLabel)->GetWindowRectInParent(&label);
        GetWindowRectInParent(&window);
        // The bar ends at 353 + 62 = 415 units and the label at 283, so the difference is 132
        // units, or 198 pixels.
        const int extra = bar.right - label.right;
        SetWindowPos(nullptr, 0, 0, window.Width() + extra, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        // Counts the calls, so that a test can tell a width measured once from one measured at
        // each opening.
        ++widened;
        return extra;
    }
    int widened = 0;

private:
    UINT id_;
};

// An owner of rows: the track volumes shape (vertical) or the mixer's (horizontal).
class Owner : public Dialog {
public:
    // The window is created in the constructor's body, when every member is already initialised,
    // because OnInitDialog runs during Create and uses the row count and the rows vector. A class
    // derived from this one would not get its own OnInitDialog called from here.
    Owner(bool horizontal, int n) : horizontal_(horizontal), n_(n) {
        Create(horizontal ? kMixerOwner : kTracksOwner, nullptr);
    }
    // The rows are windows inside the section and the section belongs to the owner, so the objects
    // go from the innermost outwards.
    ~Owner() override {
        rows.clear();
        section.reset();
    }
    bool OnInitDialog() override {
        VKTScrollableDialog* made = nullptr;
        // The layout code decides the sizes and calls back twice: first for a section of the right
        // kind, then to fill it. The section comes back through the last argument.
        layout = VKTLayOutScrollableRows(
            this, horizontal_ ? kMixerPlaceholder : kTracksPlaceholder, n_, horizontal_,
            [this](int size, int page, int line, int pageStep, int adjust,
                   Wnd* owner) -> VKTScrollableDialog* {
                if (horizontal_) {
                    return new VKT_ScrollableMixerControls_Dialog(size, page, line, pageStep, adjust, owner);
                }
                return new VKTScrollableTracksDialog(size, page, line, pageStep, adjust, owner);
            },
            [this](VKTScrollableDialog* s, const VKTScrollableRowsLayout& l) {
                // The layout is passed in as l because the member is assigned only when the whole
                // call returns. For the same reason the rows use s as their parent: the section
                // member is still null here.
                VKTPlaceRowsInSection(s, n_, l.RowExtent, horizontal_, [this, s](int k, const Rect& r) {
                    // The row is stored before its window is created, so the vector owns it from
                    // the start. Its index k serves as the control id.
                    rows.push_back(std::make_unique<Row>(horizontal_ ? kMixerColumn : kTrackRow));
                    rows.back()->VKTCreateGenericChildDialog(s, &r, static_cast<UINT>(k), nullptr);
                });
            },
            &made);
        // Takes ownership of the section made in the first callback.
        section.reset(made);
        return Dialog::OnInitDialog();
    }
    void More() {
        // The callback widens every row and returns the extra width for the toggle to apply to the
        // section and the owner. The rows share one template, so the last row's figure stands for
        // them all; with no rows it is 0.
        extra.VKTToggle(section.get(), this, GetDlgItem(kMore), {1301, 1302}, [this] {
            int width = 0;
            for (auto& r : rows) {
                width = r->Widen();
            }
            return width;
        });
    }
    int Width() const {
        Rect r;
        GetWindowRect(&r);
        return r.Width();
    }
    int Height() const {
        Rect r;
        GetWindowRect(&r);
        return r.Height();
    }
    // Whether the section shows its bar: its window is larger than its client area.
    bool Bar() const {
        Rect window, client;
        section->GetWindowRectInParent(&window);
        section->GetClientRect(&client);
        return window.Width() != client.Width() || window.Height() != client.Height();
    }
    // Whether every row shown lies wholly inside the section's client area.
    bool RowsUnclipped() const {
        Rect client;
        section->GetClientRect(&client);
        for (const auto& r : rows) {
            Rect place;
            r->GetWindowRectInParent(&place);
            if (place.left < 0 || place.top < 0 || place.right > client.right ||
                place.bottom > client.bottom) {
                return false;
            }
        }
        return true;
    }
    VKTScrollableRowsLayout layout;
    std::unique_ptr<VKTScrollableDialog> section;
    std::vector<std::unique_ptr<Row>> rows;
    VKTExtraVolumeColumns extra;

private:
    bool horizontal_;
    int n_;
};

// Keeps a test work area in force for the length of a scope and takes it back even when an ASSERT
// leaves the test early. The destructor passes null, not the earlier area, so two of these should
// not overlap.
struct WorkArea {
    WorkArea(int right, int bottom) {
        const Rect area{0, 0, right, bottom};
        SetWorkAreaForTesting(&area);
    }
    ~WorkArea() { SetWorkAreaForTesting(nullptr); }
};

} // namespace

TEST(RowsShownAtOnce, ClampedToTwoThenToTheRowsThenToTheLimit) {
    struct Case {
        int farEdge, extent, row, n;
        bool limit;
        // The expected count is (farEdge - extent) / row rounded down, raised to at least 2, then
        // cut to n and, when limited, to 4. For example (600 - 230) / 57 gives 6 and (360 - 133) /
        // 24 gives 9. For 100 the quotient is negative, so 2 rows show, or fewer if there are not
        // that many.
        int shown;
    } cases[] = {
        {600, 230, 57, 10, false, 6},
        {600, 133, 24, 10, false, 10},
        {600, 133, 24, 10, true, 4},
        {300, 133, 24, 10, false, 6},
        {100, 133, 24, 10, false, 2},
        {100, 133, 24, 1, false, 1},
        {100, 133, 24, 0, false, 0},
        {1920, 230, 57, 3, true, 3},
        {800, 133, 24, 20, false, 27 > 20 ? 20 : 27},
        {360, 133, 24, 20, false, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VKTRowsShownAtOnce(c.farEdge, c.extent, c.row, c.n, c.limit), c.shown)
            << c.farEdge << " " << c.extent << " " << c.n << (c.limit ? " limited" : "");
    }
}

TEST(ScrollableRows, LayoutByTheWorkArea) {
    RegisterTemplates();
    vkt_test::DocumentEnvironment env;
    const int sv = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        const char* name;
        bool mixer;
        int n;
        int right, bottom;
        bool limit;
        int shown;
        bool bar;
        // The owner's template has room for one row, and every further row shown adds one extent:
        // six mixer columns give 230 + 5 x 57 = 515, and four tracks give 133 + 3 x 24 = 205. With
        // no rows one extent is taken off, 230 - 57 = 173. A vertical bar widens the volumes owner
        // by its own width, while the mixer's height stays at 224 with or without a bar.
        int cx, cy;
    } cases[] = {
        {"mixer, right 600", true, 10, 600, 1080, false, 6, true, 515, 224},
        {"mixer, right 500", true, 10, 500, 1080, false, 4, true, 401, 224},
        {"mixer, right 1920, limited", true, 10, 1920, 1080, true, 4, true, 401, 224},
        {"mixer, right 1920", true, 10, 1920, 1080, false, 10, false, 743, 224},
        {"mixer, right 300", true, 10, 300, 1080, false, 2, true, 287, 224},
        {"mixer, one track", true, 1, 1920, 1080, false, 1, false, 230, 224},
        {"mixer, no track", true, 0, 1920, 1080, false, 0, false, 173, 224},
        {"volumes, bottom 600", false, 10, 1920, 600, false, 10, false, 447, 349},
        {"volumes, bottom 600, limited", false, 10, 1920, 600, true, 4, true, 447 + sv, 205},
        {"volumes, bottom 300", false, 10, 1920, 300, false, 6, true, 447 + sv, 253},
    };
    for (const Case& c : cases) {
        const WorkArea area(c.right, c.bottom);
        env.App().VKTSetLimitDialogBoxes(c.limit);
        Owner owner(c.mixer, c.n);
        EXPECT_EQ(owner.layout.RowsShown, c.shown) << c.name;
        EXPECT_EQ(owner.Bar(), c.bar) << c.name;
        EXPECT_EQ(owner.Width(), c.cx) << c.name;
        EXPECT_EQ(owner.Height(), c.cy) << c.name;
        ASSERT_EQ(static_cast<int>(owner.rows.size()), c.n) << c.name;
        // With a bar some rows must be cut off or hidden, so the check applies only to the cases
        // without one.
        if (!c.bar) {
            EXPECT_TRUE(owner.RowsUnclipped()) << c.name << ": every row wholly visible";
        }
        // Rows at whole row extents from the section's origin.
        for (int k = 0; k < c.n; ++k) {
            Rect place;
            owner.rows[static_cast<std::size_t>(k)]->GetWindowRectInParent(&place);
            EXPECT_EQ(c.mixer ? place.left : place.top, k * owner.layout.RowExtent) << c.name << " row " << k;
        }
        // The section sits over the placeholder, as long as the rows shown (plus the bar).
        Rect section;
        owner.section->GetWindowRectInParent(&section);
        // Measured in the direction in which the rows run. The bar lies along that direction and
        // takes its room from the other one.
        const int along = c.mixer ? section.Width() : section.Height();
        EXPECT_EQ(along, c.shown * owner.layout.RowExtent) << c.name;
    }
    // The limit is a setting of the application, not of the owner, so it is put back for whatever
    // runs next.
    env.App().VKTSetLimitDialogBoxes(false);
}

TEST(ScrollableRows, ScrollingByRowsAndPages) {
    RegisterTemplates();
    vkt_test::DocumentEnvironment env;
    {
        const WorkArea area(600, 1080);
        Owner mixer(true, 10);
        ASSERT_EQ(mixer.layout.RowsShown, 6);
        mixer.section->OnHScroll(SB_PAGERIGHT, 0, nullptr);
        // Ten columns take 570 pixels and six show 342, which leaves 228 to scroll; one page
        // already reaches that end.
        EXPECT_EQ(mixer.section->VKTGetHorizontalPosition(), 228);
        Rect first;
        mixer.rows[0]->GetWindowRectInParent(&first);
        EXPECT_EQ(first.left, -228) << "the strips move, the owner does not";
        mixer.section->OnHScroll(SB_LINELEFT, 0, nullptr);
        // One line is one column: 228 - 57 = 171.
        EXPECT_EQ(mixer.section->VKTGetHorizontalPosition(), 171);
    }
    {
        const WorkArea area(1920, 1080);
        env.App().VKTSetLimitDialogBoxes(true);
        Owner volumes(false, 20);
        // The limit can be lifted at once, because the layout was fixed when the owner was created
        // and keeps its 4 rows.
        env.App().VKTSetLimitDialogBoxes(false);
        ASSERT_EQ(volumes.layout.RowsShown, 4);
        // A page is three rows of 24 pixels, one fewer than the four shown, so one row stays in
        // sight as a guide. The end is 20 x 24 - 4 x 24 = 384, where the sixth page stops short
        // and the seventh changes nothing.
        const int expected[] = {72, 144, 216, 288, 360, 384, 384};
        for (int position : expected) {
            volumes.section->OnVScroll(SB_PAGEDOWN, 0, nullptr);
            EXPECT_EQ(volumes.section->VKTGetVerticalPosition(), position);
        }
        EXPECT_EQ(volumes.section->GetScrollPos(SB_VERT), 384) << "the 20th row at the bottom";
    }
}

TEST(ScrollableRows, ExtraColumnsWidenTheRowsOnce) {
    RegisterTemplates();
    vkt_test::DocumentEnvironment env;
    const WorkArea area(1920, 1080);
    Owner owner(false, 3);
    // In the Windows API a child counts as visible only while its parents are, so the owner must
    // be shown before the captions are checked.
    owner.ShowWindow(SW_SHOW);
    const int width = owner.Width();
    Rect sectionAtStart;
    owner.section->GetWindowRectInParent(&sectionAtStart);
    struct Step {
        // Measured from the width at the start, not from the step before, so closing must return
        // to exactly 0.
        int widthChange;
        const char* button;
        bool captions;
    } steps[] = {{198, "Less <<", true}, {0, "More >>", false}, {198, "Less <<", true}};
    for (const Step& s : steps) {
        owner.More();
        EXPECT_EQ(owner.Width(), width + s.widthChange) << s.button;
        Rect section;
        owner.section->GetWindowRectInParent(&section);
        EXPECT_EQ(section.Width(), sectionAtStart.Width() + s.widthChange) << s.button;
        EXPECT_EQ(owner.GetDlgItem(kMore)->GetWindowText(), s.button);
        EXPECT_EQ(owner.GetDlgItem(1301)->IsWindowVisible(), s.captions);
        EXPECT_EQ(owner.GetDlgItem(1302)->IsWindowVisible(), s.captions);
    }
    for (const auto& r : owner.rows) {
        // Three toggles opened the columns twice, yet the rows were widened once: the second
        // opening reuses the stored width.
        EXPECT_EQ(r->widened, 1) << "measured and widened only the first time";
    }
    EXPECT_EQ(owner.extra.VKTGetExtraWidth(), 198);
}
