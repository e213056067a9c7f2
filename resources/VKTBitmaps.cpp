/*
 * Paints each picture into a memory bitmap and registers it under its id. The three painters
 * follow the same path: create the bitmap and its DC, select one into the other, fill the ground,
 * draw, deselect, register. If creation fails, a painter returns quietly and registers nothing,
 * while the remaining pictures are still attempted. Label words come from a small letter table,
 * and the pianos take their key positions from the shared keyboard geometry, so picture and
 * geometry must change together.
 */
#include "resources/VKTBitmaps.h"

#include "resources/VKTKeyboardGeometry.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/Resources.h"

#include <cstring>

namespace {

using plat::COLORREF;
using plat::RGB;

// The common ground of buttons, labels and the piano's surround; also the released colour of white
// keys outside the 88.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDark = RGB(0, 0, 0);

// A letter of the label words: five rows of '#' ink and '.' paper, all rows equally wide.
struct Letter {
    char c;
    // Widths differ between letters (5 for 'M', 2 for 'l') but not within one: the length of
    // rows[0] bounds the column index into the other four.
    const char* rows[5];
};

// Holds just the letters the current words use, and case matters. A new word may need new entries
// here, since a letter that is not found is left out of the picture without an error.
const Letter kLetters[] = {
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}}, {'S', {"###", "#..", "###", "..#", "###"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},           {'C', {"###", "#..", "#..", "#..", "###"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},           {'u', {"...", "#.#", "#.#", "#.#", "###"}},
    {'t', {".#.", "###", ".#.", ".#.", ".##"}},           {'e', {"...", "###", "###", "#..", "###"}},
    {'o', {"...", "###", "#.#", "#.#", "###"}},           {'l', {"#.", "#.", "#.", "#.", "##"}},
    {'c', {"...", "###", "#..", "#..", "###"}},           {'h', {"#..", "#..", "###", "#.#", "#.#"}},
    {'r', {"...", "#.#", "##.", "#..", "#.."}},           {'v', {"...", "#.#", "#.#", "#.#", ".#."}},
    {'b', {"#..", "#..", "###", "#.#", "###"}},           {'a', {"...", "##.", ".##", "#.#", "###"}},
    {'n', {"...", "##.", "#.#", "#.#", "#.#"}},
};

const Letter* LetterOf(char c) {
    for (const Letter& letter : kLetters) {
        if (letter.c == c) {
            return &letter;
        }
    }
    return nullptr;
}

// Ink width of the word with one blank column between letters. "Mute" is 5 + 3 + 3 + 3 plus 3
// gaps, so 17.
int WordWidth(const char* word) {
    int width = 0;
    for (const char* p = word; *p != '\0'; ++p) {
        if (const Letter* letter = LetterOf(*p)) {
            // The gap is added before a letter and only once something precedes it, so the word
            // has no blank column at either end to upset the centring.
            width += static_cast<int>(std::strlen(letter->rows[0])) + (width > 0 ? 1 : 0);
        }
    }
    return width;
}

// The word centred across the bitmap, its letters on rows 1 to 5.
void Label(plat::UINT id, int width, const char* word) {
    plat::Bitmap bitmap;
    plat::MemoryDC dc;
    if (!bitmap.CreateCompatibleBitmap(width, kLabelBitmapHeight) || !dc.CreateCompatibleDC(nullptr)) {
        return;
    }
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(plat::Rect{0, 0, width, kLabelBitmapHeight}, kFace);
    // An odd remainder leaves the spare column on the right: "Mute" in 22 starts at (22 - 17) / 2
    // = 2, with 3 columns after it.
    int x = (width - WordWidth(word)) / 2;
    for (const char* p = word; *p != '\0'; ++p) {
        const Letter* letter = LetterOf(*p);
        // Skipped without moving x, just as WordWidth leaves the letter out, so the rest stays
        // centred.
        if (letter == nullptr) {
            continue;
        }
        const int letterWidth = static_cast<int>(std::strlen(letter->rows[0]));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < letterWidth; ++column) {
                if (letter->rows[row][column] == '#') {
                    dc.SetPixel(x + column, 1 + row, kDark);
                }
            }
        }
        x += letterWidth + 1;
    }
    // Takes the finished bitmap out of the DC before it is handed on; the cast gives the null
    // pointer the bitmap type.
    dc.SelectObject(static_cast<plat::Bitmap*>(nullptr));
    plat::RegisterBitmapResourceFromBitmap(id, bitmap);
}

