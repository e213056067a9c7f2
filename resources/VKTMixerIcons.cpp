/*
 * Draws the mixer's transport pictures pixel by pixel and registers each one under its icon id. A
 * drawing function makes a Canvas of the wanted size, paints one or two shapes, adds the caption
 * from a tiny built-in font and registers the result; the Canvas lives only for that one call.
 * Every shape ends in Canvas::Set, which drops pixels outside the picture, so no shape can write
 * beyond the buffer. VKTRegisterMixerIcons runs through all the pictures, pressed forms filled and
 * released forms in outline.
 */
#include "resources/VKTMixerIcons.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/Resources.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Colours are 0xAARRGGBB. The leading FF makes them opaque; without it a pixel would count as
// transparent, like the zeros a Canvas starts with.
constexpr std::uint32_t kInk = 0xFF202020;
constexpr std::uint32_t kGreen = 0xFF20A020;
constexpr std::uint32_t kBlue = 0xFF2040C0;
constexpr std::uint32_t kDarkRed = 0xFF900000;
constexpr std::uint32_t kGrey = 0xFF606060;

// A letter of the captions: five rows of '#' ink and '.' paper, all rows equally wide.
struct Letter {
    char c;
    const char* rows[5];
};

// Holds just the letters the captions use, and case matters: 'P' and 'p' are separate entries. A
// new caption word needs its missing letters added here, or they are left out of the picture
// without notice.
const Letter kLetters[] = {
    {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'S', {"###", "#..", "###", "..#", "###"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'l', {"#.", "#.", "#.", "#.", "##"}},
    {'a', {"...", "##.", ".##", "#.#", "###"}},
    {'y', {"#.#", "#.#", "###", "..#", "###"}},
    {'u', {"...", "#.#", "#.#", "#.#", "###"}},
    {'s', {"...", "###", "##.", "..#", "###"}},
    {'e', {"...", "###", "###", "#..", "###"}},
    {'w', {".....", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'t', {".#.", "###", ".#.", ".#.", ".##"}},
    {'o', {"...", "###", "#.#", "#.#", "###"}},
    {'p', {"...", "###", "#.#", "###", "#.."}},
    {'c', {"...", "###", "#..", "#..", "###"}},
};

// Returns null for a character without an entry; Caption tests for this in both its passes.
const Letter* LetterOf(char c) {
    for (const Letter& letter : kLetters) {
        if (letter.c == c) {
            return &letter;
        }
    }
    return nullptr;
}

// A picture being drawn: ARGB pixels, 0 transparent.
class Canvas {
public:
    Canvas(int width, int height)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width * height), 0) {
        VKT_ROUTINE_INFO();
    }

    void Set(int x, int y, std::uint32_t colour) {
        VKT_ROUTINE_INFO();
        // Pixels are stored row by row from the top, so (x, y) is at y * Width + x. Without the
        // check, an x equal to Width would land on the start of the next row.
        if (x >= 0 && y >= 0 && x < Width && y < Height) {
            Pixels[static_cast<std::size_t>(y * Width + x)] = colour;
        }
    }
    // Right and bottom are excluded, so a range with right <= left paints nothing, and right -
    // left is the width.
    void Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
        VKT_ROUTINE_INFO();
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Set(x, y, colour);
            }
        }
    }
    // A rectangle, filled with the colour and edged in ink, or only edged in the colour.
    void Box(int left, int top, int right, int bottom, std::uint32_t colour, bool filled) {
        VKT_ROUTINE_INFO();
        if (filled) {
            Fill(left, top, right, bottom, colour);
        }
        // The edges come after the filling because they lie inside the rectangle and must cover
        // it. For Stop, 31 to 49 gives 18 columns with edges at 31 and 48.
        const std::uint32_t edge = filled ? kInk : colour;
        Fill(left, top, right, top + 1, edge);
        Fill(left, bottom - 1, right, bottom, edge);
        Fill(left, top, left + 1, bottom, edge);
        Fill(right - 1, top, right, bottom, edge);
    }
    // A triangle with its point at (tipX, midY) and its upright side at x = baseX, half as high
    // as wide: filled, or as its outline.
    void Triangle(int baseX, int tipX, int midY, std::uint32_t colour, bool filled) {
        VKT_ROUTINE_INFO();
        const int length = std::abs(tipX - baseX);
        const int step = tipX > baseX ? 1 : -1;
        for (int i = 0; i <= length; ++i) {
            // The half height shrinks by one every two columns through the integer division. For
            // Play, base 30 and tip 50 give length 20: half is 10 at the base (rows 3 to 23), 9
            // for the next two columns, and 0 at the tip.
            const int half = (length - i) / 2;
            const int x = baseX + i * step;
            if (filled) {
                Fill(x, midY - half, x + 1, midY + half + 1, colour);
            }
            const std::uint32_t edge = filled ? kInk : colour;
            Set(x, midY - half, edge);
            Set(x, midY + half, edge);
            // Closes the upright side. The other columns get only their two edge pixels, which
            // would leave the outline open at the base.
            if (i == 0) {
                Fill(x, midY - half, x + 1, midY + half + 1, edge);
            }
        }
    }
    void Circle(int cx, int cy, int r, std::uint32_t colour, bool filled) {
        VKT_ROUTINE_INFO();
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                // Compares squared distances, so no root is needed. The outline is the ring
                // between r - 1 and r: for r = 8, the pixels with 49 < d2 <= 64. Unlike the other
                // shapes, a filled circle gets no ink edge.
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (filled && d2 <= r * r) {
                    Set(x, y, colour);
                } else if (d2 <= r * r && d2 > (r - 1) * (r - 1)) {
                    Set(x, y, colour);
                }
            }
        }
    }
    // The caption centred across the picture, its letters on five rows from Top.
    void Caption(const char* word, int top) {
        VKT_ROUTINE_INFO();
        // The first pass measures the word with a one-pixel gap between letters, the second draws
        // it. "Play" is 3 + 2 + 3 + 3 plus 3 gaps, 14 pixels, so on a 79-pixel picture it starts
        // at x = 32.
        int width = 0;
        for (const char* p = word; *p != '\0'; ++p) {
            if (const Letter* letter = LetterOf(*p)) {
                width += static_cast<int>(std::strlen(letter->rows[0])) + (width > 0 ? 1 : 0);
            }
        }
        int x = (Width - width) / 2;
        for (const char* p = word; *p != '\0'; ++p) {
            const Letter* letter = LetterOf(*p);
            if (letter == nullptr) {
                continue;
            }
            const int letterWidth = static_cast<int>(std::strlen(letter->rows[0]));
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < letterWidth; ++column) {
                    if (letter->rows[row][column] == '#') {
                        Set(x + column, top + row, kInk);
                    }
                }
            }
            x += letterWidth + 1;
        }
    }
    void Register(plat::UINT id) const {
        VKT_ROUTINE_INFO();
        plat::RegisterIconResourceFromPixels(id, Width, Height, Pixels.data());
    }

    const int Width;
    const int Height;

