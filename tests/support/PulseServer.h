// A PulseAudio server of a test's own, with a null sink "null", in a temporary runtime folder and
// home, stopped by its process when the object goes; and an environment variable set for a scope.
// For the tests that give ALSA's "default" device a real "Master". GUI thread.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace vkt_test {

class PulseServer {
public:
    PulseServer() = default;
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // False when pulseaudio or pactl is missing or the server did not answer within 5 s. Set
    // XDG_RUNTIME_DIR and HOME from Environment() before alsa-lib is next used.
    bool Start();
    // pactl with the arguments against this server; its output.
    QString Pactl(const QStringList& arguments);
    const QProcessEnvironment& Environment() const { return env_; }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess server_;
};

// Sets an environment variable for a scope and puts back what was there.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QString& value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

} // namespace vkt_test
