// The score painter under test: pieces from bytes, the view's lists, and a device painter that logs every
// drawing operation.
#include "PainterTestSupport.h"

#include "MusicFontTestSupport.h"

#include "document/VKT_arrange_track_info.h"
#include "platform/drawing/internal/GdiData.h"
#include "score/VKTMusicFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace painter_test {

// Logs a score painter's device calls on their way to the real drawing code, and sets up the
// document, font and bitmap that painter works with. An override stores its arguments with the
// painter's painting flag and also hands them to the base class, so the page is drawn as well as
// logged. Painted then picks out the calls of one kind whose flag was set. PainterEnvironment
// keeps the document pointer that Open sets, so Open has to run before SetMarks, SetStaffType,
// MakeView or Paint, and Paint before Image.
std::vector<Call> LoggingPainter::Painted(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.painting && c.op == op) {
            out.push_back(c);
        }
    }
    return out;
}

void LoggingPainter::Log(const std::string& op, std::vector<int> a, const std::string& text) {
    // The flag is copied at the moment of the call, so one list can hold both passes in call order
    // and Painted can still tell them apart.
    calls.push_back({op, std::move(a), text, painting});
}

bool LoggingPainter::Derived_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece_) {
    Log("bar-completed", {barN, HitEndOfPiece_ ? 1 : 0});
    // The base result is returned unchanged, so logging does not alter how the painter goes on
    // after a bar.
    return VKTscorepntForScoreView::Derived_BarCompletedHousekeepingOk(barN, HitEndOfPiece_);
}

void LoggingPainter::Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) {
    Log("fill", {llx, rrx, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y,
                 points[3].x, points[3].y});
    VKTscorepntForScoreView::Derived_VKTBlackFillRgn(llx, rrx, points);
}

int LoggingPainter::Derived_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat) {
    // The base call comes first here, unlike in the other overrides: the rectangle goes in by
    // pointer, and the log holds it as it stands after the call.
    const int h = VKTscorepntForScoreView::Derived_VKTDrawText(str, lpRect, nFormat);
    Log("drawtext", {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, static_cast<int>(nFormat)},
        str);
    return h;
}

void LoggingPainter::Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                                          int BottomStaffN) {
    Log("vline-across", {x1, x2, TopStaffN, BottomStaffN});
    VKTscorepntForScoreView::Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(x1, x2, TopStaffN,
                                                                                  BottomStaffN);
}

void LoggingPainter::Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types,
                                                int Count) {
    std::vector<int> a;
    // Three numbers a point: point i has its x at a[3 * i], its y at a[3 * i + 1] and its type at
    // a[3 * i + 2], so seven points give 21 entries.
    for (int i = 0; i < Count; ++i) {
        a.push_back(Points[i].x);
        a.push_back(Points[i].y);
        a.push_back(Types[i]);
    }
    Log("bezier", a);
    VKTscorepntForScoreView::Derived_VKTFillBezierCurve(Points, Types, Count);
}

void LoggingPainter::Derived_VKTRectangle(int x1, int y1, int x2, int y2) {
    Log("rect", {x1, y1, x2, y2});
    VKTscorepntForScoreView::Derived_VKTRectangle(x1, y1, x2, y2);
}

void LoggingPainter::Derived_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2,
                                                           int y2) {
    Log("track-rect", {ScoreViewTrackN, x1, y1, x2, y2});
    VKTscorepntForScoreView::Derived_VKTRectangleForScoreViewTrack(ScoreViewTrackN, x1, y1, x2, y2);
}

void LoggingPainter::Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                                        int nCount) {
    // Exactly nCount characters are copied, so the string needs no terminator, but nCount must not
    // be negative. The length is not among the numbers, because the text carries it.
    Log("text", {static_cast<int>(TextAlignment), x, y},
        std::string(lpszString, static_cast<std::size_t>(nCount)));
    VKTscorepntForScoreView::Derived_VKTTextOut(TextAlignment, x, y, lpszString, nCount);
}

