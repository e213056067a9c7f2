#include "score/VKTAccidentalsMark2.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>

namespace {

// Which actions and sub-actions may follow which: bit k set means "allowed after k".
constexpr unsigned Bits(std::initializer_list<int> ks) {
    unsigned b = 0;
    for (const int k : ks) {
        b |= 1u << k;
    }
    return b;
}

constexpr unsigned kActionAllowedAfter[7] = {
    0,               // none
    Bits({0}),       // constructed
    Bits({1, 4, 6}), // destroyed
    Bits({1}),       // initialised
    Bits({3, 6}),    // measuring pass begun
    Bits({6}),       // painting pass begun
    Bits({4, 5, 6}), // working
};

constexpr unsigned kSubActionAllowedAfter[5] = {
    Bits({0, 2, 3}),    // pass begun
    Bits({0, 3}),       // start of line
    Bits({1, 2, 3}),    // accidentals worked out
    Bits({1, 2, 3, 4}), // start of bar
    Bits({1, 2, 3}),    // key signature set
};

// The default spelling (direction 0): letter steps above the tonic letter by semitones above it.
constexpr int kStepsMajor[12] = {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
constexpr int kStepsMinor[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};

// The alteration each key gives a letter (C 0 .. B 6): sharps fall on F C G D A E B, flats on
// B E A D G C F.
int KeyAlteration(int Nsharps, int letter) {
    constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
    for (int i = 0; i < Nsharps && i < 7; ++i) {
        if (kSharpOrder[i] == letter) {
            return 1;
        }
    }
    for (int i = 0; i < -Nsharps && i < 7; ++i) {
        if (kFlatOrder[i] == letter) {
            return -1;
        }
    }
    return 0;
}

int KeyNsharps(const VKT_key_signature* k) {
    const int n = k->basic_info.Nsharps;
    return (n < -7 || n > 7) ? 0 : n;
}

} // namespace

VKTAccidentalsMark2::VKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Constructed);
}

VKTAccidentalsMark2::~VKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Destroyed);
}

void VKTAccidentalsMark2::Action(VKTAccidentalsMark2Action action) {
    VKT_ROUTINE_INFO();
    vktcheckarray(7, action);
    vktcheck((kActionAllowedAfter[action] & (1u << LastAction)) != 0);
    LastAction = action;
}

void VKTAccidentalsMark2::SubAction(VKTAccidentalsMark2SubAction subAction) {
    VKT_ROUTINE_INFO();
    vktcheckarray(5, subAction);
    vktcheck((kSubActionAllowedAfter[subAction] & (1u << LastSubAction)) != 0);
    LastSubAction = subAction;
}

void VKTAccidentalsMark2::SetNsharpsOnHalflines(VKT_NsharpsOnHalflines* p) const {
    VKT_ROUTINE_INFO();
    vktcheck(Akey_signature != nullptr);
    const int k = KeyNsharps(Akey_signature);
    for (int h = 0; h < 77; ++h) {
        p->Nsharps[h] = KeyAlteration(k, ((40 - h) % 7 + 7) % 7);
    }
}

void VKTAccidentalsMark2::VKTInitInVKTAccidentalsMark2(int BarN, const VKT_key_signature* Akey_signature_parm,
                                                       int NStaves_) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Initialised);
    vktcheck(NStaves_ >= 1 && Akey_signature_parm != nullptr);
    NStaves = NStaves_;
    pStaffStates = std::make_unique<StaffState[]>(static_cast<std::size_t>(NStaves));
    CurrentBarN = BarN;
    Akey_signature = Akey_signature_parm;
    for (int s = 0; s < NStaves; ++s) {
        StaffState& st = pStaffStates[static_cast<std::size_t>(s)];
        SetNsharpsOnHalflines(&st.vNsharpsOnHalflines);
        SetNsharpsOnHalflines(&st.vRecentNsharpsOnHalflines);
        for (int h = 0; h < 77; ++h) {
            st.BarNs[h] = INT_MIN;
        }
    }
}

void VKTAccidentalsMark2::StartOfLineInVKTAccidentalsMark2(int BarN,
                                                           const VKT_key_signature* Akey_signature_parm) {
    VKT_ROUTINE_INFO();
    SubAction(VKTAccidentalsMark2SubAction_StartOfLine);
    vktcheck(BarN == CurrentBarN && Akey_signature_parm == Akey_signature);
    for (int s = 0; s < NStaves; ++s) {
        SetNsharpsOnHalflines(&pStaffStates[static_cast<std::size_t>(s)].vNsharpsOnHalflines);
    }
}

