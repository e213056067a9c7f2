// The settings: integers and strings round-trip, a name with slashes stays one key, each folder starts empty,
// a section's value names.
#include "platform/core/Profile.h"
#include "platform/core/TestProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plat;

namespace {

TEST(Profile, IntegersAndStringsRoundTrip) {
    // The Profile calls name no folder and work on the current one, so this object must exist
    // before the first of them.
    TestProfileFolder folder;
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "3_IsOpen", 0), 0); // absent: the default
    // GetInt alone cannot tell an absent key from a stored 0.
    EXPECT_FALSE(Profile::Contains("MidiOutDevices", "3_IsOpen"));
    ASSERT_TRUE(Profile::WriteInt("MidiOutDevices", "3_IsOpen", 1));
    ASSERT_TRUE(Profile::WriteInt("MidiOutDevices", "3_Volume", 0x7FFF));
    ASSERT_TRUE(Profile::WriteInt("Settings", "Negative", -12));
    // The value holds a space and the "=" that also separates key and value in the file, so it
    // must not be cut at either.
    ASSERT_TRUE(Profile::WriteString("Settings", "Text", "a b=c"));
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "3_IsOpen", 0), 1);
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "3_Volume", 0), 0x7FFF);
    EXPECT_EQ(Profile::GetInt("Settings", "Negative", 0), -12);
    EXPECT_EQ(Profile::GetString("Settings", "Text"), "a b=c");
    // The default is 5 and not 0, so a failed conversion that yields 0 would show.
    EXPECT_EQ(Profile::GetInt("Settings", "Text", 5), 5); // not an integer: the default
    EXPECT_NE(folder.FileText().find("[MidiOutDevices]"), std::string::npos);
    EXPECT_NE(folder.FileText().find("3_IsOpen=1"), std::string::npos);
}

TEST(Profile, SlashesInANameStayOneKey) {
    TestProfileFolder folder;
    const char* path = "/usr/local/bin/veltrino";
    const char* windowsPath = "C:\\Program Files\\Veltrino.exe";
    ASSERT_TRUE(Profile::WriteString("Versions", path, "21 Dec 2026"));
    ASSERT_TRUE(Profile::WriteString("Versions", windowsPath, "1 Jan 2020"));
    // This name holds both the escape sign and a slash. If only the slash were escaped, it would
    // be stored as "50%2Fx", the same key as the literal name looked up below, so the percent sign
    // must be escaped too.
    ASSERT_TRUE(Profile::WriteString("Versions", "50%/x", "percent"));
    EXPECT_EQ(Profile::GetString("Versions", path), "21 Dec 2026");
    EXPECT_EQ(Profile::GetString("Versions", windowsPath), "1 Jan 2020");
    EXPECT_EQ(Profile::GetString("Versions", "50%/x"), "percent");
    EXPECT_EQ(Profile::GetString("Versions", "50%2Fx", "absent"), "absent"); // no clash with the encoding
    // Only the slash between section and name stays a separator; the three inside the name become
    // %2F.
    EXPECT_EQ(Profile::KeyOf("Versions", path), "Versions/%2Fusr%2Flocal%2Fbin%2Fveltrino");
    // One key in the one section: no subgroups were made.
    EXPECT_EQ(folder.FileText().find("[usr"), std::string::npos);
}

TEST(Profile, EachFolderStartsEmpty) {
    {
        // The inner scope ends this folder before the next one is made, so the two never overlap.
        TestProfileFolder folder;
        ASSERT_TRUE(Profile::WriteInt("Settings", "VKTFeaturesEnabled", 1));
    }
    TestProfileFolder fresh;
    EXPECT_EQ(Profile::GetInt("Settings", "VKTFeaturesEnabled", 0), 0);
}

} // namespace

namespace {

TEST(Profile, ASectionsValueNamesComeBackAsWritten) {
    TestProfileFolder folder;
    // A section that was never written gives an empty list, not an error.
    EXPECT_TRUE(Profile::GetEntryNames("Versions").empty());
    const std::vector<String> written{"/usr/bin/veltrino", "C:\\old\\Veltrino.exe", "50%/x"};
    for (const String& name : written) {
        ASSERT_TRUE(Profile::WriteString("Versions", name.c_str(), "1 Jan 2027"));
    }
    // A value in another section, which must not turn up among the names of "Versions".
    ASSERT_TRUE(Profile::WriteInt("Settings", "VKTFeaturesEnabled", 1));
    std::vector<String> names = Profile::GetEntryNames("Versions");
    // Both lists are sorted because the order in which the names come back is not part of the
    // check.
    std::sort(names.begin(), names.end());
    std::vector<String> expected = written;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "only that section's names, each one name";
}

} // namespace
