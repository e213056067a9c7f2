// The note values the score can draw: a mark's length, a fraction of a whole note in lowest terms,
// looked up as a value and its dots. The painter draws by it; the conversion reads it so that it
// never makes a piece that the painter could show only as the unknown-value sign.
#pragma once

#include <span>

// The note values a mark's length is drawn as.
enum mark_length {
    mark_length_unknown = 0,
    mark_length_breve = 1,
    mark_length_whole = 2,
    mark_length_half = 3,
    mark_length_quarter = 4,
    mark_length_eighth = 5,
    mark_length_sixteenth = 6,
    mark_length_thirty_second = 7,
    mark_length_sixty_fourth = 8,
    mark_length_hundred_twenty_eighth = 9,
};

struct VKTNoteValue {
    mark_length value;
    int Ndots;
};

// A length n/d of a whole note (in lowest terms) and what it is drawn as.
struct VKTNoteValueRow {
    int n;
    int d;
    mark_length value;
    int Ndots;
};

// Every length the score draws as a value, grouped by value from the breve down.
std::span<const VKTNoteValueRow> VKTNoteValueRows();

// The value of the length n/d, found by the key 17 n + d alone: a length with the key of a row's
// length is drawn as that row (2/7 as 1/24, a sixteenth). A key of no row is mark_length_unknown
// with no dots. Triplet lengths (denominator 3 times a power of two) are the next longer plain value.
VKTNoteValue VKTNoteValueOfLength(int n, int d);
