/*
 * Finds which kind of view an object is and how strongly that kind reacts to a change in the
 * document. A sorted list of type and test pairs, which can be added to and removed from at run
 * time, gives the kind; a constant table indexed by change type and view type gives the action.
 * For several changes at once, the table is read for each and the largest action wins.
 */
#include "document/VKT_ViewKinds.h"

#include "app/VKTAnalysedTrackView.h"
#include "app/VKTArrangeView.h"
#include "app/VKTFileMidiInfoView.h"
#include "app/VKTKeySignaturesView.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKTTempiView.h"
#include "app/VKTTimeSignaturesView.h"
#include "app/VKT_MetricsView.h"
#include "app/VKT_MidiFileHexView.h"
#include "app/VKT_MidiTrackHexView.h"
#include "app/VKT_TrackHexEventsView.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>
#include <vector>

namespace {

struct VKTViewKindEntry {
    VKT_ViewType type;
    VKT_ViewKindTest test;
};

std::vector<VKTViewKindEntry>& VKTViewKinds() {
    // The program's view classes, one line each in the order of their kinds, as
    //     {VKT_VIEWTYPE_TempiView, &VKT_IsViewKindOf<VKTTempiView>},
    static std::vector<VKTViewKindEntry> kinds = {
        {VKT_VIEWTYPE_MetricsView, &VKT_IsViewKindOf<VKT_MetricsView>},
        {VKT_VIEWTYPE_MidiFileHexView, &VKT_IsViewKindOf<VKT_MidiFileHexView>},
        {VKT_VIEWTYPE_MidiTrackHexView, &VKT_IsViewKindOf<VKT_MidiTrackHexView>},
        {VKT_VIEWTYPE_TrackHexEventsView, &VKT_IsViewKindOf<VKT_TrackHexEventsView>},
        {VKT_VIEWTYPE_AnalysedTrackView, &VKT_IsViewKindOf<VKTAnalysedTrackView>},
        {VKT_VIEWTYPE_ArrangeView, &VKT_IsViewKindOf<VKTArrangeView>},
        {VKT_VIEWTYPE_FileMidiInfoView, &VKT_IsViewKindOf<VKTFileMidiInfoView>},
        {VKT_VIEWTYPE_KeySignaturesView, &VKT_IsViewKindOf<VKTKeySignaturesView>},
        {VKT_VIEWTYPE_MidiInfoView, &VKT_IsViewKindOf<VKTMidiInfoView>},
        {VKT_VIEWTYPE_SimpleTrackMidiInfoView, &VKT_IsViewKindOf<VKTSimpleTrackMidiInfoView>},
        {VKT_VIEWTYPE_TempiView, &VKT_IsViewKindOf<VKTTempiView>},
        {VKT_VIEWTYPE_TimeSignaturesView, &VKT_IsViewKindOf<VKTTimeSignaturesView>},
    };
    // The local static is built on first use, so the list exists even for a call made while other
    // static objects are being set up. The reference lets the add and remove methods change this
    // one list.
    return kinds;
}

// Rows by change type, columns by view type.
constexpr unsigned char kActions[VKT_NCHANGETYPES][VKT_NVIEWTYPES] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // none
    {3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3, 3, 3, 3}, // unknown
    {3, 0, 3, 3, 3, 3, 2, 3, 3, 3, 0, 3, 3, 3, 3, 3}, // track added
    {3, 0, 2, 2, 2, 2, 0, 0, 1, 2, 0, 3, 3, 3, 2, 0}, // manual beats applied
    {3, 0, 2, 2, 2, 2, 0, 1, 0, 2, 0, 3, 3, 3, 0, 0}, // control change
    {3, 0, 2, 2, 2, 2, 0, 1, 1, 2, 0, 3, 3, 3, 1, 1}, // division
    {3, 0, 2, 2, 2, 2, 0, 1, 1, 2, 0, 3, 3, 3, 1, 1}, // dts
    {3, 0, 2, 2, 2, 2, 0, 0, 2, 2, 0, 3, 3, 3, 0, 0}, // key signature
    {3, 0, 2, 2, 2, 2, 0, 0, 0, 2, 0, 3, 3, 3, 0, 0}, // note on/off
    {3, 0, 2, 2, 2, 2, 0, 0, 0, 2, 0, 3, 3, 3, 0, 0}, // program change
    {3, 0, 2, 2, 2, 2, 1, 0, 0, 2, 0, 3, 3, 3, 0, 0}, // sequence or track name
    {3, 0, 2, 2, 2, 2, 0, 0, 0, 2, 0, 3, 3, 3, 2, 0}, // set tempo
    {3, 0, 2, 2, 2, 2, 0, 1, 1, 2, 0, 3, 3, 3, 1, 2}, // time signature
    {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}, // (no operation)
    {3, 0, 3, 3, 3, 3, 2, 3, 3, 3, 0, 3, 3, 3, 3, 3}, // tracks moved
};

} // namespace

