#include "platform/sound/internal/fluidsynth/MidiOutBackend.h"

#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/internal/fluidsynth/FileRenderLoop.h"
#include "platform/sound/internal/fluidsynth/SynthInbox.h"

#include <fluidsynth.h>

#include <dlfcn.h>
#include <sched.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

namespace plat {

namespace {

using internal::fluidsynth::FileRenderLoop;
using internal::fluidsynth::SynthInbox;
using internal::fluidsynth::SynthMessage;

constexpr const char* kSynthName = "Software Synthesizer (FluidSynth)";
// Drivers tried, in order, when no driver is configured: the sound servers first, then ALSA.
constexpr const char* kDefaultDrivers[] = {"pulseaudio", "pipewire", "alsa"};

// The audio driver's thread runs SCHED_FIFO one below the multimedia timer's thread (the lowest
// real-time priority + 10, platform/messages/MultimediaTimer.cpp), so rendering a block of audio
// never pre-empts the 5 ms callback that sends the notes. FluidSynth's own default is 60.
int AudioRealTimePriority() {
    return sched_get_priority_min(SCHED_FIFO) + 9;
}

// Owners of FluidSynth's objects.
struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct DriverDeleter {
    void operator()(fluid_audio_driver_t* driver) const { delete_fluid_audio_driver(driver); }
};
using SettingsOwner = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using SynthOwner = std::unique_ptr<fluid_synth_t, SynthDeleter>;
using DriverOwner = std::unique_ptr<fluid_audio_driver_t, DriverDeleter>;

std::mutex g_settingsMutex;
bool g_configured = false;
SoftwareSynthSettings g_settings;

SoftwareSynthSettings Settings() {
    std::lock_guard lock(g_settingsMutex);
    if (!g_configured) {
        g_settings = SoftwareSynthSettingsFromEnvironment();
        g_configured = true;
    }
    return g_settings;
}

bool FileExists(const String& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// FluidSynth's messages go to the latest-failure text instead of stderr. Any thread (the audio
// driver's thread logs too).
std::mutex g_logMutex;
String g_log;

void CaptureLog(int level, const char* message, void* /*data*/) {
    if (level > FLUID_WARN || message == nullptr) {
        return;
    }
    std::lock_guard lock(g_logMutex);
    if (!g_log.empty()) {
        g_log += "; ";
    }
    g_log += message;
    if (g_log.size() > 1000) {
        g_log.erase(0, g_log.size() - 1000);
    }
}

String TakeLog() {
    std::lock_guard lock(g_logMutex);
    String text;
    text.swap(g_log);
    return text;
}

// The one synthesizer of the process. Its members change under `mutex` on the GUI thread. While the
// audio output runs, its thread alone touches the synthesizer (FluidSynth's API lock is off): the
// ports post their messages into `inbox`, the device volume and the effects settings are atomics,
// and the audio thread hands all of them on before each block it renders. Before the output
// starts and after it stops, the GUI thread has the synthesizer to itself. Settings, synthesizer,
// inbox and output are owned in that order, so they go in the reverse one: the output (which
// renders from the synthesizer and drains the inbox) first, the settings (which all read) last.
class Synth {
public:
    static Synth& Instance() {
        static Synth synth;
        return synth;
    }

    // A handle opens: make the synthesizer if needed, start the output for the first handle.
    MMRESULT Acquire(SynthInbox** inbox, String* detail) {
        std::lock_guard lock(mutex_);
        if (synth_ == nullptr) {
            const MMRESULT result = Create(detail);
            if (result != MMSYSERR_NOERROR) {
                return result;
            }
        }
        if (handles_ == 0) {
            const MMRESULT result = StartOutput(detail);
            if (result != MMSYSERR_NOERROR) {
                return result;
            }
        }
        ++handles_;
        *inbox = &inbox_;
        return MMSYSERR_NOERROR;
    }

    // The last handle closes: the output stops, and the messages it had not taken yet reach the
    // synthesizer here, so the next start begins where this one ended (after a reset, silent).
    void Release() {
        std::lock_guard lock(mutex_);
        if (--handles_ == 0) {
            driver_.reset();
            fileLoop_.Stop();
            BeforeBlock(kEveryMessage);
        }
    }

    // GUI thread. Reverb, chorus and gain reach the synthesizer before the next block it renders.
    void Apply(const SoftwareSynthSettings& settings) {
        reverb_.store(settings.reverb, std::memory_order_relaxed);
        chorus_.store(settings.chorus, std::memory_order_relaxed);
        gain_.store(settings.gain, std::memory_order_relaxed);
        effectsChanges_.fetch_add(1, std::memory_order_release);
    }

    // Any thread: the device volume as a fraction of the configured gain.
    void SetVolume(float fraction) {
        volume_.store(fraction, std::memory_order_relaxed);
        effectsChanges_.fetch_add(1, std::memory_order_release);
    }

    // GUI thread: the mixer line's level (its volume, 0 while muted) as a further fraction.
    void SetLineLevel(float fraction) {
        lineLevel_.store(fraction, std::memory_order_relaxed);
        effectsChanges_.fetch_add(1, std::memory_order_release);
    }

    int Loads() const { return loads_.load(std::memory_order_relaxed); }
    std::uint64_t Refused() const { return inbox_.Refused(); }
    // The audio thread's real-time priority as the settings hold it; 0 before the synthesizer is made.
    int AudioPriority() {
        std::lock_guard lock(mutex_);
        int priority = 0;
        if (settings_ != nullptr) {
            fluid_settings_getint(settings_.get(), "audio.realtime-prio", &priority);
        }
        return priority;
    }

private:
    static constexpr std::int64_t kEveryMessage = std::numeric_limits<std::int64_t>::max();

    Synth() = default;

    MMRESULT Create(String* detail) {
        static std::once_flag logOnce;
        std::call_once(logOnce, [] {
            for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
                fluid_set_log_function(level, CaptureLog, nullptr);
            }
        });
        const SoftwareSynthSettings settings = Settings();
        const String soundFont = settings.soundFont.empty() ? FindSoundFont() : settings.soundFont;
        if (!FileExists(soundFont)) {
            *detail = soundFont.empty()
                          ? String("no General MIDI SoundFont found (install timgm6mb-soundfont "
                                   "or set VELTRINO_SOUNDFONT)")
                          : StringPrintf("the SoundFont %s does not exist", soundFont.c_str());
            return MMSYSERR_NODRIVER;
        }
        // Made into owners first and kept only when all went well, so a failure frees what was made.
        SettingsOwner fluidSettings(new_fluid_settings());
        if (fluidSettings == nullptr) {
            *detail = "FluidSynth could not make its settings";
            return MMSYSERR_NOMEM;
        }
        fluid_settings_setint(fluidSettings.get(), "synth.reverb.active", settings.reverb ? 1 : 0);
        fluid_settings_setint(fluidSettings.get(), "synth.chorus.active", settings.chorus ? 1 : 0);
        fluid_settings_setnum(fluidSettings.get(), "synth.gain", settings.gain);
        fluid_settings_setint(fluidSettings.get(), "audio.realtime-prio", AudioRealTimePriority());
        // One thread at a time uses the synthesizer (see the class), so it needs no lock of its own.
        fluid_settings_setint(fluidSettings.get(), "synth.threadsafe-api", 0);
        SynthOwner synth(new_fluid_synth(fluidSettings.get()));
        if (synth == nullptr) {
            *detail = "FluidSynth could not make its synthesizer: " + TakeLog();
            return MMSYSERR_NOMEM;
        }
        TakeLog();
        LoadOnThisThreadOnly();
        if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
            *detail = StringPrintf("FluidSynth could not load the SoundFont %s: %s", soundFont.c_str(),
                                   TakeLog().c_str());
            return MMSYSERR_NODRIVER;
        }
        settings_ = std::move(fluidSettings);
        synth_ = std::move(synth);
        loads_.fetch_add(1, std::memory_order_relaxed);
        return MMSYSERR_NOERROR;
    }

