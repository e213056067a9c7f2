// Where each key's spot lies on the keyboard window's two bitmaps, in the bitmaps' pixels: the
// keyboard control paints the spots, and the bitmaps are drawn with their keys where the spots fall.
// An octave is 83 pixels wide; on the 88-key bitmap (keys 21 to 108) everything is 141 pixels
// further left than on the extended one (keys 0 to 127). Rectangles exclude their right and bottom.
#pragma once

#include "platform/core/Geometry.h"

struct VKTKeyClassSpot {
    int left;
    int right;
    bool black;
};

// By key number modulo 12, from C.
inline constexpr VKTKeyClassSpot kVKTKeyClassSpots[12] = {
    {7, 18, false}, {14, 20, true},  {19, 30, false}, {28, 34, true},  {31, 41, false}, {42, 52, false},
    {48, 54, true}, {53, 64, false}, {62, 68, true},  {65, 77, false}, {76, 82, true},  {78, 89, false},
};
inline constexpr int kVKTKeyOctaveWidth = 83;
inline constexpr int kVKTKeyboard88Shift = 141;
inline constexpr int kVKTWhiteSpotTop = 41;
inline constexpr int kVKTWhiteSpotBottom = 64;
inline constexpr int kVKTBlackSpotTop = 17;
inline constexpr int kVKTBlackSpotBottom = 40;
inline constexpr int kVKTLowest88Key = 21;
inline constexpr int kVKTHighest88Key = 108;

inline bool VKTIsBlackKey(int KeyN) {
    return kVKTKeyClassSpots[KeyN % 12].black;
}

// Key number 0 to 127.
inline plat::Rect VKTKeySpot(int KeyN, bool Extended) {
    const VKTKeyClassSpot& c = kVKTKeyClassSpots[KeyN % 12];
    const int x = kVKTKeyOctaveWidth * (KeyN / 12) - (Extended ? 0 : kVKTKeyboard88Shift);
    return c.black ? plat::Rect{x + c.left, kVKTBlackSpotTop, x + c.right, kVKTBlackSpotBottom}
                   : plat::Rect{x + c.left, kVKTWhiteSpotTop, x + c.right, kVKTWhiteSpotBottom};
}
