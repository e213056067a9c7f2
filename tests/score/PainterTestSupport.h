// The score painter under test: pieces made from bytes, the view's lists built from them, and a
// device painter that logs every drawing operation it is asked for (and still draws it into a
// memory bitmap). The music font is measured at cell 96.
#pragma once

#include "support/program/MarkFixtures.h"
#include "support/program/ScoreTestSupport.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTScoreViewPaintInfo.h"
#include "score/VKTscorepntForScoreView.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace painter_test {

// One drawing operation as the painter asked for it.
struct Call {
    std::string
        op; // "rect", "track-rect", "glyph", "text", "vline-across", "bezier", "fill", "drawtext", "bar"
    std::vector<int> a;
    std::string text;
    bool painting = false;
};

class LoggingPainter : public VKTscorepntForScoreView {
public:
    std::vector<Call> calls;
    // Only the painting pass's calls of one kind.
    std::vector<Call> Painted(const std::string& op) const;

    // The slots that tests call straight.
    void Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) override;
    using VKTscorepntForScoreView::Derived_VKTDrawTie;

protected:
    bool Derived_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece_) override;
    int Derived_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat) override;
    void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                              int BottomStaffN) override;
    void Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count) override;
    void Derived_VKTRectangle(int x1, int y1, int x2, int y2) override;
    void Derived_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2, int y2) override;
    void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                            int nCount) override;
    void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str) override;
    void Derived_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) override;
    void Derived_show_barN(int barN) override;

private:
    void Log(const std::string& op, std::vector<int> a, const std::string& text = std::string());
};

// The font at cell 96, the document open and its tracks analysed for the score.
class PainterEnvironment {
public:
    PainterEnvironment();
    VKTVeltrinoDoc* Open(const vkt_test::Bytes& bytes);
    VKTVeltrinoDoc* Doc() { return doc_; }
    // Replaces the marks of a document track with these, between the two markers.
    void SetMarks(int DocTrackN, const std::vector<MarkSpec>& marks);
    void SetStaffType(int DocTrackN, int StaffType);

    // The view's lists for the document tracks shown, as a score view builds them.
    void MakeView(VKTScoreViewPaintInfo* view, const std::vector<int>& docTracks);

    struct Options {
        bool full = true;
        int width = 1600;
        int height = 1200;
        bool printing = false;
        bool variableGaps = false;
        bool showMarkPositions = false;
        bool showFont = false;
        bool showScale = false;
        int startingBar = 1;
    };
    // Paints a page of the document tracks into a memory bitmap; the view keeps the lists.
    void Paint(LoggingPainter* painter, VKTScoreViewPaintInfo* view, const std::vector<int>& docTracks,
               const Options& options);
    QImage Image() const;

    plat::MemoryDC dc;

private:
    vkt_test::ScoreEnvironment env_;
    VKTVeltrinoDoc* doc_ = nullptr;
    std::unique_ptr<plat::Bitmap> bitmap_;
};

// The half-line of a staff-relative y of a glyph (y = 6 n + 1 at cell 96).
inline int GlyphHalfline(int y) {
    return (y - 1) / 6;
}

} // namespace painter_test
