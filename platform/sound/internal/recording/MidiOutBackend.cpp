/*
 * Plays a set of MIDI output devices that make no sound and keep a list of what was done to them.
 * RecordingMidiOut installs the backend as the current MIDI system; Open then hands out ports, and
 * each port sends its calls back to the backend, which appends them to one list shared by all
 * devices. One mutex guards the list and the devices, so ports may be used from several threads.
 * Ports hold a plain pointer to the backend and must be closed before RecordingMidiOut ends.
 */
#include "platform/sound/internal/recording/MidiOutBackend.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace internal::recording {

namespace {

// The mapper is recorded as device -1 and other devices by their index; HandleClosed turns the -1
// back into MIDI_MAPPER.
int RecordedId(UINT deviceId) {
    return deviceId == MIDI_MAPPER ? -1 : static_cast<int>(deviceId);
}

class RecordingPort : public MidiOutPort {
public:
    RecordingPort(MidiOutBackend* backend, int device) : backend_(backend), device_(device) {}
    // Destroying the port is what closes it: this lowers the count that Open raised and records
    // the close.
    ~RecordingPort() override { backend_->HandleClosed(device_); }

    MMRESULT Reset() override {
        backend_->Record(RecordedMidiOut::Reset(device_));
        return MMSYSERR_NOERROR;
    }
    MMRESULT ShortMsg(DWORD message) override {
        backend_->Record(RecordedMidiOut::Short(device_, message));
        return MMSYSERR_NOERROR;
    }
    MMRESULT LongMsg(const BYTE* data, std::size_t length) override {
        // The bytes are copied, so the caller may reuse its buffer as soon as the call returns.
        backend_->Record(RecordedMidiOut::Long(device_, std::vector<BYTE>(data, data + length)));
        return MMSYSERR_NOERROR;
    }
    MMRESULT SetVolume(DWORD volume) override {
        backend_->Record(RecordedMidiOut::Volume(device_, volume));
        return MMSYSERR_NOERROR;
    }

private:
    MidiOutBackend* backend_;
    int device_;
};

} // namespace

// A device's id is its position in `devices`, so the first one is 0. The mapper is kept apart and
// does not count in NumDevs.
MidiOutBackend::MidiOutBackend(std::vector<RecordingDevice> devices) {
    mapper_.config.name = "Recording Mapper";
    for (RecordingDevice& device : devices) {
        devices_.push_back(Device{std::move(device)});
    }
}

// The caller must hold `mutex_`. The mapper is tested first because its id is no index into the
// list. With two devices, ids 0 and 1 are found and 2 gives null. The list does not grow after the
// constructor, so the pointer stays good.
MidiOutBackend::Device* MidiOutBackend::Find(UINT deviceId) {
    if (deviceId == MIDI_MAPPER) {
        return &mapper_;
    }
    return deviceId < devices_.size() ? &devices_[deviceId] : nullptr;
}

const MidiOutBackend::Device* MidiOutBackend::Find(UINT deviceId) const {
    return const_cast<MidiOutBackend*>(this)->Find(deviceId);
}

UINT MidiOutBackend::NumDevs() {
    std::lock_guard lock(mutex_);
    return static_cast<UINT>(devices_.size());
}

MMRESULT MidiOutBackend::GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) {
    std::lock_guard lock(mutex_);
    const Device* device = Find(deviceId);
    if (device == nullptr) {
        return MMSYSERR_BADDEVICEID;
    }
    // An existing device whose caps are switched off fails with another code than an unknown id,
    // and it alone fills in `detail`.
    if (!device->capsReadable) {
        *detail = "the recording device is gone";
        return MIDIERR_NODEVICE;
    }
    caps->szPname = device->config.name;
    caps->isMapper = deviceId == MIDI_MAPPER;
    caps->isSoftwareSynth = false;
    return MMSYSERR_NOERROR;
}

MMRESULT MidiOutBackend::Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) {
    std::lock_guard lock(mutex_);
    Device* device = Find(deviceId);
    if (device == nullptr) {
        return MMSYSERR_BADDEVICEID;
    }
    // A refused open leaves no trace: the handle count and the list of messages stay unchanged.
    if (device->config.openResult != MMSYSERR_NOERROR) {
        *detail = device->config.openDetail;
        return device->config.openResult;
    }
    ++device->openHandles;
    // Appended directly because Record() would lock `mutex_` a second time, which a std::mutex
    // does not allow. For the same reason the hook does not run for an open.
    messages_.push_back(RecordedMidiOut::Opened(RecordedId(deviceId)));
    *port = std::make_unique<RecordingPort>(this, RecordedId(deviceId));
    return MMSYSERR_NOERROR;
}

void MidiOutBackend::HandleClosed(int device) {
    std::lock_guard lock(mutex_);
    Device* found = Find(device < 0 ? MIDI_MAPPER : static_cast<UINT>(device));
    if (found != nullptr) {
        --found->openHandles;
    }
    // Appended directly while the lock is held, as in Open, so a close does not run the hook
    // either.
    messages_.push_back(RecordedMidiOut::Closed(device));
}

