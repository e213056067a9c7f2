/*
 * Lists the writable ports of the ALSA sequencer and sends MIDI to them. A scan fills a list of
 * port addresses, and device ids are indexes into it, so capabilities and opening refer to the
 * latest scan; the first use of an id scans if nothing has yet. Opening makes a client of our own
 * with one output port, subscribes the device's port to it, and hands client and encoder to a port
 * object. That object turns each message into a sequencer event under its own mutex. Errors from
 * alsa-lib go to one process-wide handler, whose last text is added to failure reasons.
 */
#include "platform/sound/internal/alsa/MidiOutBackend.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace plat::internal::alsa {

namespace {

constexpr int kChannels = 16;

std::mutex g_errorMutex;
String g_lastError;

// May be called on whichever thread is inside alsa-lib, hence the mutex. The text is formatted
// before the lock is taken, is cut at 511 characters, and replaces the previous one.
[[gnu::format(printf, 5, 6)]] void CaptureError(const char* /*file*/, int /*line*/, const char* function,
                                                int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard lock(g_errorMutex);
    g_lastError = StringPrintf("%s: %s%s%s", function != nullptr ? function : "alsa", text,
                               err != 0 ? ": " : "", err != 0 ? snd_strerror(err) : "");
}

String Reason(int err) {
    String reason = snd_strerror(err);
    const String library = MidiOutBackend::LastLibraryError();
    if (!library.empty()) {
        reason += " (" + library + ")";
    }
    return reason;
}

// An owned sequencer client.
struct Sequencer {
    snd_seq_t* seq = nullptr;
    // Closes the client on every early return. Open in the back-end sets seq to null once a port
    // has taken it over.
    ~Sequencer() {
        if (seq != nullptr) {
            snd_seq_close(seq);
        }
    }
    int Open() {
        MidiOutBackend::CaptureLibraryErrors();
        return snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0);
    }
};

// WRITE allows sending to the port and SUBS_WRITE allows subscribing to it; a connection needs
// both. Ports marked NO_EXPORT ask not to be connected by others.
bool IsWritable(unsigned caps) {
    const unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    return (caps & wanted) == wanted && (caps & SND_SEQ_PORT_CAP_NO_EXPORT) == 0;
}

// One connection: our own client and port, subscribed to the device's port. Sends on one sequencer
// handle are serialised here (alsa-lib's handle is not safe for concurrent use).
class SequencerPort : public MidiOutPort {
public:
    // Takes ownership of the sequencer handle and the encoder; the destructor releases both.
    // Closing the client also removes its port and the subscription.
    SequencerPort(snd_seq_t* seq, int port, snd_midi_event_t* encoder)
        : seq_(seq), port_(port), encoder_(encoder) {}
    ~SequencerPort() override {
        snd_midi_event_free(encoder_);
        snd_seq_close(seq_);
    }

    // Sends 48 messages, three per channel: all notes off (123), all sound off (120) and reset all
    // controllers (121). ShortMsg locks for each one, so mutex_ must not be held here, and
    // messages from other threads may fall in between. The first failure ends it.
    MMRESULT Reset() override {
        for (int channel = 0; channel < kChannels; ++channel) {
            for (DWORD controller : {123u, 120u, 121u}) {
                // For channel index 2 and controller 123 this is 0x7BB2: status B2, data 7B, and a
                // second data byte of 0.
                const MMRESULT result = ShortMsg((0xB0u + channel) | (controller << 8));
                if (result != MMSYSERR_NOERROR) {
                    return result;
                }
            }
        }
        return MMSYSERR_NOERROR;
    }

    MMRESULT ShortMsg(DWORD message) override {
        // The message 0x00643C90 unpacks to 90 3C 64, a note-on for key 60 at velocity 100. Data
        // bytes are cut to 7 bits so that none can be taken for a status byte.
        unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                  static_cast<unsigned char>((message >> 8) & 0x7F),
                                  static_cast<unsigned char>((message >> 16) & 0x7F)};
        const long length = ShortLength(bytes[0]);
        if (length == 0) {
            return MMSYSERR_INVALPARAM;
        }
        // The lock covers the encoder as well as the handle, since the encoder keeps state between
        // calls.
        std::lock_guard lock(mutex_);
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        snd_midi_event_reset_encode(encoder_);
        // An event of type NONE means the encoder did not see a complete message, so there is
        // nothing to send.
        if (snd_midi_event_encode(encoder_, bytes, length, &ev) <= 0 || ev.type == SND_SEQ_EVENT_NONE) {
            return MMSYSERR_INVALPARAM;
        }
        return Output(&ev);
    }

    MMRESULT LongMsg(const BYTE* data, std::size_t length) override {
        if (length < 2 || data[0] != 0xF0) {
            return MMSYSERR_INVALPARAM;
        }
        std::lock_guard lock(mutex_);
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        // The event only points at the data, so the buffer must stay valid until Output returns.
        // It goes out whole, without the encoder.
        snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(length), const_cast<BYTE*>(data));
        return Output(&ev);
    }

    MMRESULT SetVolume(DWORD /*volume*/) override { return MMSYSERR_NOTSUPPORTED; }

