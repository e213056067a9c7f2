/*
 * Chooses a staff position and an accidental sign for each note. A note outside the key's scale is
 * given a spelling direction by a chain of tests on its neighbours in the track, then VKTSpell
 * turns pitch and direction into a half-line and an alteration, and the staff's remembered
 * alterations decide whether a sign must be drawn. A line is worked through twice, for measuring
 * and for painting; state saved at the start of the first pass is restored for the second so that
 * both give the same signs. Two small state machines check the order of calls.
 */
#include "score/VKTAccidentalsMark2.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>

namespace {

// Which actions and sub-actions may follow which: bit k set means "allowed after k".
constexpr unsigned Bits(std::initializer_list<int> ks) {
    // Each k must be below the bit width of unsigned.
    unsigned b = 0;
    for (const int k : ks) {
        b |= 1u << k;
    }
    return b;
}

// Indexed by the new action; the bits are the permitted previous ones. Initialising can follow
// only construction, so an object is set up once, and a painting pass can begin only after some
// work, which in turn needs a measuring pass before it.
constexpr unsigned kActionAllowedAfter[7] = {
    0,               // none
    Bits({0}),       // constructed
    Bits({1, 4, 6}), // destroyed
    Bits({1}),       // initialised
    Bits({3, 6}),    // measuring pass begun
    Bits({6}),       // painting pass begun
    Bits({4, 5, 6}), // working
};

// A new pass can go on only to a start of line, which loads the key into the staffs. Once a key
// signature is set only a start of bar may follow, since that call is what makes the staffs use
// the new key.
constexpr unsigned kSubActionAllowedAfter[5] = {
    Bits({0, 2, 3}),    // pass begun
    Bits({0, 3}),       // start of line
    Bits({1, 2, 3}),    // accidentals worked out
    Bits({1, 2, 3, 4}), // start of bar
    Bits({1, 2, 3}),    // key signature set
};

// Letter steps above the tonic's letter, by spelling direction (-1 flats, 0 default, +1 sharps)
// and semitones above the tonic.
constexpr int kStepsMajor[3][12] = {
    {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6},
    {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6},
    {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6},
};
// The 7 in the flat row is the tonic's own letter an octave up, lowered: 11 semitones above the
// tonic are then spelt as a flattened octave.
constexpr int kStepsMinor[3][12] = {
    {0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7},
    {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6},
    {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6},
};
// Indexed by semitones above the tonic. A note marked 1 keeps the default spelling and skips the
// look at its neighbours.
constexpr bool kInScaleMajor[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
// The natural minor scale, so the raised sixth and seventh (9 and 11) count as outside it and get
// their spelling from the neighbours.
constexpr bool kInScaleMinor[12] = {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0};
// The natural letters' pitch classes, C to B.
constexpr int kNaturalPitchClass[7] = {0, 2, 4, 5, 7, 9, 11};

// The spelling a following note in the scale suggests, by its interval above the tonic (row) and
// this note's (column); entries never read are kInvalid.
constexpr int kInvalid = 99;
struct DirectionTable {
    int entries[12][12];
};
// Spreads a compact 7 by 5 grid over the full 12 by 12 table, so that lookups can use the
// intervals directly. Cells with no grid value keep kInvalid, which the lookup functions check
// for.
constexpr DirectionTable MakeDirectionTable(const int (&rows)[7], const int (&columns)[5],
                                            const int (&values)[7][5]) {
    DirectionTable t{};
    for (auto& row : t.entries) {
        for (int& e : row) {
            e = kInvalid;
        }
    }
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            t.entries[rows[r]][columns[c]] = values[r][c];
        }
    }
    return t;
}
// Rows are the seven degrees in the scale and columns the five outside it, so the two lists
// together must cover 0 to 11 once.
constexpr int kMajorRows[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMajorColumns[5] = {1, 3, 6, 8, 10};
// The first row is a following tonic, the second a following second degree. For a note 1 above the
// tonic they give -1 and 1: in C major, D flat before C but C sharp before D.
constexpr int kMajorValues[7][5] = {
    {-1, -1, 0, -1, -1}, {1, -1, 1, 0, -1}, {1, 1, 1, 1, 0}, {-1, -1, -1, -1, -1},
    {0, -1, 1, -1, -1},  {1, 0, 1, 1, -1},  {1, 1, 1, 1, 1},
};
constexpr int kMinorRows[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMinorColumns[5] = {1, 4, 6, 9, 11};
constexpr int kMinorValues[7][5] = {
    {-1, 1, 0, 1, 1}, {1, 1, 1, 1, 1},     {-1, -1, -1, 0, 1}, {-1, 1, -1, 1, 0},
    {0, 1, 1, 1, 1},  {-1, 1, -1, -1, -1}, {-1, 0, -1, 1, -1},
};
constexpr DirectionTable kDirectionMajor = MakeDirectionTable(kMajorRows, kMajorColumns, kMajorValues);
constexpr DirectionTable kDirectionMinor = MakeDirectionTable(kMinorRows, kMinorColumns, kMinorValues);

// Previous, this and next note's intervals above the root, and the spelling they suggest.
struct NeighbourPattern {
    // The intervals are taken modulo 12, so octaves don't matter. In each pattern the next note
    // lies two semitones from this one.
    int previous, self, next, direction;
};
constexpr NeighbourPattern kNeighbourPatterns[18] = {
    {11, 1, 3, 1},  {0, 1, 3, -1}, {2, 1, 11, 1},  {3, 1, 11, 1},  {1, 3, 5, -1},  {2, 3, 5, -1},
    {4, 3, 1, 1},   {5, 3, 1, -1}, {4, 6, 8, 1},   {5, 6, 8, -1},  {7, 6, 4, 1},   {8, 6, 4, 1},
    {7, 8, 10, -1}, {9, 8, 6, 1},  {8, 10, 0, -1}, {9, 10, 0, -1}, {11, 10, 8, 1}, {0, 10, 8, -1},
};

// Plain glyphs by NSharps -2..2 and courtesy glyphs by -1..1.
constexpr int kAccidentalGlyphs[5] = {186, 98, 110, 35, 220};
// Indexed by NSharps + 1. There is no entry for a double sharp or double flat.
constexpr int kCautionaryGlyphs[3] = {21, 20, 19};

// Looking ahead for a spelling stops this many bars after the note's bar.
constexpr int kBarsAhead = 2;

bool IsNote(const VKT_NoteOrRest_mark_info* m) {
    return m->NoteOrRest_Type == NOTEORREST_TYPE_NOTE;
}
bool IsEnd(const VKT_NoteOrRest_mark_info* m) {
    return m->NoteOrRest_Type == NOTEORREST_TYPE_ENDOFTRACKMARKER;
}
int Mod12(int v) {
    // The remainder of a negative number is negative in C++, so 12 is added and reduced again: -1
    // gives 11.
    return ((v % 12) + 12) % 12;
}

// The alteration each key gives a letter (C 0 .. B 6): sharps fall on F C G D A E B, flats on
// B E A D G C F.
int KeyAlteration(int Nsharps, int letter) {
    constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
    // At most one of the two loops runs, depending on the sign. With 2 sharps the first two
    // entries, letters 3 and 0 (F and C), are raised and all others stay natural.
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
    // A signature outside seven flats to seven sharps is treated as having none.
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
    // Tested against the previous action before it is overwritten.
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
    // Half-line numbers grow downwards and 40 is a C: 39 gives letter 1 (D) and 41 gives letter 6
    // (B). The extra + 7 keeps the letter in range below that C, where 40 - h is negative.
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
    pStaffInfos = std::make_unique<VKTAccidentalsMark2InfoForStaff[]>(static_cast<std::size_t>(NStaves));
    CurrentBarN = BarN;
    // Only the pointer is kept, so the signature must outlive its use here.
    Akey_signature = Akey_signature_parm;
    for (int s = 0; s < NStaves; ++s) {
        VKTAccidentalsMark2InfoForStaff& st = pStaffInfos[static_cast<std::size_t>(s)];
        SetNsharpsOnHalflines(&st.vNsharpsOnHalflines);
        SetNsharpsOnHalflines(&st.vRecentAccidentalsInfo.vNsharpsOnHalflines);
        for (int h = 0; h < 77; ++h) {
            // INT_MIN marks a half-line on which no note has been seen yet, so it can't call for a
            // courtesy sign.
            st.vRecentAccidentalsInfo.BarNs[h] = INT_MIN;
        }
    }
}

void VKTAccidentalsMark2::StartOfLineInVKTAccidentalsMark2(int BarN,
                                                           const VKT_key_signature* Akey_signature_parm) {
    VKT_ROUTINE_INFO();
    SubAction(VKTAccidentalsMark2SubAction_StartOfLine);
    // The pointers are compared, not the contents: the caller must pass the very signature object
    // in force.
    vktcheck(BarN == CurrentBarN && Akey_signature_parm == Akey_signature);
    for (int s = 0; s < NStaves; ++s) {
        // Only the alterations in force are reset. The record of recent ones stays, so a courtesy
        // sign can still appear after a line break.
        SetNsharpsOnHalflines(&pStaffInfos[static_cast<std::size_t>(s)].vNsharpsOnHalflines);
    }
}

void VKTAccidentalsMark2::SetKeySignature(int BarN, const VKT_key_signature* Akey_signature_parm) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_KeySignatureSet);
    // The signature belongs to the bar about to start, so CurrentBarN and the staffs are left
    // alone until StartOfBar moves on to it.
    vktcheck(BarN == CurrentBarN + 1 && Akey_signature_parm != nullptr);
    Akey_signature = Akey_signature_parm;
}