    // FluidSynth reads a SoundFont's samples in an OpenMP parallel region. With one OpenMP thread the
    // load runs on the calling thread alone: no pool threads stay behind spinning beside the timer
    // thread, and ThreadSanitizer is not misled by the uninstrumented libgomp. The OpenMP runtime
    // is FluidSynth's dependency, so it is looked up, not linked.
    static void LoadOnThisThreadOnly() {
        using SetNumThreads = void (*)(int);
        if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_num_threads")) {
            reinterpret_cast<SetNumThreads>(symbol)(1);
        }
    }

    // The "file" driver is the back-end's own render loop (FluidSynth's takes no callback); every
    // other driver is FluidSynth's, rendering through RenderBlock.
    MMRESULT StartOutput(String* detail) {
        const SoftwareSynthSettings settings = Settings();
        Apply(settings);
        BeforeBlock(kEveryMessage); // no thread renders yet: the GUI thread applies
        if (!settings.audioFile.empty()) {
            fluid_settings_setstr(settings_.get(), "audio.file.name", settings.audioFile.c_str());
        }
        String tried;
        auto attempt = [&](const char* driver) {
            TakeLog();
            fluid_settings_setstr(settings_.get(), "audio.driver", driver);
            bool started = false;
            String why;
            if (std::strcmp(driver, "file") == 0) {
                started = fileLoop_.Start(settings_.get(), synth_.get(), AudioRealTimePriority(),
                                          &Synth::BeforeFileBlock, this, &why);
            } else {
                driver_.reset(new_fluid_audio_driver2(settings_.get(), &Synth::RenderBlock, this));
                started = driver_ != nullptr;
            }
            if (!started) {
                String log = TakeLog();
                if (!why.empty()) {
                    log = log.empty() ? why : why + ": " + log;
                }
                tried += StringPrintf("%s%s%s%s", tried.empty() ? "" : "; ", driver, log.empty() ? "" : ": ",
                                      log.c_str());
            }
            return started;
        };
        bool started = false;
        if (!settings.audioDriver.empty()) {
            started = attempt(settings.audioDriver.c_str());
        } else {
            for (const char* driver : kDefaultDrivers) {
                if (attempt(driver)) {
                    started = true;
                    break;
                }
            }
        }
        if (!started) {
            *detail = "the software synthesizer has no working audio output (" + tried + ")";
            return MMSYSERR_NOTENABLED;
        }
        return MMSYSERR_NOERROR;
    }

