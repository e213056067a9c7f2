// The accidentals of one instant, stacked in a column per staff so that no two collide; every
// column ends at the group's right edge. Built for one instant. GUI thread only.
#pragma once

#include "platform/drawing/GdiObjects.h"

#include <memory>

class VKTAccidentalsGroupMark2_StaffInfo {
public:
    struct Record {
        int charN;
        int halflineN;
        int x;
    };

    VKTAccidentalsGroupMark2_StaffInfo();
    virtual ~VKTAccidentalsGroupMark2_StaffInfo();
    VKTAccidentalsGroupMark2_StaffInfo(const VKTAccidentalsGroupMark2_StaffInfo&) = delete;
    VKTAccidentalsGroupMark2_StaffInfo& operator=(const VKTAccidentalsGroupMark2_StaffInfo&) = delete;

    void CountAccidental();
    void PrepareToAddAccidentals();
    void AddAccidental(int charN, int halflineN);
    // Places the records (highest first), each moved left past what it overlaps, at most 100 times;
    // *width is the column's width. False when the staff has none.
    bool ProcessAccidentals(int MaxWidthOfOneAccidental, int* width);
    bool ReadBackOneAccidental(int AccidentalN, int* pxOffset, int* pAccidentalChar, int* phalflineN) const;
    int GetNAccidentals() const { return NAccidentals; }

private:
    int NAccidentals = 0;
    std::unique_ptr<Record[]> pRecords;
    int NAccidentalsAddedSoFar = 0;
    plat::Region Occupied; // the column's part already taken
    int right_x = 0;
    int left_x = 0;
};

class VKTAccidentalsGroupMark2 {
public:
    explicit VKTAccidentalsGroupMark2(int NScoreViewStaves);
    virtual ~VKTAccidentalsGroupMark2();
    VKTAccidentalsGroupMark2(const VKTAccidentalsGroupMark2&) = delete;
    VKTAccidentalsGroupMark2& operator=(const VKTAccidentalsGroupMark2&) = delete;

    void CountAccidental(int ScoreViewStaffN);
    bool GotSomeAccidentals() const;
    void PrepareToAddAccidentals();
    void AddAccidental(int charN, int halflineN, int ScoreViewStaffN);
    void ProcessAccidentals();
    void PrepareToReadBackAccidentals();
    // The next accidental, staff by staff: its x offset from the group's start, glyph, half-line
    // and staff. False when all have been read.
    bool ReadBackOneAccidental(int* pxOffset, int* pAccidentalChar, int* phalflineN, int* pScoreViewTrackN);

private:
    bool FirstCall = true;
    int NScoreViewStaves;
    std::unique_ptr<VKTAccidentalsGroupMark2_StaffInfo[]> pStaffInfos;
    int MaxWidth = 0;
    int ReadStaffN = 0;
    int ReadRecordN = 0;
};