void VKTAccidentalsMark2::StartOfBar(int BarN) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_StartOfBar);
    // Bars must come one by one; the courtesy rule compares bar numbers and relies on this one
    // being current.
    vktcheck(BarN == CurrentBarN + 1);
    CurrentBarN = BarN;
    for (int s = 0; s < NStaves; ++s) {
        // A bar line cancels the accidentals of the bar before, so each half-line goes back to
        // what the key gives it.
        SetNsharpsOnHalflines(&pStaffInfos[static_cast<std::size_t>(s)].vNsharpsOnHalflines);
    }
}

void VKTAccidentalsMark2::WorkOutAccidentals(
    VKTVArray<VKT_NoteOrRest_mark_info_in_arrange_track_info>* pEntries) {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_Working);
    SubAction(VKTAccidentalsMark2SubAction_AccidentalsWorkedOut);
    // The order of entries matters: each note updates its staff, so the second of two equal notes
    // in a bar normally gets no sign.
    for (int i = 0; i < pEntries->GetNUsed(); ++i) {
        WorkOutAccidentalForOneNote(pEntries->GetAt(i));
    }
}

void VKTAccidentalsMark2::WorkOutAccidentalForOneNote(
    VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry) {
    VKT_ROUTINE_INFO();
    const VKT_NoteOrRest_mark_info* pMark = pEntry->NoteOrRest_mark_info_ptr;
    vktcheck(pMark->NoteOrRest_Type == NOTEORREST_TYPE_NOTE);
    vktcheck(Akey_signature != nullptr);
    vktcheckarray(NStaves, pEntry->StaffN);
    const int k = KeyNsharps(Akey_signature);
    const bool minor = Akey_signature->basic_info.minor;
    // A fifth is 7 semitones, so each sharp moves the tonic up by 7: one sharp gives 7, a G. The
    // minor tonic with no sharps is 21, an A. Octaves don't matter, as only the distance modulo 12
    // is used.
    const int root = minor ? 7 * k + 21 : 7 * k;
    const int n = PitchNandRootPitchN2noteN_in_octave(pMark->PitchN, root);
    vktcheckarray(12, n);
    int d = 0;
    if (!(minor ? kInScaleMinor[n] : kInScaleMajor[n])) {
        // The tests run from the most specific to the most general and the first non-zero answer
        // wins. If all give 0, the default row of the step tables decides.
        d = MaybeSurroundingNotesInTrackIndicateAccidental(pMark, root, minor);
        if (d == 0) {
            d = MaybeNextWhiteNotesInTrackIndicateAccidental(pMark, root, minor);
        }
        if (d == 0) {
            d = ToneOrSemitoneMoveIndicatesDirection(pMark);
        }
        if (d == 0) {
            d = FollowingNotesInTrackIndicateDirection(pMark);
        }
    }
    int NSharps = 0;
    VKTSpell(pMark->PitchN, k, minor, d, &pEntry->halflineN, &NSharps);
    pEntry->AccidentalCharN = TurnNSharpsIntoAccidentalChar(
        &pStaffInfos[static_cast<std::size_t>(pEntry->StaffN)], NSharps, pEntry->halflineN);
}

