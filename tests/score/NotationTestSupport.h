// Painting hand-made marks of one or more tracks and reading back what the notation classes asked
// the painter for: beams, stems, heads, accidentals, ties and tuplet brackets. Cell 96, "Variable
// gaps" off.
#pragma once

#include "PainterTestSupport.h"
#include "support/program/NotationFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace notation_test {

using painter_test::Call;
using painter_test::MarkSpec;

// Also logs ties ("tie": lx, rx, y, y1, y2, y3, y4, convex) and tuplets ("tuplet": track, lx, rx,
// left half-line, right half-line, beams above, number), in both passes.
class NotationPainter : public painter_test::LoggingPainter {
public:
    std::vector<Call> All(const std::string& op) const;
    // Track 0's staff y adjustment when the last band or tie was drawn (both take absolute y).
    int YAdjustment(int /*ScoreViewTrackN*/) const { return yAdjustment_; }
    void Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) override;

protected:
    void Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                            bool ConvexUpwards) override;
    void Derived_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx, int LeftHalflineN,
                                                int RightHalflineN, bool BeamsAbove, int number) override;

private:
    int yAdjustment_ = 0;
};

// The painted score of a piece.
class Painted {
public:
    explicit Painted(const Piece& piece, painter_test::PainterEnvironment::Options options = {});
    // A fixture's marks with its edits, painted on its page (with extra features when it asks).
    explicit Painted(const Fixture& fixture);
    NotationPainter& P() { return *painter_; }
    painter_test::PainterEnvironment& Env() { return env_; }
    // The marks of a document track, to set fields SetMarks leaves zero before painting again.
    VKT_NoteOrRest_mark_info* Mark(int DocTrackN, int i);
    void Repaint(painter_test::PainterEnvironment::Options options = {});

    // Painted glyphs of one code; stems (2 wide, more than a line high); beam fills.
    std::vector<Call> Glyphs(int code) const;
    std::vector<Call> Stems() const;
    std::vector<Call> Fills() const;

private:
    painter_test::PainterEnvironment env_;
    VKTScoreViewPaintInfo view_;
    std::unique_ptr<NotationPainter> painter_;
    std::vector<int> docTracks_;
    Piece piece_;
};

} // namespace notation_test
