// The abstract score painter: it lays lines of bars out and draws them only through its pure
// virtual operations, which a device painter and a recording painter implement. Painter code
// reaches those operations through the non-virtual Base_ forwarders. A painter lives for one paint.
// GUI thread only.
#pragma once

#include "score/VKT_xclass.h"
#include "score/VKT_yclass.h"

namespace plat {
class DC;
}

class VKTscorepnt {
public:
    VKTscorepnt();
    virtual ~VKTscorepnt();
    VKTscorepnt(const VKTscorepnt&) = delete;
    VKTscorepnt& operator=(const VKTscorepnt&) = delete;

    // A rectangle in absolute coordinates (diagnostics).
    void Base_VKTRectangle(int x1, int y1, int x2, int y2);
    // The staff that shows a score-view track.
    int Base_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN);

    // Where to draw or measure; null for a painter that draws nowhere but through its operations.
    plat::DC* pDC = nullptr;
    // False during a line's measuring pass; true during its painting pass and a whole one-bar run.
    bool painting = false;
    // The view's "Show gaps" diagnostic: the horizontal layout marks its gaps while painting.
    bool ShowGaps = false;

    VKT_xclass vVKT_xclass;
    VKT_yclass vVKT_yclass;

protected:
    virtual void Derived_VKTRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual int Derived_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) = 0;
};