int VKTAccidentalsMark2::MaybeSurroundingNotesInTrackIndicateAccidental(const VKT_NoteOrRest_mark_info* pMark,
                                                                        int RootPitchN, bool minor) const {
    VKT_ROUTINE_INFO();
    const int pitch = pMark->PitchN;
    const VKT_NoteOrRest_mark_info* pNext = nullptr;
    // Looks for the nearest note one or two semitones away and skips any others. There is no limit
    // in bars here; the track's end and start markers stop the two searches, so both must be
    // present around the notes.
    for (const VKT_NoteOrRest_mark_info* m = pMark + 1; !IsEnd(m); ++m) {
        if (IsNote(m) && (std::abs(m->PitchN - pitch) == 1 || std::abs(m->PitchN - pitch) == 2)) {
            pNext = m;
            break;
        }
    }
    // A next note one semitone up is left to the later tests.
    if (pNext == nullptr || pNext->PitchN == pitch + 1) {
        return 0;
    }
    const VKT_NoteOrRest_mark_info* pPrevious = nullptr;
    for (const VKT_NoteOrRest_mark_info* m = pMark - 1;
         m->NoteOrRest_Type != NOTEORREST_TYPE_STARTOFTRACKMARKER; --m) {
        if (IsNote(m) && (std::abs(m->PitchN - pitch) == 1 || std::abs(m->PitchN - pitch) == 2)) {
            pPrevious = m;
            break;
        }
    }
    if (pPrevious == nullptr) {
        return 0;
    }
    // Then once more in the relative key.
    for (const int root : {RootPitchN, minor ? RootPitchN + 3 : RootPitchN - 3}) {
        const int previous = Mod12(pPrevious->PitchN - root);
        const int self = Mod12(pitch - root);
        const int next = Mod12(pNext->PitchN - root);
        for (const NeighbourPattern& p : kNeighbourPatterns) {
            if (p.previous == previous && p.self == self && p.next == next) {
                return p.direction;
            }
        }
    }
    return 0;
}

