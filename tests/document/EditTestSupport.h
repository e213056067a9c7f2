// Helpers of the editing tests: a document opened from fixture bytes with extra features on, the
// save, strict check and re-open that every edit ends with, and midicsv's view of a saved file.
#pragma once

#include "support/StrictSmfChecker.h"
#include "support/program/DocumentTestSupport.h"

#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vkt_test {

// A file of one track whose chunk data are the given bytes (format 0, division 96).
Bytes OneTrackFile(const Bytes& trackData, int division = 96);

// The refusal box's text.
std::string RefusalText(const std::string& reason);

// midicsv's lines for a file, or a line starting "midicsv failed" when it could not run.
std::vector<std::string> MidiCsvLines(const std::string& path);
// The lines midicsv should give for a file as the strict checker read it.
std::vector<std::string> ExpectedMidiCsvLines(const StrictSmf& smf);

class EditTest : public ::testing::Test {
protected:
    EditTest();
    std::unique_ptr<VKTVeltrinoDoc> Open(const Bytes& bytes, const std::string& name = "edit.MID");
    Bytes Image(const VKTVeltrinoDoc& doc) const;
    // Saves the document, checks the saved bytes strictly, has midicsv read them as the strict
    // checker did, opens them in a new document and compares its analysis with the document's.
    // Returns the saved bytes; a fault fails the test.
    Bytes SaveCheckReopen(VKTVeltrinoDoc& doc, StrictSmf* pSmf = nullptr);
    std::vector<std::string> BoxTexts() const;
    std::string LastSavedPath() const { return lastSaved_; }

    DocumentEnvironment env_;
    plat::ScriptedMessageBoxes boxes_;
    int saves_ = 0;
    std::string lastSaved_;
};

} // namespace vkt_test
