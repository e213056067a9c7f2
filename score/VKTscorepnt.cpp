#include "score/VKTscorepnt.h"

#include "foundation/VKTRoutineInfo.h"

VKTscorepnt::VKTscorepnt() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.VKTSetpVKTscorepnt(this);
}

VKTscorepnt::~VKTscorepnt() {
    VKT_ROUTINE_INFO();
}

void VKTscorepnt::Base_VKTRectangle(int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    Derived_VKTRectangle(x1, y1, x2, y2);
}

int VKTscorepnt::Base_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    return Derived_VKTScoreViewTrackN2StaffN(ScoreViewTrackN);
}
