// Vertical layout of the lines of a page: margins, the current line, how far each staff's ink
// reaches up and down (measured relative to the staff's own origin), the y adjustment that places
// each staff, the line's height and the page bottom. The measuring pass widens each staff's extent
// with the ink boxes it reports; the painting pass stacks the staves one stave gap apart, each as
// close as its ink allows. The scrolling score view skips the measuring and fixes every staff's y.
//
// States: idle -> zapped -> line started -> measuring -> painting -> line started ..., and
// zapped -> fixed; finish returns to idle from any state. A call that the state does not allow, and
// leaving diagnostic drawing without entering it, end the program (vktfatalerror "VKT_yclass").
// GUI thread only; each painter owns one.
#pragma once

#include "foundation/VKT_Diagnostic.h"

#include <vector>

class VKTscorepnt;

class VKT_yclass {
public:
    enum State {
        VKT_YCLASS_IDLE = 0,
        VKT_YCLASS_ZAPPED = 1,
        VKT_YCLASS_LINE_STARTED = 2,
        VKT_YCLASS_MEASURING = 3,
        VKT_YCLASS_PAINTING = 4,
        VKT_YCLASS_FIXED = 5,
    };

    VKT_yclass();
    ~VKT_yclass();
    VKT_yclass(const VKT_yclass&) = delete;
    VKT_yclass& operator=(const VKT_yclass&) = delete;

    State VKTGetState() const { return state; }

    // idle -> zapped: NStaves (>= 1) staves whose tracks the painter maps to them.
    void zap(VKTscorepnt* pVKTscorepnt, int NStaves);
    // -> idle from any state; the staves are freed.
    void finish();

    void set_client_area_height(int Npixels);
    int get_client_area_height() const;
    void set_top_margin(int Npixels);
    void adjust_top_margin(int Npixels);
    void set_bottom_margin(int Npixels);
    void adjust_bottom_margin(int Npixels);
    int get_top_margin_y() const;
    // client height - bottom margin - 1.
    int get_bottom_margin_y() const;

    // zapped -> line started: the first line's top is the top margin.
    void first_line();
    // painting -> line started: the next line starts VKT_gap_between_lines below this one.
    void move_to_next_line();
    int get_top_y_for_current_line() const;
    int get_bottom_y_for_current_line() const;

    // line started -> measuring: no staff has ink yet.
    void init_for_measuring();
    // measuring -> painting: the staves are stacked from the line's top.
    void init_for_painting();
    // Commits every staff's extent (each must have seen ink) and the line's height.
    void bar_completed();

    // The y adjustment of the staff that shows the track (it must have been set).
    int get_y_adjustment(int ScoreViewTrackN);
    // The line measured so far reaches client height - bottom margin.
    bool hit_bottom_margin() const;

    // Ink of the track's staff from top_y for height rows, or from top_y to bottom_y inclusive;
    // ignored while diagnostic drawing is under way.
    void op(int top_y, int height, int ScoreViewTrackN);
    void opregion(int top_y, int bottom_y, int ScoreViewTrackN);
    // Enters (true) or leaves (false) diagnostic drawing, whose ink is not measured; nests.
    void diag_op(bool diag);

    // zapped -> fixed: each staff's y adjustment from the array (one per staff).
    void Skipinit_for_measuring_Doinit_for_painting(const int* pYAdjustments);
    void Sety_adjustmentForScrollingScoreView(int StaffN, int y_adjustment);

    // The committed extent and placement of one staff, for inspection.
    int VKTGetStaffHeight(int StaffN) const;
    int VKTGetStaffTopY(int StaffN) const;
    int VKTGetLineHeight() const { return line_height; }

private:
    struct VKTStaffExtents {
        int top_y_so_far = 0;
        int bottom_y_so_far = 0;
        int top_y = 0;
        int bottom_y = 0;
        int height = 0;
        VKT_Diagnostic_int y_adjustment;
    };

    void RequireState(State required) const;
    VKTStaffExtents& Staff(int StaffN);
    const VKTStaffExtents& Staff(int StaffN) const;

    State state = VKT_YCLASS_IDLE;
    int client_area_height = 0;
    int top_margin = 0;
    int bottom_margin = 0;
    int top_y = 0;
    int bottom_y = 0;
    int line_height = 0;
    int diag_nesting = 0;
    int VKTNStaves = 0;
    std::vector<VKTStaffExtents> staves;
    VKTscorepnt* pVKTscorepnt = nullptr;
};
