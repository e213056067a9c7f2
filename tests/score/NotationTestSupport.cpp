// Painting hand-made marks and reading back what the notation classes asked the painter for.
#include "NotationTestSupport.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKT_arrange_track_info.h"

namespace notation_test {

// Reads the log without looking at `painting`, so a mark logged while measuring and again while
// painting comes back twice, in call order.
std::vector<Call> NotationPainter::All(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
        if (c.op == op) {
            out.push_back(c);
        }
    }
    return out;
}

void NotationPainter::Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) {
    // Taken before the base class handles the band, so that YAdjustment() belongs to the band just
    // drawn. The index stays 0 whichever staff the band is on.
    yAdjustment_ = vVKT_yclass.get_y_adjustment(0);
    LoggingPainter::Derived_VKTBlackFillRgn(llx, rrx, points);
}

void NotationPainter::Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                                         bool ConvexUpwards) {
    yAdjustment_ = vVKT_yclass.get_y_adjustment(0);
    // The arguments are kept as ints, so ConvexUpwards ends up as 1 or 0 in a[7]; `painting` tells
    // the two passes apart.
    calls.push_back({"tie", {lx, rx, y, y1, y2, y3, y4, ConvexUpwards ? 1 : 0}, std::string(), painting});
    LoggingPainter::Derived_VKTDrawTie(lx, rx, y, y1, y2, y3, y4, ConvexUpwards);
}

void NotationPainter::Derived_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx,
                                                             int LeftHalflineN, int RightHalflineN,
                                                             bool BeamsAbove, int number) {
    calls.push_back({"tuplet",
                     {ScoreViewTrackN, lx, rx, LeftHalflineN, RightHalflineN, BeamsAbove ? 1 : 0, number},
                     std::string(),
                     painting});
    LoggingPainter::Derived_VKTDrawMultipletDigitsAndLines(ScoreViewTrackN, lx, rx, LeftHalflineN,
                                                           RightHalflineN, BeamsAbove, number);
}

Painted::Painted(const Piece& piece, painter_test::PainterEnvironment::Options options) : piece_(piece) {
    for (std::size_t t = 0; t < piece.tracks.size(); ++t) {
        // Document tracks count from 1 here, so a piece of two tracks paints {1, 2}.
        docTracks_.push_back(static_cast<int>(t) + 1);
    }
    env_.Open(PieceFile(piece));
    // The marks are set on the open document, so this has to follow Open, and it has to precede
    // Paint for them to show.
    SetPieceMarks(env_.Doc(), piece);
    painter_ = std::make_unique<NotationPainter>();
    env_.Paint(painter_.get(), &view_, docTracks_, options);
}

Painted::Painted(const Fixture& fixture) : piece_(fixture.piece) {
    for (std::size_t t = 0; t < piece_.tracks.size(); ++t) {
        docTracks_.push_back(static_cast<int>(t) + 1);
    }
    env_.Open(PieceFile(piece_));
    SetPieceMarks(env_.Doc(), piece_);
    // The edit finds the marks already in place and runs before painting, so its changes reach the
    // page. A fixture without an edit keeps the marks as set.
    if (fixture.edit) {
        fixture.edit(env_.Doc());
    }
    painter_test::PainterEnvironment::Options page;
    page.width = fixture.width;
    page.height = fixture.height;
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // The flag belongs to the application and not to this page, so its value is put back after
    // painting; otherwise the fixture's choice would carry over into later tests.
    const bool features = app->VKTGetFeaturesEnabled();
    app->VKTSetFeaturesEnabled(fixture.extraFeatures);
    painter_ = std::make_unique<NotationPainter>();
    env_.Paint(painter_.get(), &view_, docTracks_, page);
    app->VKTSetFeaturesEnabled(features);
}

VKT_NoteOrRest_mark_info* Painted::Mark(int DocTrackN, int i) {
    return notation_test::Mark(env_.Doc(), DocTrackN, i);
}

void Painted::Repaint(painter_test::PainterEnvironment::Options options) {
    // A fresh painter starts with its own log, so calls from the earlier paint are not counted
    // again. The old painter is destroyed, and a reference taken from P() before this call is no
    // longer valid.
    painter_ = std::make_unique<NotationPainter>();
    env_.Paint(painter_.get(), &view_, docTracks_, options);
}

std::vector<Call> Painted::Glyphs(int code) const {
    std::vector<Call> out;
    for (const Call& c : painter_->Painted("glyph")) {
        if (c.a[3] == code) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Call> Painted::Stems() const {
    std::vector<Call> out;
    for (const Call& c : painter_->Painted("track-rect")) {
        // a[1] to a[4] are left, top, right and bottom. The height test keeps out a rectangle of 2
        // by 2, which is no taller than a staff line.
        if (c.a[3] - c.a[1] == 2 && c.a[4] - c.a[2] > 2) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Call> Painted::Fills() const {
    return painter_->Painted("fill");
}

} // namespace notation_test