int VKTAccidentalsMark2::MaybeNextWhiteNotesInTrackIndicateAccidental(const VKT_NoteOrRest_mark_info* pMark,
                                                                      int RootPitchN, bool minor) const {
    VKT_ROUTINE_INFO();
    // From the first mark at this note's position: the notes sounding with it count too.
    const VKT_NoteOrRest_mark_info* m = pMark;
    while ((m - 1)->NoteOrRest_Type != NOTEORREST_TYPE_STARTOFTRACKMARKER &&
           (m - 1)->start_rounded_song_pos == pMark->start_rounded_song_pos) {
        --m;
    }
    const int lastBarN = pMark->start_rounded_song_pos.beat_pos.bars_from_start + kBarsAhead;
    const int self = PitchNandRootPitchN2noteN_in_octave(pMark->PitchN, RootPitchN);
    // Only the first other note that lies in the scale counts, even if the table answers 0 for it.
    // A note in bar 4 looks as far as the end of bar 6.
    for (; !IsEnd(m) && m->start_rounded_song_pos.beat_pos.bars_from_start <= lastBarN; ++m) {
        if (m == pMark || !IsNote(m)) {
            continue;
        }
        const int following = PitchNandRootPitchN2noteN_in_octave(m->PitchN, RootPitchN);
        if (minor ? kInScaleMinor[following] : kInScaleMajor[following]) {
            return minor ? NoteInKeySignature2AccidentalDirectionMinor(self, following)
                         : NoteInKeySignature2AccidentalDirectionMajor(self, following);
        }
    }
    return 0;
}

// Leans on the usual step between neighbouring letters: up a semitone or down a tone suggests a
// sharp (C sharp to D or B), up a tone or down a semitone a flat (D flat to E flat or C). The
// first note at such a distance decides, in whatever octave it is.
int VKTAccidentalsMark2::ToneOrSemitoneMoveIndicatesDirection(const VKT_NoteOrRest_mark_info* pMark) const {
    VKT_ROUTINE_INFO();
    const int lastBarN = pMark->start_rounded_song_pos.beat_pos.bars_from_start + kBarsAhead;
    for (const VKT_NoteOrRest_mark_info* m = pMark + 1;
         !IsEnd(m) && m->start_rounded_song_pos.beat_pos.bars_from_start <= lastBarN; ++m) {
        if (!IsNote(m)) {
            continue;
        }
        const int interval = Mod12(m->PitchN - pMark->PitchN);
        if (interval == 1 || interval == 10) {
            return 1;
        }
        if (interval == 2 || interval == 11) {
            return -1;
        }
    }
    return 0;
}