void LoggingPainter::Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str) {
    Log("text", {static_cast<int>(TextAlignment), x, y}, str);
    VKTscorepntForScoreView::Derived_VKTTextOut(TextAlignment, x, y, str);
}

void LoggingPainter::Derived_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) {
    Log("glyph", {x, y, ScoreViewTrackN, charN});
    VKTscorepntForScoreView::Derived_draw_mark_at_xy(x, y, ScoreViewTrackN, charN);
}

void LoggingPainter::Derived_show_barN(int barN) {
    // barN says nothing about position, so the painter's current x is logged beside it, read
    // before the base call runs.
    Log("bar", {barN, vVKT_xclass.get_x_to_paint_symbol_at()});
    VKTscorepntForScoreView::Derived_show_barN(barN);
}

PainterEnvironment::PainterEnvironment() {
    musicfont::Install();
    // The size must be set before the scaled font is made. It is a global, so it stays at 96
    // afterwards, and GlyphHalfline's division by 6 holds for this size.
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
}

VKTVeltrinoDoc* PainterEnvironment::Open(const vkt_test::Bytes& bytes) {
    doc_ = env_.Open(bytes);
    for (int t = 0; t < doc_->VKTGetNDocTracks__int16(); ++t) {
        doc_->VKTGetAarrange_track_info(t)->AnalyseForScoreViewOrAnalysedTrackView(t, doc_);
    }
    return doc_;
}

void PainterEnvironment::SetMarks(int DocTrackN, const std::vector<MarkSpec>& marks) {
    // The qualified name is needed: inside the class a plain SetMarks would find this member and
    // hide the free function.
    painter_test::SetMarks(doc_, DocTrackN, marks);
}

void PainterEnvironment::SetStaffType(int DocTrackN, int StaffType) {
    doc_->VKTGetAarrange_track_info(DocTrackN)->StaffType = StaffType;
}

void PainterEnvironment::MakeView(VKTScoreViewPaintInfo* view, const std::vector<int>& docTracks) {
    view->build_sorted_Gmark_array(doc_, static_cast<int>(docTracks.size()), docTracks.data());
    view->build_sorted_key_signature_array(doc_, static_cast<int>(docTracks.size()), docTracks.data());
}

void PainterEnvironment::Paint(LoggingPainter* painter, VKTScoreViewPaintInfo* view,
                               const std::vector<int>& docTracks, const Options& o) {
    MakeView(view, docTracks);
    bitmap_ = std::make_unique<plat::Bitmap>();
    // A failed creation is reported as a test failure, but painting still goes on.
    EXPECT_TRUE(bitmap_->CreateCompatibleBitmap(o.width, o.height));
    dc.SelectObject(bitmap_.get());
    dc.FillSolidRect(plat::Rect{0, 0, o.width, o.height}, plat::RGB(255, 255, 255));
    const int NDocTracks = doc_->VKTGetNDocTracks__int16();
    // Maps document tracks to view tracks, with -1 for a track not shown. With three document
    // tracks and docTracks {2, 1} it becomes {-1, 1, 0}. The entries of docTracks index this
    // vector unchecked, so they must be below NDocTracks.
    std::vector<int> doc2view(static_cast<std::size_t>(NDocTracks), -1);
    for (std::size_t i = 0; i < docTracks.size(); ++i) {
        doc2view[static_cast<std::size_t>(docTracks[i])] = static_cast<int>(i);
    }
    const int NTracks = static_cast<int>(docTracks.size());
    // With full off, the first track count drops to 1, while NTracks and docTracks still describe
    // the whole list. Height goes before width in this call.
    painter->VKTDoIt(view, &dc, o.startingBar, doc_, o.height, o.width, NDocTracks, doc2view.data(),
                     o.full ? NTracks : 1, NTracks, docTracks.data(), o.full, o.printing, false, o.showFont,
                     false, o.showMarkPositions, o.showScale, o.variableGaps);
}

QImage PainterEnvironment::Image() const {
    return bitmap_->Data()->image;
}

} // namespace painter_test
