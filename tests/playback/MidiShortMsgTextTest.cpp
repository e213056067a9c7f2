// The text of a short message: status and channel, data bytes, and the names that go with them.
#include "playback/MidiInOut.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct TextCase {
    const char* what;
    plat::DWORD message;
    const char* text;
};

class ShortMsgText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShortMsgText, NamesEachPart) {
    EXPECT_EQ(VKT_MidiInOut::VKT_DescribeMidiShortMsg(GetParam().message), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShortMsgText,
    ::testing::Values(
        TextCase{"note on, middle C, channel 1", 0x00403C90,
                 "(Note on  ch(1b)  1)  0x3C 0x40(vel.  64)  C3  "},
        TextCase{"note off on channel 16", 0x0000458F, "(Note off ch(1b) 16)  0x45 0x00(vel.   0)  A3  "},
        TextCase{"channel volume", 0x006407B0, "(Control change ch(1b)  1)  0x07(Channel Volume MSB)  0x64"},
        // A control change always shows its value byte, controllers from 0x60 up too.
        TextCase{"all notes off", 0x00007BB2, "(Control change ch(1b)  3)  0x7B(All notes off)  0x00"},
        TextCase{"poly mode on or off", 0x00017EB0,
                 "(Control change ch(1b)  1)  0x7E(Poly mode on/off (+ all notes off))  0x01"},
        TextCase{"controller number 0x80 or more", 0x0001FFB0,
                 "(Control change ch(1b)  1)  0xFF(Undefined)  0x01"},
        // A system status where the first data byte belongs: nothing more is read into it.
        TextCase{"system status as first data byte", 0x0001F8B0, "(Control change ch(1b)  1)  0xF8"},
        TextCase{"program change", 0x000000C9, "(Program change ch(1b) 10)  0x00(Grand Piano) "},
        TextCase{"program change with a high data byte", 0x000080C0, "(Program change ch(1b)  1)  0x80"},
        TextCase{"channel aftertouch", 0x000040D0, "(Channel aftertouch ch(1b)  1)  0x40"},
        TextCase{"pitch wheel", 0x004000E0, "(Pitch wheel control ch(1b)  1)  0x00 0x40"},
        TextCase{"song select", 0x000005F3, "(Song Select (Song #))  0x05"},
        TextCase{"no status byte", 0x0000403C, " 0x3C"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(ShortMsgText, FormatAppendsToTheBuffer) {
    plat::String text("1: ");
    VKT_MidiInOut::VKT_FormatMidiShortMsg(0x000040D0, &text);
    EXPECT_EQ(text, "1: (Channel aftertouch ch(1b)  1)  0x40");
}

} // namespace