// A square button: raised with light upper-left and dark lower-right edges, or sunken the other
// way round with its centre one pixel lower and further right.
void ToggleButton(plat::UINT id, bool pressed, COLORREF centre) {
    constexpr int n = kToggleBitmapSide;
    plat::Bitmap bitmap;
    plat::MemoryDC dc;
    if (!bitmap.CreateCompatibleBitmap(n, n) || !dc.CreateCompatibleDC(nullptr)) {
        return;
    }
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(plat::Rect{0, 0, n, n}, kFace);
    const COLORREF outerTopLeft = pressed ? kDark : kLight;
    const COLORREF innerTopLeft = pressed ? kShadow : kFace;
    const COLORREF outerBottomRight = pressed ? kLight : kDark;
    const COLORREF innerBottomRight = pressed ? kFace : kShadow;
    // Right and bottom bounds are exclusive, so this is a single row of pixels. The upper-left
    // edges go first and the lower-right ones over them, which gives the two shared corners, (12,
    // 0) and (0, 12), the lower-right colour. The inner ring is drawn in the same order.
    dc.FillSolidRect(plat::Rect{0, 0, n, 1}, outerTopLeft);
    dc.FillSolidRect(plat::Rect{0, 0, 1, n}, outerTopLeft);
    dc.FillSolidRect(plat::Rect{1, 1, n - 1, 2}, innerTopLeft);
    dc.FillSolidRect(plat::Rect{1, 1, 2, n - 1}, innerTopLeft);
    dc.FillSolidRect(plat::Rect{0, n - 1, n, n}, outerBottomRight);
    dc.FillSolidRect(plat::Rect{n - 1, 0, n, n}, outerBottomRight);
    dc.FillSolidRect(plat::Rect{1, n - 2, n - 1, n - 1}, innerBottomRight);
    dc.FillSolidRect(plat::Rect{n - 2, 1, n - 1, n - 1}, innerBottomRight);
    const int shift = pressed ? 1 : 0;
    // A dark 5 by 5 square whose middle 3 by 3 is then coloured, leaving a one-pixel outline.
    // Released it covers pixels 4 to 8 of 0 to 12, exactly central; pressed, 5 to 9.
    dc.FillSolidRect(plat::Rect{4 + shift, 4 + shift, 9 + shift, 9 + shift}, kDark);
    dc.FillSolidRect(plat::Rect{5 + shift, 5 + shift, 8 + shift, 8 + shift}, centre);
    dc.SelectObject(static_cast<plat::Bitmap*>(nullptr));
    plat::RegisterBitmapResourceFromBitmap(id, bitmap);
}

// A piano of keys First to Last, released: white keys between black lines on the right of each
// white spot, black keys a pixel round their spots from the keys' top edge down to the white
// spots, and every spot in the colour of its released key (grey on white keys outside the 88).
void Keyboard(plat::UINT id, int width, bool extended, int first, int last) {
    constexpr int kKeysTop = 4;
    constexpr int kKeysBottom = 76;
    plat::Bitmap bitmap;
    plat::MemoryDC dc;
    if (!bitmap.CreateCompatibleBitmap(width, kKeyboardHeight) || !dc.CreateCompatibleDC(nullptr)) {
        return;
    }
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(plat::Rect{0, 0, width, kKeyboardHeight}, kFace);
    // The flag selects the layout the spots are measured in, so it has to agree with the bitmap
    // width and key range passed along with it.
    const plat::Rect lowest = VKTKeySpot(first, extended);
    const plat::Rect highest = VKTKeySpot(last, extended);
    // One pixel wider than the outer spots on both sides, making room for the border lines.
    const plat::Rect keys{lowest.left - 1, kKeysTop, highest.right + 1, kKeysBottom};
    dc.FillSolidRect(keys, kLight);
    dc.FillSolidRect(plat::Rect{keys.left, keys.top, keys.right, keys.top + 1}, kDark);
    dc.FillSolidRect(plat::Rect{keys.left, keys.bottom - 1, keys.right, keys.bottom}, kDark);
    // There is no matching fill for the right border: the line after the last white key falls on
    // it, at keys.right - 1. That relies on the last key being white, as 127 and 108 both are.
    dc.FillSolidRect(plat::Rect{keys.left, keys.top, keys.left + 1, keys.bottom}, kDark);
    for (int key = first; key <= last; ++key) {
        if (!VKTIsBlackKey(key)) {
            const plat::Rect spot = VKTKeySpot(key, extended);
            dc.FillSolidRect(plat::Rect{spot.right, keys.top, spot.right + 1, keys.bottom}, kDark);
        }
    }
    for (int key = first; key <= last; ++key) {
        const plat::Rect spot = VKTKeySpot(key, extended);
        if (VKTIsBlackKey(key)) {
            dc.FillSolidRect(plat::Rect{spot.left - 1, keys.top, spot.right + 1, kVKTWhiteSpotTop}, kDark);
        } else if (key < kVKTLowest88Key || key > kVKTHighest88Key) {
            dc.FillSolidRect(spot, kFace);
        }
    }
    dc.SelectObject(static_cast<plat::Bitmap*>(nullptr));
    plat::RegisterBitmapResourceFromBitmap(id, bitmap);
}

} // namespace

// Both states of a button share one centre colour, so they differ only in edges and shift. A
// label's width must hold its word: "Mute", the widest at 17, fits in 22, and "Rec" takes 11 of
// its 16.
void VKTRegisterBitmaps() {
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    ToggleButton(kBitmapMuteReleased, false, kYellow);
    ToggleButton(kBitmapMutePressed, true, kYellow);
    ToggleButton(kBitmapSoloReleased, false, kBlue);
    ToggleButton(kBitmapSoloPressed, true, kBlue);
    ToggleButton(kBitmapRecReleased, false, kRed);
    ToggleButton(kBitmapRecPressed, true, kRed);
    Label(kBitmapLabelChor, 22, "Chor");
    Label(kBitmapLabelRevb, 22, "Revb");
    Label(kBitmapLabelPan, 22, "Pan");
    Label(kBitmapLabelMute, 22, "Mute");
    Label(kBitmapLabelSolo, 22, "Solo");
    Label(kBitmapLabelRec, 16, "Rec");
    Keyboard(kBitmapKeyboardExtended, kKeyboardExtendedWidth, true, 0, 127);
    Keyboard(kBitmapKeyboard88, kKeyboard88Width, false, kVKTLowest88Key, kVKTHighest88Key);
}
