// The note-value table: each row a length with the value and dots it is drawn as.
#include "score/VKTNoteValues.h"

#include "foundation/VKTRoutineInfo.h"

namespace {

// A dotted row's length is its plain value times 3/2, 7/4 or 15/8 for one, two or three dots, so a
// quarter gives 3/8, 7/16 and 15/32. The rows' keys 17 n + d all differ, so their order does not
// affect the lookup; a new row repeating a key would be hidden behind the earlier one.
constexpr VKTNoteValueRow kNoteValues[] = {
    {2, 1, mark_length_breve, 0},
    {4, 3, mark_length_breve, 0},
    {3, 1, mark_length_breve, 1},
    {7, 2, mark_length_breve, 2},
    {15, 4, mark_length_breve, 3},
    {1, 1, mark_length_whole, 0},
    {2, 3, mark_length_whole, 0},
    {3, 2, mark_length_whole, 1},
    {7, 4, mark_length_whole, 2},
    {15, 8, mark_length_whole, 3},
    {1, 2, mark_length_half, 0},
    {1, 3, mark_length_half, 0},
    {3, 4, mark_length_half, 1},
    {7, 8, mark_length_half, 2},
    {15, 16, mark_length_half, 3},
    {1, 4, mark_length_quarter, 0},
    {1, 6, mark_length_quarter, 0},
    {3, 8, mark_length_quarter, 1},
    {7, 16, mark_length_quarter, 2},
    {15, 32, mark_length_quarter, 3},
    {1, 8, mark_length_eighth, 0},
    {1, 12, mark_length_eighth, 0},
    {3, 16, mark_length_eighth, 1},
    {7, 32, mark_length_eighth, 2},
    {15, 64, mark_length_eighth, 3},
    {1, 16, mark_length_sixteenth, 0},
    {1, 24, mark_length_sixteenth, 0},
    {3, 32, mark_length_sixteenth, 1},
    {7, 64, mark_length_sixteenth, 2},
    {15, 128, mark_length_sixteenth, 3},
    {1, 32, mark_length_thirty_second, 0},
    {1, 48, mark_length_thirty_second, 0},
    {3, 64, mark_length_thirty_second, 1},
    {7, 128, mark_length_thirty_second, 2},
    {1, 64, mark_length_sixty_fourth, 0},
    {1, 96, mark_length_sixty_fourth, 0},
    {3, 128, mark_length_sixty_fourth, 1},
    {1, 128, mark_length_hundred_twenty_eighth, 0},
    {1, 192, mark_length_hundred_twenty_eighth, 0},
};

} // namespace

// The span views the constant table, which lasts as long as the program, so callers may keep it.
std::span<const VKTNoteValueRow> VKTNoteValueRows() {
    VKT_ROUTINE_INFO_STATIC();
    return kNoteValues;
}

VKTNoteValue VKTNoteValueOfLength(int n, int d) {
    VKT_ROUTINE_INFO_STATIC();
    // Worked out in long long because 17 n can exceed an int. The fraction is not reduced here:
    // 1/4 has key 21, but 2/8 has 42 and matches no row.
    const long long key = 17LL * n + d;
    for (const VKTNoteValueRow& row : kNoteValues) {
        if (17LL * row.n + row.d == key) {
            return VKTNoteValue{row.value, row.Ndots};
        }
    }
    // 5/8, for example, has key 93 and ends here.
    return VKTNoteValue{mark_length_unknown, 0};
}
