// Helpers of the document tests: a temporary folder with the string table and an application object,
// opening fixture bytes, and a text of a document's whole analysis to compare with a table.
#pragma once

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "support/SmfBuilder.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace vkt_test {

// The whole analysis as lines: the header, each track record, the three lists, the lengths, the two
// maps and the used channels. INT_MAX is shown as "max".
std::string DumpAnalysis(VKTVeltrinoDoc& doc);

class DocumentEnvironment {
public:
    DocumentEnvironment();
    std::string PathOf(const std::string& fileName) const;
    // Writes the bytes to the folder under that name and returns the path.
    std::string Write(const std::string& fileName, const Bytes& bytes) const;
    VKTVeltrinoApp& App() { return app_; }

private:
    QTemporaryDir dir_;
    VKTVeltrinoApp app_;
};

// A document that is deleted by the test, not by the framework.
std::unique_ptr<VKTVeltrinoDoc> NewDocument();

// The texts of the framework's reports.
std::string NotValidText(const std::string& path);
std::string ProblemBoxText(const std::string& path, const std::string& trackPart, const std::string& message,
                           bool reprocessing);

} // namespace vkt_test
