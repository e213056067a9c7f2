// The byte texts of an event: bytes in hex, and a meta event's data (cursor after it, beyond 1000 bytes
// skipped, past the end refused).
#include "midi/MidiInfo.h"

#include "foundation/VKTData.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(ByteTexts, Nbytes) {
    const Bytes bytes = {0x00, 0x7F, 0x80, 0xFF};
    EXPECT_EQ(VKT_Nbytes2CString(4, bytes.data()), " 0x00 0x7F 0x80 0xFF");
    EXPECT_EQ(VKT_Nbytes2CString(0, bytes.data()), "");
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(bytes.data(), 4);
    EXPECT_EQ(VKT_Nbytes2CString(3u, &cursor), " 0x00 0x7F 0x80");
    EXPECT_EQ(cursor.VKT_GetOffset(), 3);
    EXPECT_EQ(VKT_Nbytes2CString(0u, &cursor), "");
    EXPECT_EQ(cursor.VKT_GetOffset(), 3);
}

TEST(ByteTexts, MetaEventLeavesTheCursorAfterItsData) {
    const Bytes bytes = {0x4F, 0x62, 0x6F, 0x65, 0x99};
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(bytes.data(), 5);
    EXPECT_EQ(VKT_MetaEvent2CString(0xFF, 0x04, 4, &cursor),
              " 0xFF 0x04 (Instrument Name) v0x00000004 0x4F 0x62 0x6F 0x65 (Oboe)");
    EXPECT_EQ(cursor.VKT_GetOffset(), 4);
}

TEST(ByteTexts, MetaEventDataBeyond1000BytesIsSkipped) {
    // 1001 bytes of 'A' then one byte of the next event.
    Bytes bytes(1001, 0x41);
    bytes.push_back(0x00);
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(bytes.data(), static_cast<int>(bytes.size()));
    const plat::String text = VKT_MetaEvent2CString(0xFF, 0x01, 1001, &cursor);
    EXPECT_EQ(cursor.VKT_GetOffset(), 1001);
    // Head, 1000 byte texts, the 1000 letters in parentheses, then "...".
    EXPECT_EQ(text.size(), 35u + 5000u + 1003u + 3u);
    EXPECT_EQ(text.substr(0, 40), " 0xFF 0x01 (Text Event) v0x000003E9 0x41");
    EXPECT_EQ(text.substr(text.size() - 7), "AAA)...");
}

TEST(ByteTexts, MetaEventPastTheEndThrows) {
    plat::ScriptedMessageBoxes boxes;
    const Bytes bytes(10, 0x41);
    for (const unsigned length : {11u, 1001u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        VKTData cursor;
        cursor.VKT_InitIn_VKTData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_THROW(VKT_MetaEvent2CString(0xFF, 0x01, length, &cursor), VKTException) << length;
    }
}

} // namespace
