// Writing a changed time-map record back into the file image.
#include "foundation/VKTDataBlock.h"
#include "midi/Veltrino.h"
#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <utility>

namespace {

using vkt_test::Bytes;

// One track: time signature 4/4 (FF 58 at offset 23), key signature C major (FF 59 at 31), tempo
// 500000 (FF 51 at 37), then a text event (FF 01 at 44), a note and the end of the track.
Bytes StandardImage() {
    // The first event's FF byte sits at 23 because the file header takes 14 bytes, the track
    // header 8 and the delta time 1. Each later offset adds the previous event's length and one
    // delta byte: 23 + 7 + 1 = 31, 31 + 5 + 1 = 37, 37 + 6 + 1 = 44. Adding, dropping or
    // reordering events here moves the offsets that the tests patch and point at.
    return vkt_test::SmfBuilder(1, 96)
        .Track(vkt_test::TrackBuilder()
                   .TimeSignature(0, 4, 2, 24, 8)
                   .KeySignature(0, 0, false)
                   .Tempo(0, 500000)
                   .Text(0, 0x01, "ab")
                   .NoteOn(0, 0, 60, 64)
                   .NoteOff(96, 0, 60)
                   .EndOfTrack())
        .Build();
}

// These are offsets of the FF byte, not of the delta time before it. From there, +1 is the meta
// type, +2 the length and +3 the first data byte.
constexpr int kTimeSignatureAt = 23;
constexpr int kKeySignatureAt = 31;
constexpr int kTempoAt = 37;
constexpr int kTextAt = 44;

// The block gets exactly the image's size, so the end of the block is also the end of the file for
// the cases that run past it.
void Load(VKTDataBlock* block, const Bytes& bytes) {
    block->AllocateBlock(static_cast<plat::DWORD>(bytes.size()));
    block->Write(bytes.data(), static_cast<plat::DWORD>(bytes.size()), 0);
}

Bytes Image(const VKTDataBlock& block) {
    return Bytes(block.GetData(), block.GetData() + block.GetNBytes());
}

// Track 0 marks a record as coming from a file, unlike the -1 of the default records, so the
// refusals that use this helper have to come from the bytes or the values.
VKT_time_info At(int offset) {
    return VKT_time_info{0, 0, INT_MAX, offset};
}

// Guards the hand-computed offsets: if the builder's layout changes, this test fails and points to
// the cause behind failures in the others.
TEST(TimeMapWriteBack, FixtureOffsets) {
    const Bytes b = StandardImage();
    EXPECT_EQ(Bytes(b.begin() + kTimeSignatureAt, b.begin() + kTimeSignatureAt + 3),
              (Bytes{0xFF, 0x58, 0x04}));
    EXPECT_EQ(Bytes(b.begin() + kKeySignatureAt, b.begin() + kKeySignatureAt + 3), (Bytes{0xFF, 0x59, 0x02}));
    EXPECT_EQ(Bytes(b.begin() + kTempoAt, b.begin() + kTempoAt + 3), (Bytes{0xFF, 0x51, 0x03}));
    EXPECT_EQ(Bytes(b.begin() + kTextAt, b.begin() + kTextAt + 2), (Bytes{0xFF, 0x01}));
}

TEST(TimeMapWriteBack, ChangedRecordsChangeOnlyTheirBytes) {
    VKTDataBlock block;
    Load(&block, StandardImage());
    // The same expected image is carried through all three updates, so each comparison also shows
    // that the earlier changes are still in place.
    Bytes expected = StandardImage();

    VKT_time_signature ts{};
    ts.Default();
    ts.time_info = At(kTimeSignatureAt);
    ts.basic_info = {6, 8};
    EXPECT_TRUE(ts.UpdateData(&block));
    expected[kTimeSignatureAt + 3] = 0x06;
    expected[kTimeSignatureAt + 4] = 0x03; // log2 of 8; the clocks (24) and 32nds (8) bytes stay
    EXPECT_EQ(Image(block), expected);

    VKT_key_signature ks{};
    ks.Default();
    ks.time_info = At(kKeySignatureAt);
    ks.basic_info = {-3, true};
    EXPECT_TRUE(ks.UpdateData(&block));
    // The count of sharps is a signed byte, so -3 is stored in two's complement as 0x100 - 3 =
    // 0xFD.
    expected[kKeySignatureAt + 3] = 0xFD;
    expected[kKeySignatureAt + 4] = 0x01;
    EXPECT_EQ(Image(block), expected);

    VKT_set_tempo st{};
    st.Default();
    st.time_info = At(kTempoAt);
    // The value has three different bytes, so a swapped byte order would show; the tempo is stored
    // with its highest byte first.
    st.basic_info.UsPerQn = 0x0A1B2C;
    EXPECT_TRUE(st.UpdateData(&block));
    expected[kTempoAt + 3] = 0x0A;
    expected[kTempoAt + 4] = 0x1B;
    expected[kTempoAt + 5] = 0x2C;
    EXPECT_EQ(Image(block), expected);
}

struct RefusedCase {
    const char* what;
    Bytes patch; // bytes written at the record's offset before the attempt
    int offset;
};

// A record whose event in the image is not the standard one writes nothing and says so.
TEST(TimeMapWriteBack, NonStandardImageIsRefused) {
    // Rows with an empty patch leave the image as built and only move the record. The offset -5 is
    // a marker meaning five bytes before the end, not a real negative offset; the -1000 row covers
    // that.
    const RefusedCase timeSignature[] = {
        {"length 5 instead of 4", {0xFF, 0x58, 0x05}, kTimeSignatureAt},
        {"another meta type", {}, kTextAt},
        {"not a meta event", {0x00, 0x58, 0x04}, kTimeSignatureAt},
        {"the header, where the default records point", {}, 0},
        {"past the end of the image", {}, 1000},
        {"image ends inside the event", {0xFF, 0x58, 0x04}, -5},
        {"negative offset", {}, -1000},
    };
    for (const auto& c : timeSignature) {
        VKTDataBlock block;
        Bytes image = StandardImage();
        // Five bytes hold FF, the type, the length and only two of the four promised data bytes,
        // so the event looks standard until its end is checked.
        const int offset = c.offset == -5 ? static_cast<int>(image.size()) - 5 : c.offset;
        // The offsets 1000 and -1000 lie outside the image, and their empty patches keep this copy
        // from touching memory there. A new out-of-range row must leave its patch empty too.
        if (!c.patch.empty()) {
            std::memcpy(image.data() + offset, c.patch.data(), c.patch.size());
        }
        Load(&block, image);
        VKT_time_signature ts{};
        ts.Default();
        ts.time_info = At(offset);
        // 3/4 can be stored and differs from the 4/4 in the image, so the refusal is not due to
        // the value, and a stray write over the event would show.
        ts.basic_info = {3, 4};
        EXPECT_FALSE(ts.UpdateData(&block)) << c.what;
        EXPECT_EQ(Image(block), image) << c.what;
    }
    {
        VKTDataBlock block;
        Bytes image = StandardImage();
        // A key signature has two data bytes, so a length of 3 makes the event nonstandard while
        // its type still matches.
        image[kKeySignatureAt + 2] = 0x03;
        Load(&block, image);
        VKT_key_signature ks{};
        ks.Default();
        ks.time_info = At(kKeySignatureAt);
        EXPECT_FALSE(ks.UpdateData(&block));
        // The same record now points at an untouched event that starts with FF but has type 51, so
        // the type has to be checked as well.
        ks.time_info = At(kTempoAt);
        EXPECT_FALSE(ks.UpdateData(&block)) << "a tempo event";
        EXPECT_EQ(Image(block), image);
    }
    {
        VKTDataBlock block;
        Bytes image = StandardImage();
        // A tempo has three data bytes; the length becomes 4 while the type stays right.
        image[kTempoAt + 2] = 0x04;
        Load(&block, image);
        VKT_set_tempo st{};
        st.Default();
        st.time_info = At(kTempoAt);
        EXPECT_FALSE(st.UpdateData(&block));
        st.time_info = At(kTimeSignatureAt);
        EXPECT_FALSE(st.UpdateData(&block)) << "a time-signature event";
        EXPECT_EQ(Image(block), image);
    }
}

// Values the event's bytes cannot carry are refused rather than written wrong.
TEST(TimeMapWriteBack, UnrepresentableValuesAreRefused) {
    VKTDataBlock block;
    Load(&block, StandardImage());
    VKT_time_signature ts{};
    ts.Default();
    ts.time_info = At(kTimeSignatureAt);
    // 12 is not a power of two, 256 is one more than a byte holds, and zero and negative
    // denominators have no logarithm. A numerator of 0 would fit its byte but is refused as well.
    for (auto [n, d] : {std::pair{6, 12}, {0, 4}, {256, 4}, {4, 0}, {4, -4}}) {
        ts.basic_info = {n, d};
        EXPECT_FALSE(ts.UpdateData(&block)) << n << "/" << d;
    }
    VKT_key_signature ks{};
    ks.Default();
    ks.time_info = At(kKeySignatureAt);
    // A key signature goes up to seven sharps or seven flats, so 8 is the first value out of range
    // although a signed byte could hold it.
    ks.basic_info.Nsharps = 8;
    EXPECT_FALSE(ks.UpdateData(&block));
    VKT_set_tempo st{};
    st.Default();
    st.time_info = At(kTempoAt);
    // The tempo field has 24 bits, with 0xFFFFFF as its largest value; this is one more.
    st.basic_info.UsPerQn = 0x1000000;
    EXPECT_FALSE(st.UpdateData(&block));
    st.basic_info.UsPerQn = 0;
    EXPECT_FALSE(st.UpdateData(&block));
    // A single comparison covers all the refusals above, since each one had to leave the image as
    // it was. It must stay ahead of the two updates that succeed.
    EXPECT_EQ(Image(block), StandardImage());
    // 255/1 and 1/1024 are representable.
    ts.basic_info = {255, 1};
    EXPECT_TRUE(ts.UpdateData(&block));
    // 1024 is 2 to the power 10, so the denominator byte becomes 10. The bytes are read only after
    // this second write, which replaced the 255/1 before it.
    ts.basic_info = {1, 1024};
    EXPECT_TRUE(ts.UpdateData(&block));
    EXPECT_EQ(block.GetData()[kTimeSignatureAt + 3], 1);
    EXPECT_EQ(block.GetData()[kTimeSignatureAt + 4], 10);
}

// The default records are never written back, whatever their offset holds.
TEST(TimeMapWriteBack, DefaultRecordsAreNeverWritten) {
    VKTDataBlock block;
    Load(&block, StandardImage());
    VKT_set_tempo st{};
    st.Default();
    st.time_info.OffsetInFile = kTempoAt; // a default record (DocTrackN -1) pointing at a real event
    // The offset leads to a well-formed tempo event and 500000 is a valid tempo, which leaves the
    // track number of -1 as the ground for refusing.
    EXPECT_FALSE(st.UpdateData(&block));
    EXPECT_EQ(Image(block), StandardImage());
}

TEST(TimeMapRecords, DefaultsAndTexts) {
    VKT_time_signature ts{};
    ts.Default();
    EXPECT_EQ(ts.time_info.DocTrackN, -1);
    EXPECT_EQ(ts.dt_per_beat, 192);
    EXPECT_EQ(ts.ToString(),
              "time_signature Bad  time_info DocTrackN -1 OffsetInFile 0x00000000 dt_from_start 0x00000000 0 "
              "after_last_dt_from_start 0x00000000 0 time_signature_basic_info 4/4 duration_info first_barN "
              "(1-based) 1 last_barN (1-based) 1");
    ts.IsGood = true;
    // The fields are the track, the start tick, the tick after the last one and the offset. The
    // text shows 1536 as 0x00000600 and 31 as 0x0000001F, and pads the track to two places, so
    // that 2 lines up with -1.
    ts.time_info = {2, 1536, INT_MAX, 0x1F};
    ts.basic_info = {3, 4};
    EXPECT_EQ(ts.ToString().substr(0, 19), "time_signature Good");
    EXPECT_EQ(ts.time_info.ToString(),
              "time_info DocTrackN  2 OffsetInFile 0x0000001F dt_from_start 0x00000600 "
              "1536 after_last_dt_from_start 0x7FFFFFFF 2147483647");
    VKT_key_signature ks{};
    ks.Default();
    EXPECT_EQ(ks.basic_info.Nsharps, 0);
    EXPECT_FALSE(ks.basic_info.minor);
    EXPECT_EQ(ks.duration_info.first_barN, 1);
    EXPECT_EQ(ks.duration_info.last_barN, 1);
    VKT_set_tempo st{};
    st.Default();
    EXPECT_EQ(st.basic_info.UsPerQn, 500000);
    EXPECT_EQ(st.time_info.OffsetInFile, 0);
}

TEST(TimeMapRecords, SortOrder) {
    VKT_set_tempo a{}, b{}, c{};
    a.Default();
    b.time_info = {0, 0, INT_MAX, 40};
    c.time_info = {1, 96, INT_MAX, 20};
    EXPECT_LT(VKT_Compare_set_tempo(&a, &b), 0) << "the default sorts before a file's record at tick 0";
    // Record c has the smaller offset (20 against 40) but the later tick (96 against 0) and still
    // sorts after b, so the offset does not outweigh the tick.
    EXPECT_GT(VKT_Compare_set_tempo(&c, &b), 0) << "tick before offset";
    // A sort may compare an element with itself, so the same address has to give 0 and not trip
    // the check that the death test below provokes.
    EXPECT_EQ(VKT_Compare_set_tempo(&b, &b), 0) << "an element against itself";
}

TEST(TimeMapRecordsDeathTest, TwoRecordsAtOnePlaceFailTheCheck) {
    VKT_set_tempo b{};
    b.time_info = {0, 0, INT_MAX, 40};
    // The copy has equal values but another address, which separates this case from an element
    // compared with itself. EXPECT_EXIT runs the comparison in a child process, so the abort does
    // not end the test run.
    VKT_set_tempo twin = b;
    EXPECT_EXIT(VKT_Compare_set_tempo(&b, &twin), ::testing::KilledBySignal(SIGABRT), "byOffset != 0");
}

} // namespace
