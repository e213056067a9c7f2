// A set of recording devices (platform/TestMidiOut.h is its test interface).
#pragma once

#include "platform/sound/TestMidiOut.h"
#include "platform/sound/internal/MidiOutSystem.h"

#include <map>
#include <mutex>

namespace plat::internal::recording {

// Public calls that touch the devices or the list take `mutex_` themselves, so none of them may be
// called with it held.
class MidiOutBackend : public MidiOutSystem {
public:
    explicit MidiOutBackend(std::vector<RecordingDevice> devices);

    UINT NumDevs() override;
    MMRESULT GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) override;
    MMRESULT Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) override;

    void Record(RecordedMidiOut message);
    std::vector<RecordedMidiOut> Messages() const;
    std::vector<RecordedMidiOut> Take();
    std::size_t Count() const;
    void SetOpenResult(UINT deviceId, MMRESULT result, const String& detail);
    void SetCapsReadable(UINT deviceId, bool readable);
    int OpenHandles(UINT deviceId) const;
    int TotalOpenHandles() const; // the mapper not counted
    // Called by a port's destructor with the id as recorded, where a negative one means the
    // mapper.
    void HandleClosed(int device);
    void SetAfterMessageHook(void (*hook)(void* data), void* data);

private:
    struct Device {
        // Holds the result and detail that Open gives back; SetOpenResult changes them later.
        RecordingDevice config{""};
        bool capsReadable = true;
        // Raised by a successful Open and lowered when the port is destroyed; one device may have
        // several ports open.
        int openHandles = 0;
    };
    Device* Find(UINT deviceId);
    const Device* Find(UINT deviceId) const;

    mutable std::mutex mutex_;
    Device mapper_;
    std::vector<Device> devices_;
    std::vector<RecordedMidiOut> messages_;
    // Record() reads the pointer and its data after it has released the mutex, so the lock in the
    // setter does not order them against a send.
    void (*afterMessage_)(void*) = nullptr; // set while nothing sends
    void* afterMessageData_ = nullptr;
};

} // namespace plat::internal::recording
