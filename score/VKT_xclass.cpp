/*
 * Advances one running x across a line by symbol widths and gaps, while groups rewind it so that
 * symbols can share a column. In the measuring pass variable gaps only add to a size total, and a
 * completed bar snapshots that total together with x. The switch to painting turns the snapshot
 * into spare pixels and a divisor, from which the second pass stretches the same gaps. Both passes
 * must therefore issue the same gaps in the same order. Margins and client width have to be set
 * after zap, which zeroes them, and before measuring starts, which copies the left margin into x.
 */
#include "score/VKT_xclass.h"

#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Arithmetic.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

namespace {

// The gap diagnostics' colour.
constexpr plat::COLORREF kGapColour = plat::RGB(192, 192, 192);

} // namespace

VKT_xclass::VKT_xclass() {
    VKT_ROUTINE_INFO();
}

VKT_xclass::~VKT_xclass() {
    VKT_ROUTINE_INFO();
}

void VKT_xclass::VKTSetpVKTscorepnt(VKTscorepnt* pVKTscorepnt_) {
    VKT_ROUTINE_INFO();
    pVKTscorepnt = pVKTscorepnt_;
}

void VKT_xclass::RequireState(State a, State b) const {
    VKT_ROUTINE_INFO();
    if (state != a && state != b) {
        vktfatalerror("VKT_xclass");
    }
}

// Resets what belongs to one line and keeps the state, margins and width. Several positions start
// from left_margin, so it has to hold its final value by now.
void VKT_xclass::ClearLine() {
    VKT_ROUTINE_INFO();
    x = left_margin;
    Ncomplete_bars = 0;
    Nbars_on_line = 0;
    all_tracks_used_up = false;
    group_is_open = false;
    group_start_x = 0;
    group_greatest_x = 0;
    saved_groups.clear();
    size_to_share = 0;
    size_total = 0;
    size_total_at_last_complete_bar = 0;
    x_at_last_complete_bar = left_margin;
    spare_pixels = 0;
    pixels_given = 0;
    right_x_for_complete_bars = left_margin;
    fixed_gap_row = 0;
    variable_gap_row = 0;
}

void VKT_xclass::zap() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_IDLE, VKT_XCLASS_IDLE);
    state = VKT_XCLASS_ZAPPED;
    client_area_width = 0;
    left_margin = 0;
    right_margin = 0;
    ClearLine();
    x = 0;
}

void VKT_xclass::finish() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_MEASURING, VKT_XCLASS_PAINTING);
    state = VKT_XCLASS_IDLE;
    saved_groups.clear();
}

void VKT_xclass::set_client_area_width(int Npixels) {
    VKT_ROUTINE_INFO();
    client_area_width = Npixels;
}

int VKT_xclass::get_client_area_width() const {
    VKT_ROUTINE_INFO();
    return client_area_width;
}

void VKT_xclass::set_left_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    left_margin = Npixels;
}

void VKT_xclass::set_right_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    right_margin = Npixels;
}

int VKT_xclass::get_left_margin_x() const {
    VKT_ROUTINE_INFO();
    return left_margin;
}

// The last column inside the margin: width 800 and right margin 20 give 779, one less than the
// limit of 780 used by cmp_right_margin.
int VKT_xclass::get_right_margin_x() const {
    VKT_ROUTINE_INFO();
    return client_area_width - right_margin - 1;
}

// Accepts zapped for the first line and painting for later ones, so a measured line has to go
// through the painting state before the next is measured.
void VKT_xclass::init_for_measuring() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_ZAPPED, VKT_XCLASS_PAINTING);
    state = VKT_XCLASS_MEASURING;
    ClearLine();
}

void VKT_xclass::init_for_painting(bool ShowVariableGaps) {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_MEASURING, VKT_XCLASS_MEASURING);
    state = VKT_XCLASS_PAINTING;
    // The painting pass repeats the measuring pass's gaps, so the sizes up to the last complete bar
    // are known now; the last of them brings that bar's end to client width - right margin.
    if (ShowVariableGaps && !all_tracks_used_up) {
        // With width 800, right margin 20 and the last complete bar ending at 700, 80 pixels are
        // spare. If no bar was completed, the snapshot size is still 0 and nothing is stretched.
        spare_pixels = client_area_width - right_margin - x_at_last_complete_bar;
        size_to_share = size_total_at_last_complete_bar;
    } else {
        spare_pixels = 0;
        size_to_share = 0;
    }
    size_total = 0;
    pixels_given = 0;
    x = left_margin;
    // The measured count has to be moved before it is zeroed, because bar_completed counts the
    // bars again while painting.
    Nbars_on_line = Ncomplete_bars;
    Ncomplete_bars = 0;
    group_is_open = false;
    saved_groups.clear();
    fixed_gap_row = 0;
    variable_gap_row = 0;
}

int VKT_xclass::get_x_to_paint_symbol_at() const {
    VKT_ROUTINE_INFO();
    return x;
}

void VKT_xclass::painted_symbol_width(int width) {
    VKT_ROUTINE_INFO();
    x += width;
}

void VKT_xclass::offset_symbols_in_group(int Npixels) {
    VKT_ROUTINE_INFO();
    x += Npixels;
}

// An enclosing group's extent is pushed so that stop_group can restore it. The greatest x starts
// at the current x, so an empty group takes no width.
void VKT_xclass::start_group() {
    VKT_ROUTINE_INFO();
    if (group_is_open) {
        saved_groups.push_back(VKTSavedGroup{group_start_x, group_greatest_x});
    }
    group_is_open = true;
    group_start_x = x;
    group_greatest_x = x;
}

