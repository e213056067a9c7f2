#include "EditTestSupport.h"

#include "platform/messages/Messages.h"

#include <cstdio>

namespace vkt_test {

Bytes OneTrackFile(const Bytes& trackData, int division) {
    return SmfBuilder(0, division).Track(TrackBuilder().Raw(trackData)).Build();
}

std::string RefusalText(const std::string& reason) {
    return "The change was not made: " + reason + ".";
}

std::vector<std::string> MidiCsvLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string command = "midicsv '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"midicsv failed to start"};
    }
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    const int rc = pclose(pipe);
    if (rc != 0) {
        lines.insert(lines.begin(), "midicsv failed with " + std::to_string(rc));
    }
    return lines;
}

EditTest::EditTest() {
    env_.App().VKTSetFeaturesEnabled(true);
}

std::unique_ptr<VKTVeltrinoDoc> EditTest::Open(const Bytes& bytes, const std::string& name) {
    auto doc = NewDocument();
    EXPECT_TRUE(doc->OnOpenDocument(env_.Write(name, bytes)));
    plat::ProcessPostedMessages();
    return doc;
}

Bytes EditTest::Image(const VKTVeltrinoDoc& doc) const {
    return Bytes(doc.VKTGetAData(), doc.VKTGetAData() + doc.VKTGetNBytes());
}

Bytes EditTest::SaveCheckReopen(VKTVeltrinoDoc& doc, StrictSmf* pSmf) {
    lastSaved_ = env_.PathOf("saved" + std::to_string(++saves_) + ".MID");
    EXPECT_TRUE(doc.OnSaveDocument(lastSaved_));
    const Bytes saved = ReadFile(lastSaved_);
    EXPECT_EQ(saved, Image(doc));
    const std::string fault = CheckStrictSmf(saved, pSmf);
    EXPECT_EQ(fault, "") << "saved file breaks a rule";
    auto again = NewDocument();
    EXPECT_TRUE(again->OnOpenDocument(lastSaved_));
    plat::ProcessPostedMessages();
    EXPECT_EQ(DumpAnalysis(*again), DumpAnalysis(doc));
    return saved;
}

std::vector<std::string> EditTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_.Boxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

} // namespace vkt_test
