/*
 * Lays out the accidentals of one instant in passes: count per staff, allocate, add, place, then
 * read back. The group object routes each call to a per-staff object, which keeps the records and
 * a region of the area already taken. Placement works leftwards from x = 0, so the stored
 * positions are relative to the right edge, and reading back adds the widest column's width to
 * turn them into offsets from the left. The passes must run in that order, because the record
 * arrays are sized from the counts.
 */
#include "score/VKTAccidentalsGroupMark2.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/GdiTypes.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {
// A column that still collides after this many moves keeps its last place.
constexpr int kMaxMoves = 100;

// Whether the box from (left, top) to (right, bottom), ends excluded and either corner first as a
// region takes it, shares a pixel with `other`.
bool BoxesMeet(int left, int top, int right, int bottom, const plat::Rect& other) {
    VKT_ROUTINE_INFO_STATIC();
    // Sorting the corners first lets a glyph whose top and bottom come in either order be tested
    // alike. All comparisons are strict, so boxes that only touch don't meet (one ending at x =
    // -10 and one starting there), and an empty box meets nothing.
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    return l < r && t < b && l < other.right && other.left < r && t < other.bottom && other.top < b;
}
} // namespace

VKTAccidentalsGroupMark2_StaffInfo::VKTAccidentalsGroupMark2_StaffInfo() {
    VKT_ROUTINE_INFO();
}

VKTAccidentalsGroupMark2_StaffInfo::~VKTAccidentalsGroupMark2_StaffInfo() {
    VKT_ROUTINE_INFO();
}

void VKTAccidentalsGroupMark2_StaffInfo::CountAccidental() {
    VKT_ROUTINE_INFO();
    ++NAccidentals;
}

void VKTAccidentalsGroupMark2_StaffInfo::PrepareToAddAccidentals() {
    VKT_ROUTINE_INFO();
    // Sized exactly from the count, so each accidental must have been counted before this call. A
    // staff with none gets an empty array.
    pRecords = std::make_unique<Record[]>(static_cast<std::size_t>(NAccidentals));
    NAccidentalsAddedSoFar = 0;
}

void VKTAccidentalsGroupMark2_StaffInfo::AddAccidental(int charN, int halflineN) {
    VKT_ROUTINE_INFO();
    // Adding more accidentals than were counted fails here, before the write goes past the array.
    vktcheckarray(NAccidentals, NAccidentalsAddedSoFar);
    pRecords[static_cast<std::size_t>(NAccidentalsAddedSoFar++)] = {charN, halflineN, 0};
}