int VKTAccidentalsMark2::FollowingNotesInTrackIndicateDirection(const VKT_NoteOrRest_mark_info* pMark) const {
    VKT_ROUTINE_INFO();
    const int lastBarN = pMark->start_rounded_song_pos.beat_pos.bars_from_start + kBarsAhead;
    int score = 0;
    int weight = 100;
    // Starts at the note itself, which scores nothing but uses up weight 100, so the next note
    // counts 99 and the scan covers at most 100 notes. Marks that aren't notes cost no weight.
    for (const VKT_NoteOrRest_mark_info* m = pMark;
         weight > 0 && !IsEnd(m) && m->start_rounded_song_pos.beat_pos.bars_from_start <= lastBarN; ++m) {
        if (!IsNote(m)) {
            continue;
        }
        switch (Mod12(m->PitchN - pMark->PitchN)) {
        // A semitone step settles the matter at once, whatever the score so far.
        case 1:
            return 1;
        case 11:
            return -1;
        case 2:
        case 9:
            score -= weight;
            break;
        case 3:
        case 10:
            score += weight;
            break;
        default:
            break;
        }
        --weight;
    }
    // One early note is enough to decide: a single note 3 semitones up gives 99 and so a sharp.
    // Opposing notes nearly cancel: 3 up and then 9 up give 99 - 98 = 1, which stays undecided.
    if (score >= 26) {
        return 1;
    }
    if (score <= -26) {
        return -1;
    }
    return 0;
}

int VKTAccidentalsMark2::NoteInKeySignature2AccidentalDirectionMajor(int DeltaFromRootPitchNThis,
                                                                     int DeltaFromRootPitchNAfter) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheckarray(12, DeltaFromRootPitchNThis);
    vktcheckarray(12, DeltaFromRootPitchNAfter);
    // The row is the following note and the column this one, the reverse of the parameter order.
    const int d = kDirectionMajor.entries[DeltaFromRootPitchNAfter][DeltaFromRootPitchNThis];
    vktcheck(d != kInvalid);
    return d;
}

int VKTAccidentalsMark2::NoteInKeySignature2AccidentalDirectionMinor(int DeltaFromRootPitchNThis,
                                                                     int DeltaFromRootPitchNAfter) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheckarray(12, DeltaFromRootPitchNThis);
    vktcheckarray(12, DeltaFromRootPitchNAfter);
    const int d = kDirectionMinor.entries[DeltaFromRootPitchNAfter][DeltaFromRootPitchNThis];
    // Fails if this note lies in the scale or the following one doesn't; the caller makes sure of
    // both.
    vktcheck(d != kInvalid);
    return d;
}

int VKTAccidentalsMark2::TurnNSharpsIntoAccidentalChar(VKTAccidentalsMark2InfoForStaff* pStaff, int NSharps,
                                                       int halflineN) {
    VKT_ROUTINE_INFO();
    vktcheckarray(77, halflineN);
    vktcheck(NSharps >= -2 && NSharps <= 2);
    VKTRecentAccidentalsInfo& recent = pStaff->vRecentAccidentalsInfo;
    int charN = 0;
    // Draws a sign only when the alteration differs from what is in force. In C major an F sharp
    // in bar 1 gets glyph 35; a plain F in bar 2 agrees with the key but not with the recent
    // record, so it gets courtesy glyph 20. If that F first comes in bar 3, it gets nothing and 0
    // is returned.
    if (pStaff->vNsharpsOnHalflines.Nsharps[halflineN] != NSharps) {
        charN = kAccidentalGlyphs[NSharps + 2];
    } else if (recent.vNsharpsOnHalflines.Nsharps[halflineN] != NSharps &&
               recent.BarNs[halflineN] != INT_MIN && CurrentBarN <= recent.BarNs[halflineN] + 1) {
        // A courtesy sign after an accidental of the previous bar: only ever for the key's own
        // alteration, so one of the three that exist.
        vktcheck(NSharps >= -1 && NSharps <= 1);
        charN = kCautionaryGlyphs[NSharps + 1];
    }
    // Recorded even when no sign is drawn. Updating the recent alteration as well keeps a courtesy
    // sign from being repeated on the next such note.
    pStaff->vNsharpsOnHalflines.Nsharps[halflineN] = NSharps;
    recent.vNsharpsOnHalflines.Nsharps[halflineN] = NSharps;
    recent.BarNs[halflineN] = CurrentBarN;
    return charN;
}

