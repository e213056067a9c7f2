// The ink box of one glyph of the music font in device pixels, relative to the glyph's origin on
// the baseline, y growing downwards.
#pragma once

struct VKTGlyphInfo {
    int top;
    int bottom;
    int left;
    int right;
    int width;
    int height;
    // Pixels added to y where the glyph is drawn, to centre it on its half-line.
    int vertical_adjustment;
};
