// The change type of an edit of each kind of event, and no known kind for a value outside the kinds.
#include "document/VKT_ChangeType.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeType, FromEventType) {
    const std::pair<int, int> cases[] = {
        {VKT_MIDIEVENTTYPE_Other, 1},
        {VKT_MIDIEVENTTYPE_EndOfTrack, 1},
        {VKT_MIDIEVENTTYPE_KeySignature, 7},
        {VKT_MIDIEVENTTYPE_NoteOff, 8},
        {VKT_MIDIEVENTTYPE_NoteOn, 8},
        {VKT_MIDIEVENTTYPE_ProgramChange, 9},
        {VKT_MIDIEVENTTYPE_TrackName, 10},
        {VKT_MIDIEVENTTYPE_SetTempo, 11},
        {VKT_MIDIEVENTTYPE_TimeSignature, 12},
        {VKT_MIDIEVENTTYPE_ControlChange, 4},
        // Values outside the enumeration are of no known kind.
        {10, 1},
        {-1, 1},
        {255, 1},
        {0x7FFFFFFF, 1},
    };
    for (const auto& [type, change] : cases) {
        EXPECT_EQ(VKT_ChangeType_From_VKT_MIDIEVENTTYPE(static_cast<VKT_MIDIEVENTTYPE>(type)), change)
            << type;
    }
}

} // namespace
