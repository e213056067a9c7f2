// The half-line and accidental of each note of an instant, from the key signature in force and the
// accidentals already written on the staff. Both passes of a line start from the same state: the
// measuring pass saves it and the painting pass restores it. Every call is checked against the
// calls allowed before it; one out of order ends the program.
//
// For now each note gets its key's default spelling and no accidental.
// GUI thread only; each painter owns one.
#pragma once

#include "foundation/VKTVArray.h"
#include "midi/Veltrino.h"
#include "score/VKT_trackN_NoteOrRest_mark_info_ptr.h"

#include <memory>

enum VKTAccidentalsMark2Action {
    VKTAccidentalsMark2Action_None = 0,
    VKTAccidentalsMark2Action_Constructed = 1,
    VKTAccidentalsMark2Action_Destroyed = 2,
    VKTAccidentalsMark2Action_Initialised = 3,
    VKTAccidentalsMark2Action_MeasuringPassBegun = 4,
    VKTAccidentalsMark2Action_PaintingPassBegun = 5,
    VKTAccidentalsMark2Action_Working = 6,
};

enum VKTAccidentalsMark2SubAction {
    VKTAccidentalsMark2SubAction_PassBegun = 0,
    VKTAccidentalsMark2SubAction_StartOfLine = 1,
    VKTAccidentalsMark2SubAction_AccidentalsWorkedOut = 2,
    VKTAccidentalsMark2SubAction_StartOfBar = 3,
    VKTAccidentalsMark2SubAction_KeySignatureSet = 4,
};

// The alteration in force on each of a staff's 77 half-lines (-2 double flat .. 2 double sharp).
struct VKT_NsharpsOnHalflines {
    int Nsharps[77];
};

// The alteration last written on each half-line and the bar it was written in (INT_MIN: never).
struct VKTRecentAccidentalsInfo {
    VKT_NsharpsOnHalflines vNsharpsOnHalflines;
    int BarNs[77];
};

struct VKTAccidentalsMark2InfoForStaff {
    VKT_NsharpsOnHalflines vNsharpsOnHalflines; // in force in the current bar
    VKTRecentAccidentalsInfo vRecentAccidentalsInfo;
    VKTRecentAccidentalsInfo vSavedRecentAccidentalsInfo;
};

class VKTAccidentalsMark2 {
public:
    VKTAccidentalsMark2();
    virtual ~VKTAccidentalsMark2();
    VKTAccidentalsMark2(const VKTAccidentalsMark2&) = delete;
    VKTAccidentalsMark2& operator=(const VKTAccidentalsMark2&) = delete;

    void VKTInitInVKTAccidentalsMark2(int BarN, const VKT_key_signature* Akey_signature_parm, int NStaves);
    // BarN and the key must be the current ones.
    void StartOfLineInVKTAccidentalsMark2(int BarN, const VKT_key_signature* Akey_signature_parm);
    // The key in force from bar BarN, the next bar.
    void SetKeySignature(int BarN, const VKT_key_signature* Akey_signature_parm);
    // BarN must be the next bar.
    void StartOfBar(int BarN);
    // Fills the half-line and accidental of every entry, in array order.
    void WorkOutAccidentals(VKTVArray<VKT_NoteOrRest_mark_info_in_arrange_track_info>* pEntries);
    void init_for_measuringInVKTAccidentalsMark2();
    void init_for_paintingInVKTAccidentalsMark2();

    // (PitchN - RootPitchN + 1200) mod 12.
    static int PitchNandRootPitchN2noteN_in_octave(int PitchN, int RootPitchN);
    // A pitch spelt in the key (sharps -7..7; beyond is taken as none) in a direction (-1 flat
    // spelling, 0 the key's default, +1 sharp spelling): its half-line and alteration.
    static void VKTSpell(int PitchN, int Nsharps, bool minor, int direction, int* pHalflineN, int* pNSharps);
    static int VKTDefaultHalflineN(int PitchN, int Nsharps, bool minor);

    // The call-order check: each step against the steps allowed before it (the public calls make
    // these steps; a step out of order ends the program).
    void Action(VKTAccidentalsMark2Action action);
    void SubAction(VKTAccidentalsMark2SubAction subAction);

private:
    void SetNsharpsOnHalflines(VKT_NsharpsOnHalflines* p) const;
    void WorkOutAccidentalForOneNote(VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry);
    // The spelling direction of a note outside the scale, from the notes of its track; 0 for none.
    int MaybeSurroundingNotesInTrackIndicateAccidental(const VKT_NoteOrRest_mark_info* pMark, int RootPitchN,
                                                       bool minor) const;
    int MaybeNextWhiteNotesInTrackIndicateAccidental(const VKT_NoteOrRest_mark_info* pMark, int RootPitchN,
                                                     bool minor) const;
    int ToneOrSemitoneMoveIndicatesDirection(const VKT_NoteOrRest_mark_info* pMark) const;
    int FollowingNotesInTrackIndicateDirection(const VKT_NoteOrRest_mark_info* pMark) const;
    static int NoteInKeySignature2AccidentalDirectionMajor(int DeltaFromRootPitchNThis,
                                                           int DeltaFromRootPitchNAfter);
    static int NoteInKeySignature2AccidentalDirectionMinor(int DeltaFromRootPitchNThis,
                                                           int DeltaFromRootPitchNAfter);
    // The glyph before a note of NSharps on the staff's half-line; records it as written.
    int TurnNSharpsIntoAccidentalChar(VKTAccidentalsMark2InfoForStaff* pStaff, int NSharps, int halflineN);

    VKTAccidentalsMark2Action LastAction = VKTAccidentalsMark2Action_None;
    VKTAccidentalsMark2SubAction LastSubAction = VKTAccidentalsMark2SubAction_PassBegun;
    int NStaves = 0;
    std::unique_ptr<VKTAccidentalsMark2InfoForStaff[]> pStaffInfos;
    int CurrentBarN = 0;
    const VKT_key_signature* Akey_signature = nullptr;
    int SavedCurrentBarN = 0;
    const VKT_key_signature* SavedAkey_signature = nullptr;
};
