// A PulseAudio server of a test's own and an environment variable set for a scope.
#include "support/PulseServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace vkt_test {

// Runs a private PulseAudio server whose runtime folder and home lie in a temporary directory, and
// swaps environment variables for a scope. Start builds the environment that both the server and
// each Pactl call use, then polls through Pactl until the server answers. Pactl therefore needs
// Start to have filled env_ first. The destructor stops the process before the members, and with
// them the folder, are destroyed.
bool PulseServer::Start() {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty() ||
        QStandardPaths::findExecutable("pactl").isEmpty() || !dir_.isValid()) {
        return false;
    }
    QDir(dir_.path()).mkpath("run");
    QDir(dir_.path()).mkpath("home");
    // XDG_RUNTIME_DIR is expected to be accessible to its owner only.
    QFile::setPermissions(dir_.path() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_RUNTIME_DIR", dir_.path() + "/run");
    env_.insert("HOME", dir_.path() + "/home");
    server_.setProcessEnvironment(env_);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // With -n no default script is loaded, so the server has just the modules named here.
    server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                 "--use-pid-file=no", "--load=module-native-protocol-unix",
                                 "--load=module-null-sink sink_name=null", "--log-target=stderr"});
    if (!server_.waitForStarted(5000)) {
        return false;
    }
    QElapsedTimer t;
    t.start();
    // A started process may not be listening yet, so only a reply that names the server counts as
    // ready.
    while (t.elapsed() < 5000) {
        if (Pactl({"info"}).contains("Server Name")) {
            // alsa-lib reads its configuration again at its next use, so "default" finds the server.
            snd_config_update_free_global();
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

PulseServer::~PulseServer() {
    snd_config_update_free_global(); // and forgets it again
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        // A server that ignores the polite request for 3 s is killed, then waited for so that it
        // is gone before its QProcess.
        if (!server_.waitForFinished(3000)) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
}

QString PulseServer::Pactl(const QStringList& arguments) {
    QProcess pactl;
    pactl.setProcessEnvironment(env_);
    pactl.start("pactl", arguments);
    pactl.waitForFinished(5000);
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

// Only the pointer to the name is kept, so the string must outlive this object. The old value is
// copied, because setenv may invalidate what getenv returned.
EnvironmentScope::EnvironmentScope(const char* name, const QString& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    old_ = had_ ? old : "";
    setenv(name, value.toLocal8Bit().constData(), 1);
}

// A variable that was unset is removed again, not left set to an empty string.
EnvironmentScope::~EnvironmentScope() {
    if (had_) {
        setenv(name_, old_.c_str(), 1);
    } else {
        unsetenv(name_);
    }
}

} // namespace vkt_test