private:
    static long ShortLength(unsigned char status) {
        if (status < 0x80) {
            return 0;
        }
        if (status < 0xF0) {
            // Program change (Cx) and channel pressure (Dx) carry one data byte, the other channel
            // messages two: C5 & E0 is C0, giving 2, while 95 & E0 is 80, giving 3.
            return (status & 0xE0) == 0xC0 ? 2 : 3;
        }
        switch (status) {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF2:
            return 3;
        case 0xF0:
        case 0xF7:
            // System exclusive has no fixed length and must go through LongMsg.
            return 0;
        default:
            return 1;
        }
    }

    // Call with mutex_ held. The event goes to the subscribers of our port, bypassing both the
    // sequencer's queues and alsa-lib's output buffer, so no drain is needed.
    MMRESULT Output(snd_seq_event_t* ev) {
        snd_seq_ev_set_source(ev, port_);
        snd_seq_ev_set_subs(ev);
        snd_seq_ev_set_direct(ev);
        return snd_seq_event_output_direct(seq_, ev) < 0 ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
    }

    std::mutex mutex_;
    snd_seq_t* seq_;
    int port_;
    snd_midi_event_t* encoder_;
};

} // namespace

void MidiOutBackend::CaptureLibraryErrors() {
    // The handler is global to the process, so one installation serves the mixer code too.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(CaptureError); });
}

String MidiOutBackend::LastLibraryError() {
    std::lock_guard lock(g_errorMutex);
    return g_lastError;
}

void MidiOutBackend::EnumerateOnce() {
    if (!enumerated_) {
        NumDevs();
    }
}

UINT MidiOutBackend::NumDevs() {
    // Set before the scan can fail, so a machine without a sequencer is not scanned again by each
    // lookup. The cleared list then makes every id a bad one.
    enumerated_ = true;
    ports_.clear();
    Sequencer sequencer;
    if (sequencer.Open() < 0) {
        return 0; // no sequencer: a normal state
    }
    // The scan's own temporary client shows up in the query and must not be listed as a device.
    const int self = snd_seq_client_id(sequencer.seq);
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    if (snd_seq_client_info_malloc(&client) < 0 || snd_seq_port_info_malloc(&port) < 0) {
        snd_seq_client_info_free(client);
        return 0;
    }
    // The queries return the next number above the one given, so -1 starts before the first
    // client, and likewise for the ports of each client below.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(sequencer.seq, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self) {
            continue;
        }
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(sequencer.seq, port) >= 0) {
            if (!IsWritable(snd_seq_port_info_get_capability(port))) {
                continue;
            }
            ports_.push_back({id, snd_seq_port_info_get_port(port),
                              StringPrintf("%s:%s", snd_seq_client_info_get_name(client),
                                           snd_seq_port_info_get_name(port))});
        }
    }
    snd_seq_port_info_free(port);
    snd_seq_client_info_free(client);
    return static_cast<UINT>(ports_.size());
}

MMRESULT MidiOutBackend::GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) {
    EnumerateOnce();
    if (deviceId >= ports_.size()) {
        return MMSYSERR_BADDEVICEID;
    }
    const PortAddress& address = ports_[deviceId];
    // The list may be out of date, so a fresh client asks whether the port still exists and is
    // still writable.
    Sequencer sequencer;
    if (const int err = sequencer.Open(); err < 0) {
        *detail = Reason(err);
        return MIDIERR_NODEVICE;
    }
    snd_seq_port_info_t* port = nullptr;
    if (snd_seq_port_info_malloc(&port) < 0) {
        return MMSYSERR_NOMEM;
    }
    const int err = snd_seq_get_any_port_info(sequencer.seq, address.client, address.port, port);
    const bool present = err >= 0 && IsWritable(snd_seq_port_info_get_capability(port));
    snd_seq_port_info_free(port);
    if (!present) {
        *detail =
            StringPrintf("the port %d:%d (%s) is gone", address.client, address.port, address.name.c_str());
        return MIDIERR_NODEVICE;
    }
    caps->szPname = address.name;
    caps->isSoftwareSynth = false;
    caps->isMapper = false;
    return MMSYSERR_NOERROR;
}

MMRESULT MidiOutBackend::Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) {
    EnumerateOnce();
    if (deviceId >= ports_.size()) {
        return MMSYSERR_BADDEVICEID;
    }
    const PortAddress& address = ports_[deviceId];
    Sequencer sequencer;
    if (const int err = sequencer.Open(); err < 0) {
        *detail = Reason(err);
        return MMSYSERR_NODRIVER;
    }
    snd_seq_set_client_name(sequencer.seq, "Veltrino");
    // Our port is the source of the subscription, so it needs the READ capabilities: the device's
    // side reads from it.
    const int ours = snd_seq_create_simple_port(
        sequencer.seq, "Veltrino output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (ours < 0) {
        *detail = Reason(ours);
        return MMSYSERR_ERROR;
    }
    // The address comes from the last scan, so this is where a port that has since vanished shows
    // up.
    if (const int err = snd_seq_connect_to(sequencer.seq, ours, address.client, address.port); err < 0) {
        *detail = StringPrintf("cannot connect to %s: %s", address.name.c_str(), Reason(err).c_str());
        return MIDIERR_NODEVICE;
    }
    snd_midi_event_t* encoder = nullptr;
    // The 16-byte buffer is enough because only short messages of at most 3 bytes pass through the
    // encoder.
    if (snd_midi_event_new(16, &encoder) < 0) {
        return MMSYSERR_NOMEM;
    }
    snd_midi_event_no_status(encoder, 1);
    *port = std::make_unique<SequencerPort>(sequencer.seq, ours, encoder);
    sequencer.seq = nullptr; // owned by the port now
    return MMSYSERR_NOERROR;
}

} // namespace plat::internal::alsa