void VKTAccidentalsMark2::SetKeySignature(int BarN, const VKT_key_signature* Akey_signature_parm) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_KeySignatureSet);
    vktcheck(BarN == CurrentBarN + 1 && Akey_signature_parm != nullptr);
    Akey_signature = Akey_signature_parm;
}

void VKTAccidentalsMark2::StartOfBar(int BarN) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_StartOfBar);
    vktcheck(BarN == CurrentBarN + 1);
    CurrentBarN = BarN;
    for (int s = 0; s < NStaves; ++s) {
        SetNsharpsOnHalflines(&pStaffStates[static_cast<std::size_t>(s)].vNsharpsOnHalflines);
    }
}

void VKTAccidentalsMark2::WorkOutAccidentals(
    VKTVArray<VKT_NoteOrRest_mark_info_in_arrange_track_info>* pEntries) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_AccidentalsWorkedOut);
    for (int i = 0; i < pEntries->GetNUsed(); ++i) {
        WorkOutAccidentalForOneNote(pEntries->GetAt(i));
    }
}

void VKTAccidentalsMark2::WorkOutAccidentalForOneNote(
    VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry) {
    VKT_ROUTINE_INFO();
    vktcheck(pEntry->NoteOrRest_mark_info_ptr->NoteOrRest_Type == NOTEORREST_TYPE_NOTE);
    vktcheck(Akey_signature != nullptr);
    vktcheckarray(NStaves, pEntry->StaffN);
    pEntry->halflineN =
        VKTDefaultHalflineN(pEntry->NoteOrRest_mark_info_ptr->PitchN, Akey_signature->basic_info.Nsharps,
                            Akey_signature->basic_info.minor);
    pEntry->AccidentalCharN = 0;
}

void VKTAccidentalsMark2::init_for_measuringInVKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_MeasuringPassBegun);
    SubAction(VKTAccidentalsMark2SubAction_PassBegun);
    SavedCurrentBarN = CurrentBarN;
    SavedAkey_signature = Akey_signature;
    for (int s = 0; s < NStaves; ++s) {
        StaffState& st = pStaffStates[static_cast<std::size_t>(s)];
        st.vSavedRecentNsharpsOnHalflines = st.vRecentNsharpsOnHalflines;
        for (int h = 0; h < 77; ++h) {
            st.SavedBarNs[h] = st.BarNs[h];
        }
    }
}

void VKTAccidentalsMark2::init_for_paintingInVKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_PaintingPassBegun);
    SubAction(VKTAccidentalsMark2SubAction_PassBegun);
    CurrentBarN = SavedCurrentBarN;
    Akey_signature = SavedAkey_signature;
    for (int s = 0; s < NStaves; ++s) {
        StaffState& st = pStaffStates[static_cast<std::size_t>(s)];
        st.vRecentNsharpsOnHalflines = st.vSavedRecentNsharpsOnHalflines;
        for (int h = 0; h < 77; ++h) {
            st.BarNs[h] = st.SavedBarNs[h];
        }
    }
}

int VKTAccidentalsMark2::PitchNandRootPitchN2noteN_in_octave(int PitchN, int RootPitchN) {
    VKT_ROUTINE_INFO_STATIC();
    return (PitchN - RootPitchN + 1200) % 12;
}

int VKTAccidentalsMark2::VKTDefaultHalflineN(int PitchN, int Nsharps, bool minor) {
    VKT_ROUTINE_INFO_STATIC();
    const int k = (Nsharps < -7 || Nsharps > 7) ? 0 : Nsharps;
    const int root = minor ? 7 * k + 21 : 7 * k;
    const int tonicHalflineN = minor ? 63 - 4 * k : 75 - 4 * k;
    const int n = PitchNandRootPitchN2noteN_in_octave(PitchN, root);
    vktcheckarray(12, n);
    const int octave = (PitchN - n - root + 1200) / 12 - 100;
    const int h = tonicHalflineN - 7 * octave - (minor ? kStepsMinor[n] : kStepsMajor[n]);
    vktcheckarray(77, h);
    return h;
}
