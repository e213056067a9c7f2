/*
 * Collects how far the ink of each staff reaches, then turns those extents into offsets that stack
 * the staves under one another. Reported boxes widen the running extents, bar_completed copies
 * these into the committed ones, and init_for_painting computes the offsets from the committed
 * ones alone. A bar that is measured but not completed thus leaves the layout of the line
 * unchanged. For a page the order is zap, margins, first_line, then measuring, painting and
 * move_to_next_line for the lines that follow.
 */
#include "score/VKT_yclass.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

#include <climits>

VKT_yclass::VKT_yclass() {
    VKT_ROUTINE_INFO();
}

VKT_yclass::~VKT_yclass() {
    VKT_ROUTINE_INFO();
}

void VKT_yclass::RequireState(State required) const {
    VKT_ROUTINE_INFO();
    if (state != required) {
        vktfatalerror("VKT_yclass");
    }
}

VKT_yclass::VKTStaffExtents& VKT_yclass::Staff(int StaffN) {
    VKT_ROUTINE_INFO();
    vktcheck(StaffN >= 0 && StaffN < VKTNStaves);
    return staves[static_cast<std::size_t>(StaffN)];
}

const VKT_yclass::VKTStaffExtents& VKT_yclass::Staff(int StaffN) const {
    VKT_ROUTINE_INFO();
    vktcheck(StaffN >= 0 && StaffN < VKTNStaves);
    return staves[static_cast<std::size_t>(StaffN)];
}

// Works only from idle, so a used object needs finish first. Margins and client height are zeroed
// and must be set afterwards.
void VKT_yclass::zap(VKTscorepnt* pVKTscorepnt_, int NStaves) {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_IDLE);
    vktcheck(pVKTscorepnt_ != nullptr);
    vktcheck(NStaves >= 1);
    state = VKT_YCLASS_ZAPPED;
    client_area_height = 0;
    top_margin = 0;
    bottom_margin = 0;
    top_y = 0;
    bottom_y = 0;
    line_height = 0;
    diag_nesting = 0;
    pVKTscorepnt = pVKTscorepnt_;
    VKTNStaves = NStaves;
    staves = std::vector<VKTStaffExtents>(static_cast<std::size_t>(NStaves));
}

// Has no state check, so it can be called at any stage. With the staff count at 0, a later staff
// lookup fails its range check.
void VKT_yclass::finish() {
    VKT_ROUTINE_INFO();
    staves.clear();
    VKTNStaves = 0;
    state = VKT_YCLASS_IDLE;
}

void VKT_yclass::set_client_area_height(int Npixels) {
    VKT_ROUTINE_INFO();
    client_area_height = Npixels;
}

int VKT_yclass::get_client_area_height() const {
    VKT_ROUTINE_INFO();
    return client_area_height;
}

void VKT_yclass::set_top_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    top_margin = Npixels;
}

void VKT_yclass::adjust_top_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    top_margin += Npixels;
}

void VKT_yclass::set_bottom_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    bottom_margin = Npixels;
}

void VKT_yclass::adjust_bottom_margin(int Npixels) {
    VKT_ROUTINE_INFO();
    bottom_margin += Npixels;
}

int VKT_yclass::get_top_margin_y() const {
    VKT_ROUTINE_INFO();
    return top_margin;
}

int VKT_yclass::get_bottom_margin_y() const {
    VKT_ROUTINE_INFO();
    return client_area_height - bottom_margin - 1;
}

// Copies the top margin as it is now; adjusting the margin later does not move a line already
// started.
void VKT_yclass::first_line() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_ZAPPED);
    state = VKT_YCLASS_LINE_STARTED;
    top_y = top_margin;
    bottom_y = top_margin;
    line_height = 0;
}

// Needs the painting state because init_for_painting is what moves bottom_y down to the line's
// real end.
void VKT_yclass::move_to_next_line() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_PAINTING);
    state = VKT_YCLASS_LINE_STARTED;
    top_y = bottom_y + VKT_gap_between_lines;
    bottom_y = top_y;
    line_height = 0;
}

int VKT_yclass::get_top_y_for_current_line() const {
    VKT_ROUTINE_INFO();
    return top_y;
}

// Equals the top of the line until init_for_painting has stacked the staves.
int VKT_yclass::get_bottom_y_for_current_line() const {
    VKT_ROUTINE_INFO();
    return bottom_y;
}

