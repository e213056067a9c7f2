// The MIDI output devices: the recording back-end, closed and stale handles, open failures, capabilities,
// close during sends, the system's set without a sequencer.
#include "platform/sound/MidiOut.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/sound/internal/alsa/MidiOutBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace plat;
using Rec = RecordedMidiOut;

namespace {

// Drives the midiOut calls and compares their results with what reached the devices. While a
// RecordingMidiOut is in scope it takes the place of the system's devices, so a test opens
// handles, sends through them, closes them and then reads the record. One test sends from a second
// thread while devices open and close. The last two use the ALSA back-end directly, and each skips
// itself when the machine has the wrong sequencer state for it.
TEST(MidiOut, RecordingBackEndRecordsEveryCallInOrder) {
    RecordingMidiOut recording;
    ASSERT_EQ(midiOutGetNumDevs(), 2u);
    HMIDIOUT a = NullHMIDIOUT;
    HMIDIOUT m = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&a, 1), MMSYSERR_NOERROR);
    // The mapper opens beside device 1 with a handle of its own, and the record lists it as device
    // -1.
    ASSERT_EQ(midiOutOpen(&m, MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_NE(a, m);
    // A short message is packed with its status byte lowest: 0x403C90 sends 0x90, 0x3C, 0x40.
    EXPECT_EQ(midiOutShortMsg(a, 0x403C90), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(m, 0x0007B3), MMSYSERR_NOERROR);
    const BYTE sysex[] = {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x40, 0xF7};
    // The flags start at 0, which means unprepared, so the first midiOutLongMsg is refused until
    // midiOutPrepareHeader has run.
    MIDIHDR header{sysex, sizeof sysex, 0};
    EXPECT_EQ(midiOutLongMsg(a, &header), MIDIERR_UNPREPARED); // not sent
    ASSERT_EQ(midiOutPrepareHeader(a, &header), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutLongMsg(a, &header), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutUnprepareHeader(a, &header), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutSetVolume(a, 0xFFFEFFFE), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutReset(a), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(a), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(m), MMSYSERR_NOERROR);
    // Preparing, unpreparing and the refused long message leave no entry, hence a single Long
    // here.
    const std::vector<Rec> expected = {
        Rec::Opened(1),
        Rec::Opened(-1),
        Rec::Short(1, 0x403C90),
        Rec::Short(-1, 0x0007B3),
        Rec::Long(1, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x40, 0xF7}),
        Rec::Volume(1, 0xFFFEFFFE),
        Rec::Reset(1),
        Rec::Closed(1),
        Rec::Closed(-1),
    };
    EXPECT_EQ(recording.Messages(), expected);
}

