// The document base without any window: open and save through the archive, the reports of
// failures, the title, the views and their updates, and the closing rules.
#include "platform/framework/Document.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/View.h"
#include "support/CaseNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace plat;

namespace {

// A file that cannot be opened gives an empty string, which SaveModifiedAsksOnlyWhenModified uses
// to see that nothing was saved. Binary mode keeps line endings as they are on disk.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier contents. The stream closes on return, so a document opened next finds all
// the bytes.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A document that keeps the file's bytes; it can be told to fail while loading or storing.
class BytesDoc : public Document {
public:
    // The flag belongs to the test and must outlive the document, whose destructor writes to it.
    explicit BytesDoc(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~BytesDoc() override {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }
    void Serialize(Archive& ar) override {
        ++serializeCalls;
        if (ar.IsLoading()) {
            bytes.clear();
            // The block is deliberately small, so loading takes several reads: the 20 bytes of
            // song.mid arrive as 7, 7 and 6, and the next Read returns 0 and ends the loop.
            char block[7];
            while (UINT n = ar.Read(block, sizeof block)) {
                bytes.append(block, n);
            }
            if (failLoad) {
                // Thrown after the bytes are read and with an empty file name, so the report can
                // show the path only if the document supplies it.
                throw FileException(kFileInvalid, -1, String());
            }
        } else {
            // Stored in two halves so that a failure falls in the middle: of the 12 bytes of "new
            // contents", 6 are written before the exception.
            ar.WriteString(bytes.substr(0, bytes.size() / 2));
            if (failStore) {
                throw Exception();
            }
            ar.WriteString(bytes.substr(bytes.size() / 2));
        }
    }
    std::string bytes;
    int serializeCalls = 0;
    bool failLoad = false;
    bool failStore = false;

private:
    bool* destroyed_;
};

class RecordingView : public View {
public:
    void OnUpdate(View* sender, LPARAM hint, Object* hintObject) override {
        ++updates;
        lastSender = sender;
        lastHint = hint;
        lastObject = hintObject;
    }
    int updates = 0;
    View* lastSender = nullptr;
    LPARAM lastHint = -1;
    Object* lastObject = nullptr;
};

// Every test gets a new fixture and so a temporary directory of its own, which is deleted with its
// files when the fixture goes.
class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(DocumentTest, OpenReadsEveryByteAndTakesTheTitleFromThePath) {
    // The length is given because the bytes contain zeros; without it the string would stop after
    // the first four characters.
    const std::string bytes("MThd\0\0\0\x06\0\x01\0\x02\x01\xE0\r\nline", 20);
    WriteAll(Path("song.mid"), bytes);
    BytesDoc doc;
    // A document on the stack must not delete itself. By default it does so when its last view is
    // removed, so the tests with a local document switch that off first.
    doc.SetAutoDelete(false);
    ASSERT_TRUE(doc.OnOpenDocument(Path("song.mid")));
    EXPECT_EQ(doc.bytes, bytes);
    EXPECT_FALSE(doc.IsModified());
    doc.SetPathName(Path("song.mid"), false);
    EXPECT_EQ(doc.GetTitle(), "song.mid");
    EXPECT_EQ(doc.GetPathName(), Path("song.mid"));
}

TEST_F(DocumentTest, AnEmptyFileIsAcceptedWithoutSerialize) {
    WriteAll(Path("empty.mid"), "");
    BytesDoc doc;
    doc.SetAutoDelete(false);
    EXPECT_TRUE(doc.OnOpenDocument(Path("empty.mid")));
    // With no bytes to read the document is accepted as it stands, so a Serialize that expects a
    // header is not run on an empty file.
    EXPECT_EQ(doc.serializeCalls, 0);
}

struct OpenFailure {
    const char* name;
    bool create;       // whether the file exists
    bool failLoad;     // Serialize throws a FileException without a file name
    const char* shown; // what the box must contain
};

class DocumentOpenFailure : public DocumentTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(DocumentOpenFailure, IsReportedWithThePathAndGivesFalse) {
    const OpenFailure& c = GetParam();
    // The prompt for a failure is looked up at kPromptBase plus its cause, and %1 is replaced by
    // the path. Setting both texts here makes the whole message predictable.
    SetString(FileException::kPromptBase + kFileNotFound, "Cannot find %1.");
    SetString(FileException::kPromptBase + kFileInvalid, "Bad file:\n%1\nend");
    if (c.create) {
        WriteAll(Path(c.name), "xyz");
    }
    ScriptedMessageBoxes boxes;
    BytesDoc doc;
    doc.SetAutoDelete(false);
    doc.failLoad = c.failLoad;
    EXPECT_FALSE(doc.OnOpenDocument(Path(c.name)));
    ASSERT_EQ(boxes.Count(), 1u);
    // The expected text is built from the case's own format, so the box must match it in full,
    // path included, and not merely contain the path.
    EXPECT_EQ(boxes.Boxes()[0].text, StringPrintf(c.shown, Path(c.name).c_str()));
    EXPECT_FALSE(doc.IsModified());
    ClearStringTable();
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentOpenFailure,
                         ::testing::Values(OpenFailure{"missing.mid", false, false, "Cannot find %s."},
                                           // The loader's exception has no file name: the path is put in.
                                           OpenFailure{"bad.mid", true, true, "Bad file:\n%s\nend"}),
                         vkt_test::NameByField(&OpenFailure::name));

TEST_F(DocumentTest, AFailedSaveLeavesTheFileOnDiskAsItWas) {
    WriteAll(Path("keep.mid"), "original bytes");
    ScriptedMessageBoxes boxes;
    BytesDoc doc;
    doc.SetAutoDelete(false);
    doc.bytes = "new contents";
    doc.failStore = true; // half the bytes are written before the throw
    EXPECT_FALSE(doc.OnSaveDocument(Path("keep.mid")));
    // The half that was stored before the exception must not show in the target file.
    EXPECT_EQ(ReadAll(Path("keep.mid")), "original bytes");
    EXPECT_EQ(boxes.Count(), 1u);

    doc.failStore = false;
    // Set only after the failed attempt, so the cleared flag below is the work of the successful
    // save.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnSaveDocument(Path("keep.mid")));
    EXPECT_EQ(ReadAll(Path("keep.mid")), "new contents");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, SaveModifiedAsksOnlyWhenModified) {
    struct Case {
        int answer;
        bool expected;
        bool saved;
    };
    // Yes saves and lets the caller go on, No goes on without saving, and Cancel gives false, so
    // the caller must stop.
    for (const Case c : {Case{IDYES, true, true}, Case{IDNO, true, false}, Case{IDCANCEL, false, false}}) {
        ScriptedMessageBoxes boxes;
        boxes.Answer(c.answer);
        BytesDoc doc;
        doc.SetAutoDelete(false);
        // With a path set, the answer Yes can save straight away, and the question can name the
        // file.
        doc.SetPathName(Path("ask.mid"), false);
        doc.bytes = "abc";
        EXPECT_TRUE(doc.SaveModified()); // not modified: no question
        EXPECT_EQ(boxes.Count(), 0u);
        doc.SetModifiedFlag(true);
        EXPECT_EQ(doc.SaveModified(), c.expected);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to ask.mid?");
        // After No or Cancel there is no file, ReadAll gives an empty string and the comparison is
        // false, as c.saved expects.
        EXPECT_EQ(ReadAll(Path("ask.mid")) == "abc", c.saved);
        // The Yes case leaves a file holding "abc"; if it stayed, the No case after it would look
        // as if it had saved.
        std::remove(Path("ask.mid").c_str());
    }
}

TEST_F(DocumentTest, UpdateAllViewsReachesEveryViewButTheSender) {
    BytesDoc doc;
    doc.SetAutoDelete(false);
    RecordingView a, b, c;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    EXPECT_EQ(a.GetDocument(), &doc);
    Object hint;
    doc.UpdateAllViews(&b, 7, &hint);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 0);
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.lastSender, &b);
    EXPECT_EQ(c.lastHint, 7);
    EXPECT_EQ(c.lastObject, &hint);
    doc.RemoveView(&b);
    doc.RemoveView(&c);
    // Auto delete is off, so the document survives the loss of its last view and its empty list
    // can still be read.
    doc.RemoveView(&a);
    EXPECT_TRUE(doc.GetViews().empty());
}

