// The program's exceptions: thrown by value and caught at every base; a file exception's prompt in the
// program's words.
#include "foundation/VKTException.h"
#include "foundation/VKTFileException.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Throws the two exception types by value, catches them through their bases, and checks that the
// code, the cause and the message survive. The file exception test depends on the string table, so
// it fills in the prompt before throwing.
TEST(VKTExceptionTest, ThrownByValueCaughtByReferenceAtEveryBase) {
    try {
        throw VKTException(1);
    } catch (const std::exception& e) {
        const auto* v = dynamic_cast<const VKTException*>(&e);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->VKT_GetCode(), VKTException::VKT_FileSeriouslyCorrupt);
    }
    try {
        throw VKTException(0);
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.ErrorMessage(), "VKTException 0");
    }
}

TEST(VKTExceptionTest, FileExceptionReportsTheProgramsOwnPrompt) {
    plat::SetString(61447, "%1 is not a valid MIDI file.");
    try {
        throw VKTFileException(61447);
    } catch (plat::FileException& e) {
        // The cause is the prompt's number less 0xF1A0: 61447 - 61856 = -409.
        EXPECT_EQ(e.Cause(), 61447 - 0xF1A0);
        EXPECT_EQ(e.OsError(), -1);
        EXPECT_TRUE(e.FileName().IsEmpty());
        e.SetFileName("song.mid");
        EXPECT_EQ(e.ErrorMessage(), "song.mid is not a valid MIDI file.");
    }
    try {
        throw VKTFileException(61447);
    } catch (const std::exception& e) {
        EXPECT_NE(dynamic_cast<const VKTFileException*>(&e), nullptr);
    }
    // The table outlives the test, so the prompt is taken out again for the tests that follow.
    plat::ClearStringTable();
}

} // namespace
