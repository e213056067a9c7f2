// The kind of staff a track is drawn on; the score's descriptor table has one row for each of
// 0..5. VKTStaffType_FromNotes is only a verdict of the name reading and never stays in a record.
#pragma once

enum VKTStaffType : int {
    VKTStaffType_GrandStaff = 0, // treble over bass
    VKTStaffType_Treble = 1,
    VKTStaffType_CClef = 2, // middle line = middle C
    VKTStaffType_TrebleOctaveDown = 3,
    VKTStaffType_Bass = 4,
    VKTStaffType_BassOctaveDown = 5,
    VKTStaffType_FromNotes = 6, // decide from the range of the notes
};