bool VKTAccidentalsGroupMark2_StaffInfo::ProcessAccidentals(int /*MaxWidthOfOneAccidental*/, int* width) {
    VKT_ROUTINE_INFO();
    *width = 0;
    if (NAccidentals == 0) {
        return false;
    }
    // An accidental counted but never added would leave a zeroed record to be placed as if it were
    // real.
    vktcheck(NAccidentalsAddedSoFar == NAccidentals);
    // Highest on the staff first: the smallest half-line.
    std::stable_sort(pRecords.get(), pRecords.get() + NAccidentals,
                     [](const Record& a, const Record& b) { return a.halflineN < b.halflineN; });
    // The region must exist before it can be combined with others; an empty rectangle gives it a
    // start with nothing taken.
    vktcheck(Occupied.CreateRectRgn(0, 0, 0, 0));
    right_x = 0;
    left_x = 0;
    for (int i = 0; i < NAccidentals; ++i) {
        Record& r = pRecords[static_cast<std::size_t>(i)];
        const VKTGlyphInfo* g = VKTFontInfo::VKTGetpVKTGlyphInfo(r.charN);
        // Two half-lines make one SCOREMETRICS_LD. Dividing once, after the sum, keeps rounding
        // errors from adding up down the staff.
        const int y = (r.halflineN * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
        const int top = y + g->top;
        const int bottom = y + g->bottom;
        // Each accidental starts flush with the right edge and leaves it only if something is in
        // the way, so accidentals far enough apart vertically share the same x.
        int right = right_x;
        int left = right - g->width;
        // Outside the occupied area's bounding box a box meets nothing placed: most boxes of a
        // stacked chord end there, without building the intersection.
        plat::Rect occupiedBox;
        const bool occupied = Occupied.GetRgnBox(&occupiedBox) != plat::NULLREGION;
        plat::Region box;
        for (int move = 0; move < kMaxMoves; ++move) {
            if (!occupied || !BoxesMeet(left, top, right, bottom, occupiedBox)) {
                break;
            }
            vktcheck(box.CreateRectRgn(left, top, right, bottom));
            plat::Region overlap;
            vktcheck(overlap.CreateRectRgn(0, 0, 0, 0));
            const int kind = overlap.CombineRgn(&box, &Occupied, plat::RGN_AND);
            vktcheck(kind != plat::RGN_ERROR);
            if (kind == plat::NULLREGION) {
                break;
            }
            plat::Rect bounds;
            vktcheck(overlap.GetRgnBox(&bounds) != plat::RGN_ERROR);
            // Moves by the width of the overlap, not of the glyph, so a new collision can follow
            // and the loop tests again. With a gap of 1 and -10 to 0 taken, a box from -8 to 0
            // overlaps by 8 and goes to -17 to -9; that still overlaps by 1, so it goes to -19 to
            // -11 and is clear.
            const int dx = bounds.right - bounds.left + VKT_symbol_gap;
            left -= dx;
            right -= dx;
        }
        // Built again because the loop can end with the region unmade, or still at the place
        // before the last move.
        vktcheck(box.CreateRectRgn(left, top, right, bottom));
        r.x = left;
        vktcheck(Occupied.CombineRgn(&Occupied, &box, plat::RGN_OR) != plat::RGN_ERROR);
        left_x = std::min(left_x, left);
    }
    *width = right_x - left_x;
    return true;
}

bool VKTAccidentalsGroupMark2_StaffInfo::ReadBackOneAccidental(int AccidentalN, int* pxOffset,
                                                               int* pAccidentalChar, int* phalflineN) const {
    VKT_ROUTINE_INFO();
    // Running past the last record is the normal end signal for the group's read-back loop.
    // Records come out in their sorted order, not the order they were added.
    if (AccidentalN >= NAccidentals) {
        return false;
    }
    const Record& r = pRecords[static_cast<std::size_t>(AccidentalN)];
    *pxOffset = r.x;
    *pAccidentalChar = r.charN;
    *phalflineN = r.halflineN;
    return true;
}

VKTAccidentalsGroupMark2::VKTAccidentalsGroupMark2(int NScoreViewStaves_)
    : NScoreViewStaves(NScoreViewStaves_) {
    VKT_ROUTINE_INFO();
    vktcheck(NScoreViewStaves >= 1);
}

VKTAccidentalsGroupMark2::~VKTAccidentalsGroupMark2() {
    VKT_ROUTINE_INFO();
}

void VKTAccidentalsGroupMark2::CountAccidental(int ScoreViewStaffN) {
    VKT_ROUTINE_INFO();
    // The staff array is made only when a first accidental turns up, so an instant without any
    // costs no allocation. FirstCall therefore also tells whether the array exists, which is what
    // GotSomeAccidentals reports.
    if (FirstCall) {
        pStaffInfos = std::make_unique<VKTAccidentalsGroupMark2_StaffInfo[]>(
            static_cast<std::size_t>(NScoreViewStaves));
        FirstCall = false;
    }
    vktcheckarray(NScoreViewStaves, ScoreViewStaffN);
    pStaffInfos[static_cast<std::size_t>(ScoreViewStaffN)].CountAccidental();
}

bool VKTAccidentalsGroupMark2::GotSomeAccidentals() const {
    VKT_ROUTINE_INFO();
    return !FirstCall;
}

void VKTAccidentalsGroupMark2::PrepareToAddAccidentals() {
    VKT_ROUTINE_INFO();
    // Without a single counted accidental there is no staff array to work on; callers ask
    // GotSomeAccidentals first.
    vktcheck(!FirstCall);
    for (int s = 0; s < NScoreViewStaves; ++s) {
        pStaffInfos[static_cast<std::size_t>(s)].PrepareToAddAccidentals();
    }
}

void VKTAccidentalsGroupMark2::AddAccidental(int charN, int halflineN, int ScoreViewStaffN) {
    VKT_ROUTINE_INFO();
    vktcheckarray(NScoreViewStaves, ScoreViewStaffN);
    pStaffInfos[static_cast<std::size_t>(ScoreViewStaffN)].AddAccidental(charN, halflineN);
}

void VKTAccidentalsGroupMark2::ProcessAccidentals() {
    VKT_ROUTINE_INFO();
    // The widest column sets the group's width. Staffs without accidentals report 0 and so don't
    // affect it.
    MaxWidth = 0;
    for (int s = 0; s < NScoreViewStaves; ++s) {
        int width = 0;
        pStaffInfos[static_cast<std::size_t>(s)].ProcessAccidentals(0, &width);
        MaxWidth = std::max(MaxWidth, width);
    }
}

void VKTAccidentalsGroupMark2::PrepareToReadBackAccidentals() {
    VKT_ROUTINE_INFO();
    // Puts the cursor back to the first record of the first staff, so the results can be read more
    // than once.
    ReadStaffN = 0;
    ReadRecordN = 0;
}

bool VKTAccidentalsGroupMark2::ReadBackOneAccidental(int* pxOffset, int* pAccidentalChar, int* phalflineN,
                                                     int* pScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    while (ReadStaffN < NScoreViewStaves) {
        int x = 0;
        // A staff's x is zero or less, so adding MaxWidth counts from the group's left edge: with
        // columns 20 and 12 wide, a lone 12-wide accidental has x = -12 and is reported at 8.
        if (pStaffInfos[static_cast<std::size_t>(ReadStaffN)].ReadBackOneAccidental(
                ReadRecordN, &x, pAccidentalChar, phalflineN)) {
            ++ReadRecordN;
            *pxOffset = MaxWidth + x;
            *pScoreViewTrackN = ReadStaffN;
            return true;
        }
        // This staff is used up or had none; the loop goes on to the next, so empty staffs are
        // skipped within one call.
        ++ReadStaffN;
        ReadRecordN = 0;
    }
    return false;
}
