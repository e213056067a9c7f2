// The painter's diagnostic pictures: every code of the music font in a grid ("Show font") and the
// rulers from the page's corner ("Show scale").
#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTFontInfo.h"
#include "score/VKTscorepnt.h"

namespace {

// The ShowFont grid: 16 columns of 70 units by rows of 50.
constexpr int kCellWidth = 70;
constexpr int kCellHeight = 50;

struct Ruler {
    int grey;
    int step;
    int length;
};

constexpr Ruler kRulers[] = {{192, 5, 3},  {128, 10, 9},   {64, 50, 19},
                             {0, 100, 29}, {192, 500, 39}, {128, 1000, 49}};
// Ruler ticks run this far from the corner.
constexpr int kRulerLength = 1000;

} // namespace

void VKTscorepnt::VKTpaint_marks_on_lines_ShowFont() {
    VKT_ROUTINE_INFO();
    VKT_CSaveDC saved(pDC);
    pDC->SetTextAlign(plat::TA_BASELINE);
    pDC->SelectStockObject(plat::WHITE_BRUSH);
    vVKT_xclass.init_for_measuring();
    for (int k = 0; k < 256; ++k) {
        const int x = (k % 16 + 1) * kCellWidth;
        const int y = (k / 16 + 1) * kCellHeight;
        pDC->MoveTo(x - kCellWidth / 2, y);
        pDC->LineTo(x + kCellWidth / 2, y);
        pDC->MoveTo(x, y - kCellHeight / 2);
        pDC->LineTo(x, y + kCellHeight / 2);
        const VKTGlyphInfo* g = VKTFontInfo::VKTGetpVKTGlyphInfo(k);
        Base_VKTRectangle(g->left + x - 2, g->top + y - 2, g->right + x + 3, g->bottom + y + 3);
        const char ch = static_cast<char>(k);
        Base_VKTTextOut(plat::TA_BASELINE, x, y, &ch, 1);
        if (ShowMarkPositions) {
            pDC->SetPixel(x, y, plat::RGB(0, 255, 0));
        }
    }
}

void VKTscorepnt::instrumentation_op() {
    VKT_ROUTINE_INFO();
    corner(0, 0);
}

void VKTscorepnt::corner(int x, int y) {
    VKT_ROUTINE_INFO();
    vVKT_yclass.diag_op(true);
    plat::Pen* pOldPen = pDC->GetCurrentPen();
    for (const Ruler& ruler : kRulers) {
        plat::Pen pen;
        pen.CreatePen(plat::PS_SOLID, 1, plat::RGB(ruler.grey, ruler.grey, ruler.grey));
        pDC->SelectObject(&pen);
        for (int i = kRulerLength; i >= 1; i -= ruler.step) {
            const int dy = y == 0 ? i : -i;
            const int dx = x == 0 ? i : -i;
            Diagnostichline(x - (ruler.length - 1) / 2, y + dy, ruler.length, 1);
            Diagnosticvline(x + dx, y - (ruler.length - 1) / 2, ruler.length, 1);
        }
        pDC->SelectObject(pOldPen);
    }
    pDC->SetPixel(0, 0, plat::RGB(0, 0, 255));
    vVKT_yclass.diag_op(false);
}

void VKTscorepnt::Diagnostichline(int x, int y, int /*length*/, int thickness) {
    VKT_ROUTINE_INFO();
    // Every horizontal tick is a whole ruler's length, so the left ruler reads as a grid.
    if (painting) {
        Base_VKTRectangle(x, y, x + kRulerLength, y + thickness);
    }
}

void VKTscorepnt::Diagnosticvline(int x, int y, int length, int thickness) {
    VKT_ROUTINE_INFO();
    if (painting) {
        Base_VKTRectangle(x, y, x + thickness, y + length);
    }
}