void MidiOutBackend::Record(RecordedMidiOut message) {
    {
        // The lock ends with this block, before the hook runs, so the hook may itself call
        // Messages(), Take() or Count(). Held any longer, those calls would deadlock.
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }
    if (afterMessage_ != nullptr) {
        afterMessage_(afterMessageData_);
    }
}

void MidiOutBackend::SetAfterMessageHook(void (*hook)(void* data), void* data) {
    std::lock_guard lock(mutex_);
    afterMessage_ = hook;
    afterMessageData_ = data;
}

std::vector<RecordedMidiOut> MidiOutBackend::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<RecordedMidiOut> MidiOutBackend::Take() {
    std::lock_guard lock(mutex_);
    std::vector<RecordedMidiOut> taken;
    // Copies no messages and leaves the list empty under the same lock, so a message sent
    // meanwhile lands either in this result or in the next one.
    taken.swap(messages_);
    return taken;
}

std::size_t MidiOutBackend::Count() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

// Applies to later opens; ports already open go on working. An unknown id is ignored.
void MidiOutBackend::SetOpenResult(UINT deviceId, MMRESULT result, const String& detail) {
    std::lock_guard lock(mutex_);
    if (Device* device = Find(deviceId)) {
        device->config.openResult = result;
        device->config.openDetail = detail;
    }
}

void MidiOutBackend::SetCapsReadable(UINT deviceId, bool readable) {
    std::lock_guard lock(mutex_);
    if (Device* device = Find(deviceId)) {
        device->capsReadable = readable;
    }
}

int MidiOutBackend::TotalOpenHandles() const {
    std::lock_guard lock(mutex_);
    int open = 0;
    for (const Device& device : devices_) {
        open += device.openHandles;
    }
    return open;
}

int MidiOutBackend::OpenHandles(UINT deviceId) const {
    std::lock_guard lock(mutex_);
    const Device* device = Find(deviceId);
    return device != nullptr ? device->openHandles : 0;
}

} // namespace internal::recording

// Keeps the backend at a fixed address on the heap, which the installed system pointer and the
// open ports rely on.
struct RecordingMidiOut::Impl {
    explicit Impl(std::vector<RecordingDevice> devices) : backend(std::move(devices)) {}
    internal::recording::MidiOutBackend backend;
    internal::MidiOutSystem* previous = nullptr;
};

RecordingMidiOut::RecordingMidiOut(std::vector<RecordingDevice> devices)
    : impl_(std::make_unique<Impl>(std::move(devices))) {
    impl_->previous = internal::InstallMidiOutSystem(&impl_->backend);
}

RecordingMidiOut::~RecordingMidiOut() {
    // Open ports point into this object: going away under them is a test's error, made loud here.
    const int open = impl_->backend.OpenHandles(MIDI_MAPPER) + impl_->backend.TotalOpenHandles();
    if (open != 0) {
        std::fprintf(stderr, "RecordingMidiOut destroyed with %d handles open\n", open);
        std::abort();
    }
    // Runs before `impl_` is destroyed, so the backend is no longer installed by the time it goes
    // away.
    internal::InstallMidiOutSystem(impl_->previous);
}

std::vector<RecordedMidiOut> RecordingMidiOut::Messages() const {
    return impl_->backend.Messages();
}
std::vector<RecordedMidiOut> RecordingMidiOut::Take() {
    return impl_->backend.Take();
}
void RecordingMidiOut::Clear() {
    impl_->backend.Take();
}
std::size_t RecordingMidiOut::Count() const {
    return impl_->backend.Count();
}
void RecordingMidiOut::SetOpenResult(UINT deviceId, MMRESULT result, const String& detail) {
    impl_->backend.SetOpenResult(deviceId, result, detail);
}
void RecordingMidiOut::SetCapsReadable(UINT deviceId, bool readable) {
    impl_->backend.SetCapsReadable(deviceId, readable);
}
int RecordingMidiOut::OpenHandles(UINT deviceId) const {
    return impl_->backend.OpenHandles(deviceId);
}
void RecordingMidiOut::SetAfterMessageHook(void (*hook)(void* data), void* data) {
    impl_->backend.SetAfterMessageHook(hook, data);
}

void PrintTo(const RecordedMidiOut& message, std::ostream* out) {
    // Indexed by the number of the message's kind, so the names must stay in the order of that
    // enum.
    static const char* const kinds[] = {"Open", "Close", "Reset", "Short", "Long", "Volume"};
    *out << kinds[static_cast<int>(message.kind)] << "(" << message.device;
    // Room enough for the longest text: ", 0x" and eight hex digits take 12 characters and the end
    // mark one more.
    char text[16];
    // The value is padded to six digits: a short message 0x3C90 on device 0 prints as "Short(0,
    // 0x003C90)". Bytes follow with spaces, so F0 F7 on device 1 prints as "Long(1 F0 F7)".
    if (message.kind == RecordedMidiOut::Kind::Short || message.kind == RecordedMidiOut::Kind::Volume) {
        std::snprintf(text, sizeof text, ", 0x%06X", message.value);
        *out << text;
    }
    for (BYTE b : message.bytes) {
        std::snprintf(text, sizeof text, " %02X", b);
        *out << text;
    }
    *out << ")";
}

} // namespace plat