void VKTAccidentalsMark2::init_for_measuringInVKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_MeasuringPassBegun);
    SubAction(VKTAccidentalsMark2SubAction_PassBegun);
    // Measuring moves the bar, the key and the recent alterations forward, so they are kept here
    // for the painting pass to start from.
    SavedCurrentBarN = CurrentBarN;
    SavedAkey_signature = Akey_signature;
    for (int s = 0; s < NStaves; ++s) {
        VKTAccidentalsMark2InfoForStaff& st = pStaffInfos[static_cast<std::size_t>(s)];
        st.vSavedRecentAccidentalsInfo = st.vRecentAccidentalsInfo;
    }
}

void VKTAccidentalsMark2::init_for_paintingInVKTAccidentalsMark2() {
    VKT_ROUTINE_INFO();
    Action(VKTAccidentalsMark2Action_PaintingPassBegun);
    SubAction(VKTAccidentalsMark2SubAction_PassBegun);
    // Without this the painting pass would start from the state at the end of measuring, and its
    // signs could differ from those that were measured. The alterations in force aren't restored,
    // because the start of line that must follow reloads them from the key.
    CurrentBarN = SavedCurrentBarN;
    Akey_signature = SavedAkey_signature;
    for (int s = 0; s < NStaves; ++s) {
        VKTAccidentalsMark2InfoForStaff& st = pStaffInfos[static_cast<std::size_t>(s)];
        st.vRecentAccidentalsInfo = st.vSavedRecentAccidentalsInfo;
    }
}

int VKTAccidentalsMark2::PitchNandRootPitchN2noteN_in_octave(int PitchN, int RootPitchN) {
    VKT_ROUTINE_INFO_STATIC();
    // 1200 is a multiple of 12, so it leaves the result unchanged while keeping the dividend
    // positive for pitches below the root.
    return (PitchN - RootPitchN + 1200) % 12;
}

void VKTAccidentalsMark2::VKTSpell(int PitchN, int Nsharps, bool minor, int direction, int* pHalflineN,
                                   int* pNSharps) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(direction >= -1 && direction <= 1);
    const int k = (Nsharps < -7 || Nsharps > 7) ? 0 : Nsharps;
    const int root = minor ? 7 * k + 21 : 7 * k;
    // A fifth is four letter steps, so each sharp moves the tonic up by 4 half-lines as the root
    // rises by 7 semitones; the two formulas must stay in step.
    const int tonicHalflineN = minor ? 63 - 4 * k : 75 - 4 * k;
    const int n = PitchNandRootPitchN2noteN_in_octave(PitchN, root);
    vktcheckarray(12, n);
    const int octave = (PitchN - n - root + 1200) / 12 - 100;
    const int steps = minor ? kStepsMinor[direction + 1][n] : kStepsMajor[direction + 1][n];
    // Pitch 61 in C major has n = 1 and octave 5. Spelt with sharps it takes 0 steps, so h = 75 -
    // 35 = 40, a C, and NSharps is 1. Spelt with flats it takes 1 step, so h = 39, a D, and the
    // difference of 11 becomes -1.
    const int h = tonicHalflineN - 7 * octave - steps;
    vktcheckarray(77, h);
    const int letter = ((40 - h) % 7 + 7) % 7;
    int NSharps = Mod12(PitchN - kNaturalPitchClass[letter]);
    // Takes the shorter way round the octave, so that a note just below its letter counts as flat
    // and not as many sharps.
    if (NSharps > 6) {
        NSharps -= 12;
    }
    vktcheck(NSharps >= -2 && NSharps <= 2);
    *pHalflineN = h;
    *pNSharps = NSharps;
}

int VKTAccidentalsMark2::VKTDefaultHalflineN(int PitchN, int Nsharps, bool minor) {
    VKT_ROUTINE_INFO_STATIC();
    int h = 0, NSharps = 0;
    // Direction 0 takes the default row, so the result depends on pitch and key alone and can
    // differ from the half-line a note gets from its neighbours.
    VKTSpell(PitchN, Nsharps, minor, 0, &h, &NSharps);
    return h;
}
