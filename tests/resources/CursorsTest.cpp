// The program's own cursors as registered at start-up: cursor 132 is the drawn picture, with its
// hot spot at the arrow's tip.
#include "resources/VKTCursors.h"
#include "resources/VKTIcons.h"

#include "platform/drawing/Cursors.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstddef>

extern const unsigned char VKT_Cursor132Png[];
extern const std::size_t VKT_Cursor132Png_Size;

namespace {

using namespace plat;

TEST(ProgramCursors, TheBeatDeletingCursorIsTheDrawnPictureWithItsHotSpotAtTheTip) {
    VKTRegisterIcons();
    const Cursor cursor = LoadCursor(132);
    ASSERT_FALSE(cursor.IsNull());
    EXPECT_EQ(cursor.ToQCursor()->hotSpot(), QPoint(0, 0));
    const QImage shown = cursor.ToQCursor()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(32, 32));

    QImage drawn;
    ASSERT_TRUE(drawn.loadFromData(VKT_Cursor132Png, static_cast<int>(VKT_Cursor132Png_Size), "PNG"));
    EXPECT_EQ(shown, drawn.convertToFormat(QImage::Format_ARGB32));

    // The picture: the arrow's black tip on the hot spot, white inside it, a red cross below its
    // right, and clear where nothing is drawn.
    EXPECT_EQ(shown.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(shown.pixel(2, 5), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(shown.pixel(31, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(0, 31)), 0);
    int red = 0;
    for (int y = 16; y < 32; ++y) {
        for (int x = 14; x < 32; ++x) {
            const QRgb p = shown.pixel(x, y);
            red += qAlpha(p) == 255 && qRed(p) > 180 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    EXPECT_GE(red, 40) << "the cross";
}

} // namespace
