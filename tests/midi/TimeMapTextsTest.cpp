// The debug texts of the key-signature and tempo records.
#include "midi/Veltrino.h"

#include <gtest/gtest.h>

namespace {

// Three flats read as C minor here because the minor flag is set. The tempo text derives its rate
// from the stored value: 60,000,000 / 500,000 = 120. The whole-record texts are joined from their
// parts, in time_info, basic_info order.
TEST(TimeMapTexts, KeyAndTempoRecords) {
    VKT_key_signature key{};
    key.Default();
    key.basic_info.Nsharps = -3;
    key.basic_info.minor = true;
    EXPECT_EQ(key.basic_info.ToString(), "key_signature_basic_info Nsharps -3 minor 1 - C minor");
    EXPECT_EQ(key.ToString(), "key_signature " + key.time_info.ToString() + " " + key.basic_info.ToString());
    VKT_set_tempo tempo{};
    tempo.Default();
    EXPECT_EQ(tempo.basic_info.ToString(),
              "set_tempo_basic_info UsPerQn  500000 => 120 crotchets (qn) per minute");
    EXPECT_EQ(tempo.ToString(),
              "set_tempo " + tempo.time_info.ToString() + " " + tempo.basic_info.ToString());
}

} // namespace