    // The thread that renders (or the GUI thread while none does): the settings that changed and
    // every message sent before `beforeNs`, in order, reach the synthesizer.
    void BeforeBlock(std::int64_t beforeNs) {
        const std::uint32_t changes = effectsChanges_.load(std::memory_order_acquire);
        if (changes != appliedChanges_) {
            appliedChanges_ = changes;
            fluid_synth_t* synth = synth_.get();
            fluid_synth_reverb_on(synth, -1, reverb_.load(std::memory_order_relaxed) ? 1 : 0);
            fluid_synth_chorus_on(synth, -1, chorus_.load(std::memory_order_relaxed) ? 1 : 0);
            fluid_synth_set_gain(synth, gain_.load(std::memory_order_relaxed) *
                                            volume_.load(std::memory_order_relaxed) *
                                            lineLevel_.load(std::memory_order_relaxed));
        }
        inbox_.Drain(beforeNs, &Synth::Play, synth_.get());
    }

    static void BeforeFileBlock(void* self, std::int64_t blockStartNs) {
        static_cast<Synth*>(self)->BeforeBlock(blockStartNs);
    }

    // FluidSynth's audio thread asks for a block: every message that has come goes in first, so
    // each sounds from the start of the block after it was sent. Drivers without buffers for the
    // effects get them mixed into the dry output.
    static int RenderBlock(void* self, int frames, int nfx, float* fx[], int nout, float* out[]) {
        auto* synth = static_cast<Synth*>(self);
        synth->BeforeBlock(kEveryMessage);
        if (nfx == 0 && nout >= 2) {
            float* effects[4] = {out[0], out[1], out[0], out[1]};
            return fluid_synth_process(synth->synth_.get(), frames, 4, effects, nout, out);
        }
        return fluid_synth_process(synth->synth_.get(), frames, nfx, fx, nout, out);
    }

    // One message into the synthesizer.
    static void Play(void* context, const SynthMessage& message) {
        auto* synth = static_cast<fluid_synth_t*>(context);
        switch (message.kind) {
        case SynthMessage::Kind::Short:
            PlayShort(synth, message.value);
            break;
        case SynthMessage::Kind::Reset:
            fluid_synth_all_notes_off(synth, -1);
            fluid_synth_all_sounds_off(synth, -1);
            break;
        case SynthMessage::Kind::Long: {
            // F0, the body, F7 when present (the port checked the F0 and the length).
            std::size_t body = message.value - 1;
            if (message.bytes[message.value - 1] == 0xF7) {
                --body;
            }
            fluid_synth_sysex(synth, reinterpret_cast<const char*>(message.bytes + 1), static_cast<int>(body),
                              nullptr, nullptr, nullptr, 0);
            break;
        }
        }
    }