TEST(MidiOut, ClosedOrStaleHandlesReachNothing) {
    RecordingMidiOut recording;
    HMIDIOUT first = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&first, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutClose(first), MMSYSERR_NOERROR);
    // The next open may take the same slot; the old handle must not reach it.
    HMIDIOUT second = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&second, 0), MMSYSERR_NOERROR);
    // If a reused slot gave the same handle value again, the checks below could not tell the old
    // handle from the live one.
    EXPECT_NE(first, second);
    // Drops the entries of the opens and the close, so that the empty record below speaks for the
    // refused calls alone.
    recording.Clear();
    EXPECT_EQ(midiOutShortMsg(first, 0x403C90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutReset(first), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutClose(first), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutShortMsg(NullHMIDIOUT, 0x403C90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutShortMsg(12345, 0x403C90), MMSYSERR_INVALHANDLE);
    EXPECT_TRUE(recording.Messages().empty());
    EXPECT_EQ(midiOutClose(second), MMSYSERR_NOERROR);
}

TEST(MidiOut, OpenFailureCarriesItsReason) {
    // Device 0 opens normally; device 1 refuses with the given code and detail.
    RecordingMidiOut recording({{"Good"}, {"Broken", MMSYSERR_ALLOCATED, "held by another client"}});
    // Starts as a non-null value to prove that a failed open resets the handle.
    HMIDIOUT handle = 42;
    EXPECT_EQ(midiOutOpen(&handle, 1), MMSYSERR_ALLOCATED);
    EXPECT_EQ(handle, NullHMIDIOUT);
    char text[MAXERRORLENGTH];
    // The detail after the colon comes from the failed open above, so this call has to follow it.
    EXPECT_EQ(midiOutGetErrorText(MMSYSERR_ALLOCATED, text, sizeof text), MMSYSERR_NOERROR);
    EXPECT_STREQ(text, "The device is already in use: held by another client");
    // Another code gives only its own text; a short buffer is cut and NUL-terminated.
    EXPECT_EQ(MidiOutErrorText(MMSYSERR_INVALHANDLE), "The device handle is not open.");
    char small[8];
    // Eight bytes hold seven characters and the NUL, which leaves "The dev".
    midiOutGetErrorText(MMSYSERR_INVALHANDLE, small, sizeof small);
    EXPECT_STREQ(small, "The dev");
    // An unknown code returns an error but still fills the buffer with a readable text.
    EXPECT_EQ(midiOutGetErrorText(1000, text, sizeof text), MMSYSERR_BADERRNUM);
    EXPECT_STREQ(text, "Unknown error 1000.");
    EXPECT_EQ(midiOutOpen(&handle, 2), MMSYSERR_BADDEVICEID);
    EXPECT_TRUE(recording.Messages().empty());
}

TEST(MidiOut, CapabilitiesOfMapperDevicesAndVanishedDevices) {
    RecordingMidiOut recording;
    MIDIOUTCAPS caps;
    ASSERT_EQ(midiOutGetDevCaps(MIDI_MAPPER, &caps), MMSYSERR_NOERROR);
    EXPECT_TRUE(caps.isMapper);
    ASSERT_EQ(midiOutGetDevCaps(1, &caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.szPname, "Recording Port");
    EXPECT_EQ(midiOutGetDevCaps(2, &caps), MMSYSERR_BADDEVICEID);
    // The device still exists but cannot be queried, which gives a different code from an id past
    // the end, such as 2 above.
    recording.SetCapsReadable(1, false);
    EXPECT_EQ(midiOutGetDevCaps(1, &caps), MIDIERR_NODEVICE);
}

// Sends from another thread while the GUI thread opens and closes the device again and again: no
// message may be recorded for a device between its close and its next open.
TEST(MidiOutThreads, CloseDuringSendsNeverSendsToAClosedDevice) {
    RecordingMidiOut recording(std::vector<RecordingDevice>{{"Only"}});
    std::atomic<HMIDIOUT> published{NullHMIDIOUT};
    std::atomic<bool> done{false};
    std::atomic<int> delivered{0};
    std::thread sender([&] {
        while (!done.load(std::memory_order_acquire)) {
            const HMIDIOUT handle = published.load(std::memory_order_acquire);
            // The handle may be null or already closed here, so a refusal is normal; successful
            // sends alone are counted.
            if (midiOutShortMsg(handle, 0x403C90) == MMSYSERR_NOERROR) {
                delivered.fetch_add(1, std::memory_order_relaxed);
            }
        }
    });
    for (int cycle = 0; cycle < 300; ++cycle) {
        HMIDIOUT handle = NullHMIDIOUT;
        ASSERT_EQ(midiOutOpen(&handle, 0), MMSYSERR_NOERROR);
        published.store(handle, std::memory_order_release);
        std::this_thread::yield();
        // Even cycles withdraw the handle before closing. Odd cycles close it while it is still
        // published, so the sender can be using it during and after the close.
        if (cycle % 2 == 0) {
            published.store(NullHMIDIOUT,
                            std::memory_order_release); // unpublished first, as the program does
        }
        ASSERT_EQ(midiOutClose(handle), MMSYSERR_NOERROR);
    }
    done.store(true, std::memory_order_release);
    sender.join();
    bool open = false;
    int shorts = 0;
    // Replays the record in order with one open flag: a send recorded while the flag is false
    // reached the device after its close.
    for (const Rec& message : recording.Messages()) {
        if (message.kind == Rec::Kind::Open) {
            open = true;
        } else if (message.kind == Rec::Kind::Close) {
            open = false;
        } else {
            ASSERT_TRUE(open) << "a message reached the closed device";
            ++shorts;
        }
    }
    // Each send that reported success must be recorded exactly once. The join above makes the
    // relaxed counter final.
    EXPECT_EQ(shorts, delivered.load());
    EXPECT_EQ(recording.OpenHandles(0), 0);
}

TEST(MidiOut, SystemSetWithoutSequencerIsTheSynthesizerAlone) {
    // This machine and CI have no ALSA sequencer: the ALSA set is empty and says so quietly.
    internal::alsa::MidiOutBackend alsa;
    testing::internal::CaptureStderr();
    const UINT ports = alsa.NumDevs();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (ports != 0) {
        GTEST_SKIP() << "an ALSA sequencer is present";
    }
    EXPECT_FALSE(internal::alsa::MidiOutBackend::LastLibraryError().empty()); // captured, not printed
    std::unique_ptr<internal::MidiOutPort> port;
    String detail;
    // With no ports even index 0 is out of range, and the port pointer stays null.
    EXPECT_EQ(alsa.Open(0, &port, &detail), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(port, nullptr);
    // No recording back-end is in scope, so this asks the system's own set.
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    MIDIOUTCAPS caps;
    ASSERT_EQ(midiOutGetDevCaps(0, &caps), MMSYSERR_NOERROR);
    EXPECT_TRUE(caps.isSoftwareSynth);
    ASSERT_EQ(midiOutGetDevCaps(MIDI_MAPPER, &caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.szPname, "MIDI Mapper");
    EXPECT_EQ(midiOutGetDevCaps(1, &caps), MMSYSERR_BADDEVICEID);
}

TEST(MidiOut, AlsaPortNeedsASequencer) {
    internal::alsa::MidiOutBackend alsa;
    if (alsa.NumDevs() == 0) {
        GTEST_SKIP() << "no ALSA sequencer";
    }
    std::unique_ptr<internal::MidiOutPort> port;
    String detail;
    ASSERT_EQ(alsa.Open(0, &port, &detail), MMSYSERR_NOERROR) << detail;
    EXPECT_EQ(port->ShortMsg(0x403C90), MMSYSERR_NOERROR);
    // Releases the key that the line before pressed, so the note does not keep sounding.
    EXPECT_EQ(port->ShortMsg(0x003C80), MMSYSERR_NOERROR);
    EXPECT_EQ(port->Reset(), MMSYSERR_NOERROR);
    EXPECT_EQ(port->SetVolume(0xFFFFFFFF), MMSYSERR_NOTSUPPORTED);
}

} // namespace
