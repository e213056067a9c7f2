// The Diagnostics commands that open the information windows: one file dump, summary and time-map
// list each, one window per selected track in track order, the per-track items greyed while no
// track is selected, and every command working on a file whose track ends badly.
#include "support/program/FrameTestShell.h"

#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKT_MidiFileHexView.h"
#include "app/VKT_MidiTrackHexView.h"
#include "app/VKT_TrackHexEventsView.h"
#include "support/DocumentFixtures.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::Shell;
using namespace plat;

constexpr UINT kFileHex = 32836;
constexpr UINT kTrackHex = 32855;
constexpr UINT kTrackHexEvents = 32856;
constexpr UINT kTrackMidiInfo = 32857;
constexpr UINT kSimpleTrackMidiInfo = 32892;
// The file summary and the three time-map lists, enabled whatever is selected.
constexpr UINT kFileMidiInfo = 32837;
constexpr UINT kKeySignatures = 32839;
constexpr UINT kTempi = 32853;
constexpr UINT kTimeSignatures = 32854;
constexpr UINT kWholeFileViews[] = {kFileHex, kFileMidiInfo, kKeySignatures, kTempi, kTimeSignatures};

vkt_test::Bytes SixTracks() {
    vkt_test::SmfBuilder smf(1, 96);
    for (int t = 0; t < 6; ++t) {
        std::string name = "T";
        name += std::to_string(t);
        smf.Track(vkt_test::TrackBuilder().TrackName(0, name).EndOfTrack(0));
    }
    return smf.Build();
}

bool Enabled(Shell& shell, UINT id) {
    TestCmdUI ui(id);
    ui.DoUpdate(shell.main, true);
    return ui.m_bEnabled;
}

// The track numbers of the document's views of one class, in the order they were opened.
template <class V> std::vector<int> TracksOf(VKTVeltrinoDoc* doc) {
    std::vector<int> tracks;
    for (View* view : doc->GetViews()) {
        if (auto* v = dynamic_cast<V*>(view)) {
            tracks.push_back(v->VKTGetDocTrackN());
        }
    }
    return tracks;
}

class InfoViewCommands : public ::testing::Test {
protected:
    void SetUp() override { shell.app.VKTCreateDocTemplatesForHexAndTrackListings(); }
    Shell shell;
};

TEST_F(InfoViewCommands, EachPerTrackCommandOpensOneViewPerSelectedTrackInTrackOrder) {
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", SixTracks()));
    ASSERT_NE(doc, nullptr);
    doc->VKTGetAarrange_track_info(5)->Selected = true;
    doc->VKTGetAarrange_track_info(2)->Selected = true;
    for (UINT id : {kTrackHex, kTrackHexEvents, kTrackMidiInfo, kSimpleTrackMidiInfo}) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
        shell.Command(id);
    }
    EXPECT_EQ(TracksOf<VKT_MidiTrackHexView>(doc), (std::vector<int>{2, 5}));
    EXPECT_EQ(TracksOf<VKT_TrackHexEventsView>(doc), (std::vector<int>{2, 5}));
    EXPECT_EQ(TracksOf<VKTMidiInfoView>(doc), (std::vector<int>{2, 5}));
    EXPECT_EQ(TracksOf<VKTSimpleTrackMidiInfoView>(doc), (std::vector<int>{2, 5}));
    // The file dump: one window, whatever is selected.
    EXPECT_TRUE(Enabled(shell, kFileHex));
    shell.Command(kFileHex);
    int fileDumps = 0;
    for (View* view : doc->GetViews()) {
        fileDumps += dynamic_cast<VKT_MidiFileHexView*>(view) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(fileDumps, 1);
    const std::string dumpCaption = shell.ActiveChild()->GetWindowText();
    // And the summary and the time-map lists, one window each.
    for (UINT id : {kFileMidiInfo, kKeySignatures, kTempi, kTimeSignatures}) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
        const std::size_t before = doc->GetViews().size();
        shell.Command(id);
        EXPECT_EQ(doc->GetViews().size(), before + 1) << id;
    }
    // The newest window is the active one, with its title in the caption.
    EXPECT_EQ(dumpCaption, "six.mid -- File hex data");
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

TEST_F(InfoViewCommands, WithoutASelectedTrackThePerTrackItemsAreGreyedAndTheFileDumpIsNot) {
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", SixTracks()));
    ASSERT_NE(doc, nullptr);
    for (UINT id : {kTrackHex, kTrackHexEvents, kTrackMidiInfo, kSimpleTrackMidiInfo}) {
        EXPECT_FALSE(Enabled(shell, id)) << id;
    }
    for (UINT id : kWholeFileViews) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
    }
}

TEST_F(InfoViewCommands, AllWorkOnAFileWhoseTrackEndsBadly) {
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("bad.mid", vkt_test::DocumentFixture("track_ends_badly")));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->VKTGetTrackEndsBadly());
    shell.boxes.Clear();
    doc->VKTGetAarrange_track_info(0)->Selected = true;
    const std::size_t before = doc->GetViews().size();
    for (UINT id : {kFileHex, kFileMidiInfo, kKeySignatures, kTempi, kTimeSignatures, kTrackHex,
                    kTrackHexEvents, kTrackMidiInfo, kSimpleTrackMidiInfo}) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
        shell.Command(id);
    }
    EXPECT_EQ(doc->GetViews().size(), before + 9);
    for (View* view : doc->GetViews()) {
        if (auto* text = dynamic_cast<VKTTextScrollView*>(view)) {
            text->GetWidget()->grab();
            text->VKTCopySelectionToClipboard();
        }
    }
    ProcessPostedMessages();
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

} // namespace