    static void PlayShort(fluid_synth_t* synth, DWORD message) {
        const int status = static_cast<int>(message & 0xFF);
        const int d1 = static_cast<int>((message >> 8) & 0x7F);
        const int d2 = static_cast<int>((message >> 16) & 0x7F);
        const int channel = status & 0x0F;
        // A note off without a sounding note is not an error of the send: results are not kept.
        switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, d1);
            break;
        case 0x90:
            if (d2 == 0) {
                fluid_synth_noteoff(synth, channel, d1);
            } else {
                fluid_synth_noteon(synth, channel, d1, d2);
            }
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, d1, d2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, d1, d2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, d1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, d1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth, channel, d1 | (d2 << 7));
            break;
        default:
            if (status == 0xFF) {
                fluid_synth_system_reset(synth);
            }
            break; // other system messages mean nothing to the synthesizer
        }
    }

    std::mutex mutex_;
    SettingsOwner settings_;
    SynthOwner synth_;
    int handles_ = 0;
    std::atomic<bool> reverb_{true};
    std::atomic<bool> chorus_{true};
    std::atomic<float> gain_{0.2f};
    std::atomic<float> volume_{1.0f};
    std::atomic<float> lineLevel_{1.0f};
    std::atomic<std::uint32_t> effectsChanges_{1};
    std::uint32_t appliedChanges_ = 0; // the rendering thread's (the GUI thread's while none renders)
    std::atomic<int> loads_{0};
    SynthInbox inbox_;
    DriverOwner driver_;
    FileRenderLoop fileLoop_;
};

// One open handle. Every call only hands its message on to the synthesizer's inbox.
class SynthPort : public internal::MidiOutPort {
public:
    explicit SynthPort(SynthInbox* inbox) : inbox_(inbox) {}
    ~SynthPort() override { Synth::Instance().Release(); }

    MMRESULT Reset() override { return inbox_->PostReset() ? MMSYSERR_NOERROR : MIDIERR_NOTREADY; }

    MMRESULT ShortMsg(DWORD message) override {
        if ((message & 0xFF) < 0x80) {
            return MMSYSERR_INVALPARAM;
        }
        return inbox_->PostShort(message) ? MMSYSERR_NOERROR : MIDIERR_NOTREADY;
    }

    MMRESULT LongMsg(const BYTE* data, std::size_t length) override {
        if (length < 2 || data[0] != 0xF0 || length > SynthInbox::kLongestLong) {
            return MMSYSERR_INVALPARAM;
        }
        return inbox_->PostLong(data, length) ? MMSYSERR_NOERROR : MIDIERR_NOTREADY;
    }

    MMRESULT SetVolume(DWORD volume) override {
        Synth::Instance().SetVolume(static_cast<float>(volume & 0xFFFF) / 65535.0f);
        return MMSYSERR_NOERROR;
    }

private:
    SynthInbox* inbox_;
};

} // namespace

SoftwareSynthSettings SoftwareSynthSettingsFromEnvironment() {
    SoftwareSynthSettings settings;
    if (const char* v = std::getenv("VELTRINO_SOUNDFONT"); v != nullptr && *v != '\0') {
        settings.soundFont = v;
    }
    if (const char* v = std::getenv("VELTRINO_AUDIO_DRIVER"); v != nullptr && *v != '\0') {
        settings.audioDriver = v;
    }
    if (const char* v = std::getenv("VELTRINO_AUDIO_FILE"); v != nullptr && *v != '\0') {
        settings.audioFile = v;
    }
    return settings;
}

void ConfigureSoftwareSynth(const SoftwareSynthSettings& settings) {
    {
        std::lock_guard lock(g_settingsMutex);
        g_settings = settings;
        g_configured = true;
    }
    Synth::Instance().Apply(settings);
}

SoftwareSynthSettings CurrentSoftwareSynthSettings() {
    return Settings();
}

String FindSoundFont() {
    if (const char* v = std::getenv("VELTRINO_SOUNDFONT"); v != nullptr && *v != '\0') {
        return v;
    }
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/default-GM.sf2"}) {
        if (FileExists(path)) {
            return path;
        }
    }
    return String();
}

int SoftwareSynthSoundFontLoads() {
    return Synth::Instance().Loads();
}

int SoftwareSynthAudioRealTimePriority() {
    return Synth::Instance().AudioPriority();
}

std::uint64_t SoftwareSynthRefusedMessages() {
    return Synth::Instance().Refused();
}

namespace internal::fluidsynth {

void SetSynthLineLevel(float fraction) {
    Synth::Instance().SetLineLevel(fraction);
}

UINT MidiOutBackend::NumDevs() {
    return 1;
}

MMRESULT MidiOutBackend::GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* /*detail*/) {
    if (deviceId != 0) {
        return MMSYSERR_BADDEVICEID;
    }
    caps->szPname = kSynthName;
    caps->isSoftwareSynth = true;
    caps->isMapper = false;
    return MMSYSERR_NOERROR;
}

MMRESULT MidiOutBackend::Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) {
    if (deviceId != 0) {
        return MMSYSERR_BADDEVICEID;
    }
    SynthInbox* inbox = nullptr;
    const MMRESULT result = Synth::Instance().Acquire(&inbox, detail);
    if (result == MMSYSERR_NOERROR) {
        *port = std::make_unique<SynthPort>(inbox);
    }
    return result;
}

} // namespace internal::fluidsynth

} // namespace plat