private:
    std::vector<std::uint32_t> Pixels;
};

// The picture sits above the caption: rows 2 to 22 of a square icon, 3 to 23 of a wide one.
void Play(plat::UINT id, bool filled) {
    Canvas c(kMixerWideIconWidth, kMixerWideIconHeight);
    c.Triangle(30, 50, 13, kGreen, filled);
    c.Caption("Play", 26);
    c.Register(id);
}

void Stop(plat::UINT id, bool filled) {
    Canvas c(kMixerWideIconWidth, kMixerWideIconHeight);
    c.Box(31, 4, 49, 22, kDarkRed, filled);
    c.Caption("Stop", 26);
    c.Register(id);
}

void Pause(plat::UINT id, bool filled) {
    Canvas c(kMixerSquareIconSide, kMixerSquareIconSide);
    c.Box(9, 4, 14, 21, kBlue, filled);
    c.Box(18, 4, 23, 21, kBlue, filled);
    c.Caption("Pause", 25);
    c.Register(id);
}

void Rewind(plat::UINT id, bool filled) {
    Canvas c(kMixerSquareIconSide, kMixerSquareIconSide);
    // The tip lies left of the base, so the triangle is drawn leftwards. The second one's tip
    // touches the first one's base column, 16.
    c.Triangle(16, 4, 12, kBlue, filled);
    c.Triangle(28, 16, 12, kBlue, filled);
    c.Caption("Rew", 25);
    c.Register(id);
}

// One step: a short bar and a triangle pointing at it.
void Step(plat::UINT id, bool filled) {
    Canvas c(kMixerSquareIconSide, kMixerSquareIconSide);
    c.Triangle(7, 20, 12, kBlue, filled);
    c.Box(21, 5, 25, 20, kBlue, filled);
    c.Caption("Step", 25);
    c.Register(id);
}

// Has one form only, a grey outline, and so takes no filled flag; Record is the same.
void FastForward(plat::UINT id) {
    Canvas c(kMixerSquareIconSide, kMixerSquareIconSide);
    c.Triangle(4, 16, 12, kGrey, false);
    c.Triangle(16, 28, 12, kGrey, false);
    c.Caption("FF", 25);
    c.Register(id);
}

void Record(plat::UINT id) {
    Canvas c(kMixerSquareIconSide, kMixerSquareIconSide);
    c.Circle(16, 12, 8, kGrey, false);
    c.Caption("Rec", 25);
    c.Register(id);
}

} // namespace

// True stands for the pressed form and false for the released one. Each id must get the form its
// name promises, as the drawing functions don't check the pairing.
void VKTRegisterMixerIcons() {
    Play(kIconMixerPlayPressed, true);
    Play(kIconMixerPlayReleased, false);
    Stop(kIconMixerStopPressed, true);
    Stop(kIconMixerStopReleased, false);
    Pause(kIconMixerPausePressed, true);
    Pause(kIconMixerPauseReleased, false);
    Rewind(kIconMixerRewindPressed, true);
    Rewind(kIconMixerRewindReleased, false);
    Step(kIconMixerStepPressed, true);
    Step(kIconMixerStepReleased, false);
    FastForward(kIconMixerFastForward);
    Record(kIconMixerRecord);
}
