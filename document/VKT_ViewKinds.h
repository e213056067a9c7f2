// How an edit reaches the open views: the kind of each view, what is done to it, and the table that
// decides the action from the view's kind and the kind of change.
//
// A view's kind is found by one ordered list of kind tests, in the order of VKT_ViewType's values
// (so a scrolling score view, a kind of score view, answers to the score view's test first); the
// first test that answers yes decides, and a view no test knows is VKT_VIEWTYPE_Other. Each view
// class adds its line to the list when it is built; tests add views of their own. GUI thread only.
#pragma once

#include "document/VKT_ChangeType.h"

#include <cstdint>

namespace plat {
class View;
}

enum VKT_ViewType : int {
    VKT_VIEWTYPE_Other = 0,
    VKT_VIEWTYPE_MetricsView = 1,
    VKT_VIEWTYPE_MidiFileHexView = 2,
    VKT_VIEWTYPE_MidiTrackHexView = 3,
    VKT_VIEWTYPE_TrackHexEventsView = 4,
    VKT_VIEWTYPE_AnalysedTrackView = 5,
    VKT_VIEWTYPE_ArrangeView = 6,
    VKT_VIEWTYPE_FileMidiInfoView = 7,
    VKT_VIEWTYPE_KeySignaturesView = 8,
    VKT_VIEWTYPE_MidiInfoView = 9,
    VKT_VIEWTYPE_ScorePlayControlsView = 10,
    VKT_VIEWTYPE_ScoreView = 11,
    VKT_VIEWTYPE_ScoreViewScrolling = 12,
    VKT_VIEWTYPE_SimpleTrackMidiInfoView = 13,
    VKT_VIEWTYPE_TempiView = 14,
    VKT_VIEWTYPE_TimeSignaturesView = 15,
};
inline constexpr int VKT_NVIEWTYPES = 16;
inline constexpr int VKT_NCHANGETYPES = 15;

// Higher is stronger.
enum VKT_ActionType : int {
    VKT_ACTIONTYPE_Nothing = 0,
    VKT_ACTIONTYPE_Redraw = 1,  // invalidated, background erased
    VKT_ACTIONTYPE_Rebuild = 2, // VKT_REINITIALISE posted to the view
    VKT_ACTIONTYPE_Close = 3,   // WM_CLOSE posted to the view's frame
};

// Whether a view is of one kind (a dynamic_cast).
using VKT_ViewKindTest = bool (*)(const plat::View&);

template <class T> bool VKT_IsViewKindOf(const plat::View& view) {
    return dynamic_cast<const T*>(&view) != nullptr;
}

class VKT_ViewKindList {
public:
    // Adds the test of one kind; the list stays in the order of the kinds' values, a test added for
    // a kind already listed going after the earlier ones.
    static void VKT_AddViewKind(VKT_ViewType type, VKT_ViewKindTest test);
    static void VKT_RemoveViewKind(VKT_ViewKindTest test);
    static VKT_ViewType VKT_KindOf(const plat::View& view);
};

// The table's value for one change type (0..14, another value is a failed check) and view type.
VKT_ActionType VKT_ActionTypeFor(VKT_ViewType vVKT_ViewType, VKT_ChangeType vVKT_ChangeType);
// The strongest action over the change types whose bits are set.
VKT_ActionType VKT_ActionTypeForAccumulated(VKT_ViewType vVKT_ViewType,
                                            std::uint32_t Accumulated_VKT_ChangeTypes);
