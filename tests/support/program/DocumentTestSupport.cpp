// Helpers of the document tests: a folder with the strings and an application, fixture bytes opened, the
// analysis as text.
#include "support/program/DocumentTestSupport.h"

#include "resources/VKTStringTable.h"

#include <climits>

namespace vkt_test {

namespace {

// Turns a document's analysis into text that a test can compare as a whole, and provides the
// folder, application, documents and message texts that go with it. DumpAnalysis reads the
// document through its getters and writes its sections in a fixed order, so a change to a format
// string changes the text of each test that compares it. Num writes INT_MAX as "max", which keeps
// that limit readable among ordinary ticks and bars. DocumentEnvironment holds the folder and the
// application for as long as the test needs them, and NewDocument hands out documents that the
// caller owns.
std::string Num(int v) {
    return v == INT_MAX ? "max" : std::to_string(v);
}

} // namespace

std::string DumpAnalysis(VKTVeltrinoDoc& doc) {
    std::string out;
    out += plat::StringPrintf("header %d %d %d\n", doc.VKTGetformat__int16(), doc.VKTGetNDocTracks__int16(),
                              doc.VKTGetdivision__int16());
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        const VKT_arrange_track_info* a = doc.VKTGetAarrange_track_info(t);
        // A track without a name has a null pointer, which must not reach %s. Printing "(null)"
        // also keeps it apart from a track whose name is empty, shown as ''.
        out += plat::StringPrintf(
            "track %d chunk %d len %d name '%s' eot %d dt %d events %d notes %d timed %d "
            "firstNote %d firstTimed %d\n",
            t, a->OffsetInFileOfTrackChunk, a->track_length_in_track_header,
            a->TrackName ? a->TrackName.get() : "(null)", a->EndOfTrackOffsetInChunk,
            a->DtFromStartOfEndOfTrackEvent, a->VKTNMIDIEventsInDocTrack, a->HasGotSomeNotes,
            a->HasNonZerodtFromStart, a->OffsetOfFirstNoteEvent, a->OffsetOfFirstTimedEvent);
    }
    const VKTVArray<VKT_time_signature>& ts = *doc.VKTGet_varray_time_signature();
    for (int i = 0; i < ts.GetNUsed(); ++i) {
        const VKT_time_signature* r = ts.GetAt(i);
        // The strings returned by Num are temporaries that live until the end of this whole
        // statement, so their c_str pointers are valid during the call.
        out += plat::StringPrintf("ts dt %s %d/%d %s bars %s..%s until %s dpb %d units %d track %d at %d\n",
                                  Num(r->time_info.dt_from_start).c_str(), r->basic_info.n, r->basic_info.d,
                                  r->IsGood ? "good" : "bad", Num(r->duration_info.first_barN).c_str(),
                                  Num(r->duration_info.last_barN).c_str(),
                                  Num(r->time_info.after_last_dt_from_start).c_str(), r->dt_per_beat,
                                  r->NUnitsPerBeat, r->time_info.DocTrackN, r->time_info.OffsetInFile);
    }
    const VKTVArray<VKT_key_signature>& ks = *doc.VKTGet_varray_key_signature();
    for (int i = 0; i < ks.GetNUsed(); ++i) {
        const VKT_key_signature* r = ks.GetAt(i);
        out += plat::StringPrintf("ks dt %d %d %s track %d at %d\n", r->time_info.dt_from_start,
                                  r->basic_info.Nsharps, r->basic_info.minor ? "minor" : "major",
                                  r->time_info.DocTrackN, r->time_info.OffsetInFile);
    }
    const VKTVArray<VKT_set_tempo>& tempi = *doc.VKTGet_varray_set_tempo();
    for (int i = 0; i < tempi.GetNUsed(); ++i) {
        const VKT_set_tempo* r = tempi.GetAt(i);
        out += plat::StringPrintf("tempo dt %d %d until %s track %d at %d\n", r->time_info.dt_from_start,
                                  r->basic_info.UsPerQn, Num(r->time_info.after_last_dt_from_start).c_str(),
                                  r->time_info.DocTrackN, r->time_info.OffsetInFile);
    }
    out += plat::StringPrintf("length dt %d ticks %d bars %d\n", doc.GetVKTDocLengthIn_dt_from_start(),
                              doc.VKT_GetDocLengthInTicks(), doc.GetVKTDocLengthInBars());
    out += "withNotes";
    for (int n = 0; n < doc.VKTGetNDocTracksWithNotes(); ++n) {
        const int t = doc.VKT_DocTrackWithNotesN2DocTrackN(n);
        // Each pair goes through one map and back through the other, so the numbers after the
        // arrows count 0, 1, 2 when the maps agree. With notes in tracks 1 and 3 the line reads
        // "withNotes 1<-0 3<-1".
        out += plat::StringPrintf(" %d<-%d", t, doc.VKT_DocTrackN2DocTrackWithNotesN(t));
    }
    out += "\nchannels";
    // Channels are printed from 0 to 15, as they stand in the MIDI status byte, not from 1 to 16.
    for (int c = 0; c < 16; ++c) {
        if (doc.VKTIsChannelUsed(c)) {
            out += plat::StringPrintf(" %d", c);
        }
    }
    out += "\n";
    return out;
}

DocumentEnvironment::DocumentEnvironment() {
    // The members are built before this body runs, so app_ is constructed before the string table
    // is filled. On destruction app_ goes first, while the folder of dir_ still exists.
    VKT_FillStringTable();
}

std::string DocumentEnvironment::PathOf(const std::string& fileName) const {
    // Only the path is put together. Nothing is created, so a test can also name a file that does
    // not exist.
    return dir_.path().toStdString() + "/" + fileName;
}

std::string DocumentEnvironment::Write(const std::string& fileName, const Bytes& bytes) const {
    const std::string path = PathOf(fileName);
    WriteFile(path, bytes);
    return path;
}

std::unique_ptr<VKTVeltrinoDoc> NewDocument() {
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    // The unique_ptr is the one owner. With auto-delete left on, closing the document would delete
    // it and the pointer would then delete it a second time.
    doc->SetAutoDelete(false);
    return doc;
}

std::string NotValidText(const std::string& path) {
    return "There was a problem opening the file:\n\n\t" + path + "\t\n\nThe file is not a valid MIDI file.";
}

std::string ProblemBoxText(const std::string& path, const std::string& trackPart, const std::string& message,
                           bool reprocessing) {
    // trackPart and message are joined with nothing between them, so the caller supplies any space
    // or line break. When reprocessing, the Cancel line is left out but the line break and tab
    // before it stay, so the text ends in them.
    return "File: " + path + "\t\n\n" + trackPart + message +
           "\t\n\nIgnore similar errors in this file?\t\n\tYes    - Ignore this and similar errors in this "
           "file\t\n\t"
           "No     - Ignore this error this time\t\n\t" +
           (reprocessing ? "" : "Cancel - Stop opening this file");
}

} // namespace vkt_test