void VKT_ViewKindList::VKT_AddViewKind(VKT_ViewType type, VKT_ViewKindTest test) {
    VKT_ROUTINE_INFO_STATIC();
    // Other is the answer when no test passes, so it cannot be registered as a kind.
    vktcheck(type > VKT_VIEWTYPE_Other && type < VKT_NVIEWTYPES);
    std::vector<VKTViewKindEntry>& kinds = VKTViewKinds();
    // Keeps the list ascending by type, which this search itself relies on. A second entry of the
    // same type goes behind the first and is tried after it.
    const auto at = std::upper_bound(kinds.begin(), kinds.end(), type,
                                     [](VKT_ViewType t, const VKTViewKindEntry& e) { return t < e.type; });
    kinds.insert(at, VKTViewKindEntry{type, test});
}

void VKT_ViewKindList::VKT_RemoveViewKind(VKT_ViewKindTest test) {
    VKT_ROUTINE_INFO_STATIC();
    std::vector<VKTViewKindEntry>& kinds = VKTViewKinds();
    // Entries are matched by the test alone: those with this function go, whatever their type, and
    // an unknown test changes nothing.
    std::erase_if(kinds, [test](const VKTViewKindEntry& e) { return e.test == test; });
}

VKT_ViewType VKT_ViewKindList::VKT_KindOf(const plat::View& view) {
    VKT_ROUTINE_INFO_STATIC();
    // The first test that passes decides, so list order matters if a view would pass more than
    // one. A test must not add or remove kinds, as that would invalidate this loop.
    for (const VKTViewKindEntry& e : VKTViewKinds()) {
        if (e.test(view)) {
            return e.type;
        }
    }
    return VKT_VIEWTYPE_Other;
}

VKT_ActionType VKT_ActionTypeFor(VKT_ViewType vVKT_ViewType, VKT_ChangeType vVKT_ChangeType) {
    vktcheckarray(VKT_NCHANGETYPES, vVKT_ChangeType);
    vktcheckarray(VKT_NVIEWTYPES, vVKT_ViewType);
    // The cell's number is taken directly as the enum value, so table and enum must agree. A row
    // left out at the end of the table would read as zeros without a compile error.
    return static_cast<VKT_ActionType>(kActions[vVKT_ChangeType][vVKT_ViewType]);
}

VKT_ActionType VKT_ActionTypeForAccumulated(VKT_ViewType vVKT_ViewType,
                                            std::uint32_t Accumulated_VKT_ChangeTypes) {
    VKT_ActionType strongest = VKT_ACTIONTYPE_Nothing;
    for (int c = 0; c < VKT_NCHANGETYPES; ++c) {
        // Bit c stands for change type c. With bits 7 and 11 set (0x880) and view type 14, the
        // table gives 0 and 2, so the result is 2. Taking the maximum works only while stronger
        // actions have larger enum values.
        if ((Accumulated_VKT_ChangeTypes & (1u << c)) != 0) {
            strongest = std::max(strongest, VKT_ActionTypeFor(vVKT_ViewType, static_cast<VKT_ChangeType>(c)));
        }
    }
    return strongest;
}