TEST_F(DocumentTest, ADocumentLivesWhileItHasAView) {
    bool destroyed = false;
    // No delete follows: the document frees itself when its last view is removed, and the pointer
    // must not be used after that.
    auto* doc = new BytesDoc(&destroyed);
    RecordingView a, b;
    doc->AddView(&a);
    doc->AddView(&b);
    doc->RemoveView(&a);
    EXPECT_FALSE(destroyed);
    doc->RemoveView(&b); // the last view: the document closes itself
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(b.GetDocument(), nullptr);
}

TEST_F(DocumentTest, AViewDestroyedFirstLeavesItsDocument) {
    bool destroyed = false;
    auto* doc = new BytesDoc(&destroyed);
    {
        // The view's destructor takes it off the document. As it was the only view, leaving this
        // block also destroys the document.
        RecordingView a;
        doc->AddView(&a);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(DocumentTest, MemFileArchiveReadsLinesWithEitherEnding) {
    const std::string text = "first\r\nsecond\n\nlast";
    MemFile file("t.mid.txt", std::vector<BYTE>(text.begin(), text.end()));
    Archive ar(file, Archive::load);
    String line;
    std::vector<String> lines;
    // The return value, not the text, marks the end: the blank line gives an empty string and
    // true. The last line is delivered although no line ending follows it.
    while (ar.ReadString(line)) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<String>{"first", "second", "", "last"}));
    EXPECT_EQ(file.GetFileName(), "t.mid.txt");
}

} // namespace

namespace {

TEST_F(DocumentTest, SaveAsAsksForAPathAndTheDocumentTakesIt) {
    ScriptedFileDialogs dialogs;
    BytesDoc doc;
    doc.SetAutoDelete(false);
    doc.bytes = "image";
    doc.SetTitle("untitled");
    dialogs.Answer(""); // cancelled: nothing is written
    // An empty path makes DoSave ask for one, offering the title as the initial path. The
    // cancelled dialog counts as a request too, which is why two are expected below.
    EXPECT_FALSE(doc.DoSave(String()));
    dialogs.Answer(Path("saved.mid"));
    EXPECT_TRUE(doc.DoSave(String()));
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_FALSE(dialogs.Requests()[0].open);
    EXPECT_EQ(dialogs.Requests()[0].initialPath, "untitled");
    EXPECT_EQ(ReadAll(Path("saved.mid")), "image");
    EXPECT_EQ(doc.GetPathName(), Path("saved.mid"));
    EXPECT_EQ(doc.GetTitle(), "saved.mid");
    // File Save then writes to that path without asking.
    doc.bytes = "changed";
    // The command is sent without setting the modified flag, so File Save writes even when the
    // document does not count as changed.
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr));
    EXPECT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_EQ(ReadAll(Path("saved.mid")), "changed");
}

} // namespace