// The reach of the symbol just laid out is noted before x is rewound. From a start of 100, symbols
// 12 and 8 wide leave the greatest x at 112, where stop_group will put x.
void VKT_xclass::move_to_group_start() {
    VKT_ROUTINE_INFO();
    vktcheck(group_is_open);
    if (x > group_greatest_x) {
        group_greatest_x = x;
    }
    x = group_start_x;
}

// The outer group's greatest x needs no update here: x stays at the inner group's right edge, and
// the outer group's next move or stop picks it up from there.
void VKT_xclass::stop_group() {
    VKT_ROUTINE_INFO();
    vktcheck(group_is_open);
    if (x > group_greatest_x) {
        group_greatest_x = x;
    }
    x = group_greatest_x;
    if (saved_groups.empty()) {
        group_is_open = false;
        return;
    }
    group_start_x = saved_groups.back().start_x;
    group_greatest_x = saved_groups.back().greatest_x;
    saved_groups.pop_back();
}

void VKT_xclass::fixed_gap(int Npixels) {
    VKT_ROUTINE_INFO();
    if (pVKTscorepnt != nullptr && pVKTscorepnt->painting && pVKTscorepnt->ShowGaps) {
        // Fixed gaps fill the band one SCOREMETRICS_LD high directly above the one used for
        // variable gaps. Alternating between its two rows keeps neighbouring blocks
        // distinguishable.
        const int y = (40 * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2 - SCOREMETRICS_LD +
                      fixed_gap_row * (SCOREMETRICS_LD / 2);
        diag_block(x, y, Npixels, SCOREMETRICS_LD / 2, kGapColour);
        fixed_gap_row = 1 - fixed_gap_row;
    }
    x += Npixels;
}

// While measuring, size_to_share is 0, so x is not moved and the natural width is what gets
// measured. With 10 spare pixels and three gaps of size 1, the last running total is 3 * 10 / 3 =
// 10 exactly, whatever rounding the earlier gaps had.
void VKT_xclass::variable_gap(int size) {
    VKT_ROUTINE_INFO();
    size_total += size;
    if (size_to_share == 0) {
        return;
    }
    vktcheck(state == VKT_XCLASS_PAINTING && pVKTscorepnt != nullptr && pVKTscorepnt->painting);
    // Each gap takes what brings the total given out to its share of the sizes so far, so the
    // rounding never accumulates.
    const int given = plat::MulDiv(size_total, spare_pixels, size_to_share);
    const int stretch = given - pixels_given;
    if (pVKTscorepnt->ShowGaps) {
        const int y = (40 * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2 + variable_gap_row * (SCOREMETRICS_LD / 2);
        diag_block(x, y, stretch, SCOREMETRICS_LD / 2, kGapColour);
        variable_gap_row = 1 - variable_gap_row;
    }
    x += stretch;
    pixels_given = given;
}

COMPARATIVE VKT_xclass::cmp_right_margin() const {
    VKT_ROUTINE_INFO();
    const int limit = client_area_width - right_margin;
    if (x < limit) {
        return COMPARATIVE_LESS;
    }
    return x == limit ? COMPARATIVE_EQUAL : COMPARATIVE_GREATER;
}

// Overwrites the snapshot for a bar that fits. A later bar that overflows must not reach this
// call, so the values keep describing the last bar that did fit.
void VKT_xclass::bar_completed() {
    VKT_ROUTINE_INFO();
    ++Ncomplete_bars;
    size_total_at_last_complete_bar = size_total;
    x_at_last_complete_bar = x;
    right_x_for_complete_bars = x;
}

int VKT_xclass::Get_right_x_for_complete_bars() const {
    VKT_ROUTINE_INFO();
    return right_x_for_complete_bars;
}

int VKT_xclass::Get_Ncomplete_bars() const {
    VKT_ROUTINE_INFO();
    return Ncomplete_bars;
}

int VKT_xclass::get_Nbars_on_line() const {
    VKT_ROUTINE_INFO();
    return Nbars_on_line;
}

// Has to be called before init_for_painting, which reads the flag to decide on stretching; the
// next init_for_measuring clears it.
void VKT_xclass::all_tracks_are_all_used_up() {
    VKT_ROUTINE_INFO();
    all_tracks_used_up = true;
}

void VKT_xclass::init_for_TrackProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_ZAPPED, VKT_XCLASS_ZAPPED);
    state = VKT_XCLASS_SCROLLING;
}

// Only x changes. The size to share is still 0 from zap, so variable gaps add no width in this
// state.
void VKT_xclass::SetXForBarInScrollingScoreView(int X) {
    VKT_ROUTINE_INFO();
    RequireState(VKT_XCLASS_SCROLLING, VKT_XCLASS_SCROLLING);
    x = X;
}

void VKT_xclass::diag_block(int x_, int y, int w, int h, plat::COLORREF colorref) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTscorepnt != nullptr);
    const int dy = pVKTscorepnt->vVKT_yclass.get_y_adjustment(0);
    plat::DC* pDC = pVKTscorepnt->pDC;
    // Without a DC there is nothing to select a pen or brush into, but the rectangle is still
    // passed to the painter.
    if (pDC == nullptr) {
        pVKTscorepnt->Base_VKTRectangle(x_, y + dy, x_ + w, y + h + dy);
        return;
    }
    plat::Pen pen(plat::PS_SOLID, 1, colorref);
    plat::Brush brush(colorref);
    // Built after the pen and brush, so the DC lets go of them before they are destroyed.
    const VKT_CSaveDC saved(pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    pVKTscorepnt->Base_VKTRectangle(x_, y + dy, x_ + w, y + h + dy);
}
