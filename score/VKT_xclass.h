// Horizontal layout of one line of bars: margins, the current x, nested groups of symbols that
// share a column, fixed gaps, the stretchable "variable gaps" that justify a line, complete bars and
// the line break. A line is laid out twice: measured with natural widths, then painted with the
// spare width shared out over the variable gaps in proportion to their sizes. The scrolling score
// view skips the measuring and sets x per bar.
//
// States: idle -> zapped -> measuring <-> painting -> idle, and zapped -> scrolling (which only
// sets x). A call that the state does not allow ends the program (vktfatalerror "VKT_xclass").
// GUI thread only; each painter owns one.
#pragma once

#include "platform/drawing/GdiTypes.h"

#include <vector>

class VKTscorepnt;

// How x stands against the right margin.
enum COMPARATIVE {
    COMPARATIVE_LESS = 0,
    COMPARATIVE_EQUAL = 1,
    COMPARATIVE_GREATER = 2,
};

class VKT_xclass {
public:
    enum State {
        VKT_XCLASS_IDLE = 0,
        VKT_XCLASS_ZAPPED = 1,
        VKT_XCLASS_MEASURING = 2,
        VKT_XCLASS_PAINTING = 3,
        VKT_XCLASS_SCROLLING = 4,
    };

    VKT_xclass();
    ~VKT_xclass();
    VKT_xclass(const VKT_xclass&) = delete;
    VKT_xclass& operator=(const VKT_xclass&) = delete;

    // The painter whose painting flag and "Show gaps" option this layout reads.
    void VKTSetpVKTscorepnt(VKTscorepnt* pVKTscorepnt);
    State VKTGetState() const { return state; }

    // idle -> zapped; clears everything but the painter.
    void zap();
    // measuring or painting -> idle.
    void finish();

    void set_client_area_width(int Npixels);
    int get_client_area_width() const;
    void set_left_margin(int Npixels);
    void set_right_margin(int Npixels);
    int get_left_margin_x() const;
    // client width - right margin - 1; a line may fill x up to client width - right margin.
    int get_right_margin_x() const;

    // zapped or painting -> measuring: a new line, x at the left margin.
    void init_for_measuring();
    // measuring -> painting: the same line again, stretched to the right margin when
    // ShowVariableGaps is true and the piece does not end on the line.
    void init_for_painting(bool ShowVariableGaps);

    int get_x_to_paint_symbol_at() const;
    void painted_symbol_width(int width);
    void offset_symbols_in_group(int Npixels);

    // Symbols that share a column: the next one starts at the group's start x again, and the
    // column is as wide as its widest symbol. Groups nest.
    void start_group();
    void move_to_group_start();
    void stop_group();

    void fixed_gap(int Npixels);
    // A gap that stretches, in the painting pass of a justified line, by its share of the spare
    // pixels in proportion to size.
    void variable_gap(int size);

    // x against client width - right margin.
    COMPARATIVE cmp_right_margin() const;
    // A bar that fits has been laid out.
    void bar_completed();
    int Get_right_x_for_complete_bars() const;
    int Get_Ncomplete_bars() const;
    // The complete bars of the measuring pass, for the painting pass.
    int get_Nbars_on_line() const;
    // The piece ends on this line, which is therefore not stretched.
    void all_tracks_are_all_used_up();

    // zapped -> scrolling; then each bar is laid out at the x it is given.
    void init_for_TrackProcessingForScrollingScoreView();
    void SetXForBarInScrollingScoreView(int X);

    // A filled diagnostic rectangle with a 1-pixel pen and a brush of the colour, y shifted onto
    // the staff of score-view track 0.
    void diag_block(int x, int y, int w, int h, plat::COLORREF colorref);

private:
    struct VKTSavedGroup {
        int start_x;
        int greatest_x;
    };

    // Ends the program unless the state is one of the two given (pass the same twice for one).
    void RequireState(State a, State b) const;
    void ClearLine();

    VKTscorepnt* pVKTscorepnt = nullptr;
    State state = VKT_XCLASS_IDLE;
    int client_area_width = 0;
    int left_margin = 0;
    int right_margin = 0;
    int x = 0;
    int Ncomplete_bars = 0;
    int Nbars_on_line = 0;
    bool all_tracks_used_up = false;
    bool group_is_open = false;
    int group_start_x = 0;
    int group_greatest_x = 0;
    std::vector<VKTSavedGroup> saved_groups;
    // Variable gaps: the size to share (the size total at the last complete bar of the measuring
    // pass; 0 when the line is not stretched), the running size total of this pass and its value at
    // the last complete bar, the x there, the spare pixels and the pixels given out so far.
    int size_to_share = 0;
    int size_total = 0;
    int size_total_at_last_complete_bar = 0;
    int x_at_last_complete_bar = 0;
    int spare_pixels = 0;
    int pixels_given = 0;
    int right_x_for_complete_bars = 0;
    // Alternate the rows of the gap diagnostics.
    int fixed_gap_row = 0;
    int variable_gap_row = 0;
};