// The extreme start values let the first ink box replace both bounds, and let bar_completed detect
// a staff without ink.
void VKT_yclass::init_for_measuring() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_LINE_STARTED);
    state = VKT_YCLASS_MEASURING;
    line_height = 0;
    for (VKTStaffExtents& staff : staves) {
        staff.top_y_so_far = INT_MAX;
        staff.bottom_y_so_far = INT_MIN;
        staff.top_y = 0;
        staff.bottom_y = 0;
        staff.height = 0;
        staff.y_adjustment = 0;
    }
}

void VKT_yclass::init_for_painting() {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_MEASURING);
    state = VKT_YCLASS_PAINTING;
    // Each staff's highest ink lands on y; the next staff starts a stave gap below its lowest.
    int y = top_y;
    for (VKTStaffExtents& staff : staves) {
        // With y at 100 and ink from -10 to 50, the adjustment is 110, which puts the top ink on
        // 100. The next staff's ink then starts at 160 plus the stave gap.
        staff.y_adjustment = y - staff.top_y;
        y += VKT_stave_gap + staff.height;
    }
    bottom_y = y - VKT_stave_gap;
}

// The running extents are not reset between bars, so the commit covers the whole line so far.
void VKT_yclass::bar_completed() {
    VKT_ROUTINE_INFO();
    int height = 0;
    for (VKTStaffExtents& staff : staves) {
        vktcheck(staff.top_y_so_far != INT_MAX && staff.bottom_y_so_far != INT_MIN);
        staff.top_y = staff.top_y_so_far;
        staff.bottom_y = staff.bottom_y_so_far;
        staff.height = staff.bottom_y - staff.top_y;
        height += staff.height + VKT_stave_gap;
    }
    // The loop adds a gap after the last staff too; zap guarantees at least one staff, so one gap
    // can be taken off.
    line_height = height - VKT_stave_gap;
}

int VKT_yclass::get_y_adjustment(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTscorepnt != nullptr);
    return Staff(pVKTscorepnt->Base_VKTScoreViewTrackN2StaffN(ScoreViewTrackN)).y_adjustment;
}

// Uses the committed height, so it is meaningful after bar_completed. Reaching the limit counts as
// a hit: top 500 and height 80 hit a limit of 580.
bool VKT_yclass::hit_bottom_margin() const {
    VKT_ROUTINE_INFO();
    return top_y + line_height >= client_area_height - bottom_margin;
}

// Converts a row count into an inclusive range: top 10 and height 5 cover rows 10 to 14.
void VKT_yclass::op(int top_y_, int height, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    opregion(top_y_, top_y_ + height - 1, ScoreViewTrackN);
}

void VKT_yclass::opregion(int top_y_, int bottom_y_, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    if (diag_nesting != 0) {
        return;
    }
    vktcheck(pVKTscorepnt != nullptr);
    VKTStaffExtents& staff = Staff(pVKTscorepnt->Base_VKTScoreViewTrackN2StaffN(ScoreViewTrackN));
    if (top_y_ < staff.top_y_so_far) {
        staff.top_y_so_far = top_y_;
    }
    if (bottom_y_ > staff.bottom_y_so_far) {
        staff.bottom_y_so_far = bottom_y_;
    }
}

// A counter rather than a flag, so that leaving an inner diagnostic section does not resume
// measuring inside the outer one.
void VKT_yclass::diag_op(bool diag) {
    VKT_ROUTINE_INFO();
    if (diag) {
        ++diag_nesting;
        return;
    }
    if (diag_nesting == 0) {
        vktfatalerror("VKT_yclass");
    }
    --diag_nesting;
}

// The array must hold one value per staff. Extents and line height stay 0, since no ink is
// measured on this path.
void VKT_yclass::Skipinit_for_measuring_Doinit_for_painting(const int* pYAdjustments) {
    VKT_ROUTINE_INFO();
    RequireState(VKT_YCLASS_ZAPPED);
    vktcheck(pYAdjustments != nullptr);
    state = VKT_YCLASS_FIXED;
    for (int s = 0; s < VKTNStaves; ++s) {
        Staff(s).y_adjustment = pYAdjustments[s];
    }
}

// Has no state check, so a staff can be moved again after the fixed state is entered.
void VKT_yclass::Sety_adjustmentForScrollingScoreView(int StaffN, int y_adjustment) {
    VKT_ROUTINE_INFO();
    Staff(StaffN).y_adjustment = y_adjustment;
}

int VKT_yclass::VKTGetStaffHeight(int StaffN) const {
    VKT_ROUTINE_INFO();
    return Staff(StaffN).height;
}

int VKT_yclass::VKTGetStaffTopY(int StaffN) const {
    VKT_ROUTINE_INFO();
    return Staff(StaffN).top_y;
}
