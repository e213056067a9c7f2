#include "platform/sound/internal/fluidsynth/MidiOutBackend.h"

#include "platform/sound/SoftwareSynth.h"

#include <fluidsynth.h>

#include <dlfcn.h>
#include <sched.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace plat {

namespace {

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

// The one synthesizer of the process. Its members change under `mutex` on the GUI thread; the ports
// use `synth` from any thread through FluidSynth's thread-safe API. Settings, synthesizer and
// driver are owned in that order, so they go in the reverse one: the driver (which renders from the
// synthesizer) first, the settings (which both read) last.
class Synth {
public:
    static Synth& Instance() {
        static Synth synth;
        return synth;
    }

    // A handle opens: make the synthesizer if needed, start the driver for the first handle.
    MMRESULT Acquire(fluid_synth_t** synth, String* detail) {
        std::lock_guard lock(mutex_);
        if (synth_ == nullptr) {
            const MMRESULT result = Create(detail);
            if (result != MMSYSERR_NOERROR) {
                return result;
            }
        }
        if (handles_ == 0) {
            const MMRESULT result = StartDriver(detail);
            if (result != MMSYSERR_NOERROR) {
                return result;
            }
        }
        ++handles_;
        *synth = synth_.get();
        return MMSYSERR_NOERROR;
    }

    void Release() {
        std::lock_guard lock(mutex_);
        if (--handles_ == 0) {
            driver_.reset();
        }
    }

    void Apply(const SoftwareSynthSettings& settings) {
        std::lock_guard lock(mutex_);
        if (synth_ == nullptr) {
            return;
        }
        fluid_synth_reverb_on(synth_.get(), -1, settings.reverb ? 1 : 0);
        fluid_synth_chorus_on(synth_.get(), -1, settings.chorus ? 1 : 0);
        fluid_synth_set_gain(synth_.get(), settings.gain * volume_.load(std::memory_order_relaxed));
    }

    // Any thread: the device volume as a fraction of the configured gain.
    void SetVolume(float fraction) {
        volume_.store(fraction, std::memory_order_relaxed);
        fluid_synth_set_gain(synth_.get(), Settings().gain * fraction);
    }

    int Loads() const { return loads_.load(std::memory_order_relaxed); }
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

    MMRESULT StartDriver(String* detail) {
        const SoftwareSynthSettings settings = Settings();
        fluid_synth_reverb_on(synth_.get(), -1, settings.reverb ? 1 : 0);
        fluid_synth_chorus_on(synth_.get(), -1, settings.chorus ? 1 : 0);
        fluid_synth_set_gain(synth_.get(), settings.gain * volume_.load(std::memory_order_relaxed));
        if (!settings.audioFile.empty()) {
            fluid_settings_setstr(settings_.get(), "audio.file.name", settings.audioFile.c_str());
        }
        String tried;
        auto attempt = [&](const char* driver) {
            TakeLog();
            fluid_settings_setstr(settings_.get(), "audio.driver", driver);
            driver_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
            if (driver_ == nullptr) {
                const String log = TakeLog();
                tried += StringPrintf("%s%s%s%s", tried.empty() ? "" : "; ", driver, log.empty() ? "" : ": ",
                                      log.c_str());
            }
            return driver_ != nullptr;
        };
        if (!settings.audioDriver.empty()) {
            attempt(settings.audioDriver.c_str());
        } else {
            for (const char* driver : kDefaultDrivers) {
                if (attempt(driver)) {
                    break;
                }
            }
        }
        if (driver_ == nullptr) {
            *detail = "the software synthesizer has no working audio output (" + tried + ")";
            return MMSYSERR_NOTENABLED;
        }
        return MMSYSERR_NOERROR;
    }

    std::mutex mutex_;
    SettingsOwner settings_;
    SynthOwner synth_;
    DriverOwner driver_;
    int handles_ = 0;
    std::atomic<float> volume_{1.0f};
    std::atomic<int> loads_{0};
};

class SynthPort : public internal::MidiOutPort {
public:
    explicit SynthPort(fluid_synth_t* synth) : synth_(synth) {}
    ~SynthPort() override { Synth::Instance().Release(); }

    MMRESULT Reset() override {
        fluid_synth_all_notes_off(synth_, -1);
        fluid_synth_all_sounds_off(synth_, -1);
        return MMSYSERR_NOERROR;
    }

    MMRESULT ShortMsg(DWORD message) override {
        const int status = static_cast<int>(message & 0xFF);
        const int d1 = static_cast<int>((message >> 8) & 0x7F);
        const int d2 = static_cast<int>((message >> 16) & 0x7F);
        const int channel = status & 0x0F;
        if (status < 0x80) {
            return MMSYSERR_INVALPARAM;
        }
        int rc = FLUID_OK;
        switch (status & 0xF0) {
        case 0x80:
            rc = fluid_synth_noteoff(synth_, channel, d1);
            break;
        case 0x90:
            rc = d2 == 0 ? fluid_synth_noteoff(synth_, channel, d1)
                         : fluid_synth_noteon(synth_, channel, d1, d2);
            break;
        case 0xA0:
            rc = fluid_synth_key_pressure(synth_, channel, d1, d2);
            break;
        case 0xB0:
            rc = fluid_synth_cc(synth_, channel, d1, d2);
            break;
        case 0xC0:
            rc = fluid_synth_program_change(synth_, channel, d1);
            break;
        case 0xD0:
            rc = fluid_synth_channel_pressure(synth_, channel, d1);
            break;
        case 0xE0:
            rc = fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
            break;
        default:
            if (status == 0xFF) {
                fluid_synth_system_reset(synth_);
            }
            break; // other system messages mean nothing to the synthesizer
        }
        // A note off without a sounding note is not an error of the send.
        static_cast<void>(rc);
        return MMSYSERR_NOERROR;
    }

    MMRESULT LongMsg(const BYTE* data, std::size_t length) override {
        if (length < 2 || data[0] != 0xF0) {
            return MMSYSERR_INVALPARAM;
        }
        std::size_t body = length - 1;
        if (data[length - 1] == 0xF7) {
            --body;
        }
        fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data + 1), static_cast<int>(body), nullptr,
                          nullptr, nullptr, 0);
        return MMSYSERR_NOERROR;
    }

    MMRESULT SetVolume(DWORD volume) override {
        Synth::Instance().SetVolume(static_cast<float>(volume & 0xFFFF) / 65535.0f);
        return MMSYSERR_NOERROR;
    }

private:
    fluid_synth_t* synth_;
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

namespace internal::fluidsynth {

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
    fluid_synth_t* synth = nullptr;
    const MMRESULT result = Synth::Instance().Acquire(&synth, detail);
    if (result == MMSYSERR_NOERROR) {
        *port = std::make_unique<SynthPort>(synth);
    }
    return result;
}

} // namespace internal::fluidsynth

} // namespace plat
