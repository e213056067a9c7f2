#include "platform/core/Shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

ShellHandler& Handler() {
    static ShellHandler handler;
    return handler;
}

QUrl UrlFor(const QString& text) {
    const QUrl url(text);
    // A path (absolute or relative) is a local file; "scheme:..." is an address.
    if (url.scheme().size() > 1 && !text.startsWith('/')) {
        return url;
    }
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

} // namespace

bool ShellExecute(const char* verb, const String& fileOrAddress) {
    const String v = verb != nullptr ? verb : "open";
    QUrl url;
    if (v.CompareNoCase("open") == 0) {
        url = UrlFor(QString::fromStdString(fileOrAddress));
    } else if (v.CompareNoCase("properties") == 0) {
        url = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(fileOrAddress)).absolutePath());
    } else {
        return false;
    }
    if (Handler()) {
        return Handler()(v, String(url.toString().toStdString()));
    }
    return QDesktopServices::openUrl(url);
}

bool StartProgram(const String& program, const std::vector<String>& arguments, String* error) {
    QString path = QString::fromStdString(program);
    if (!path.contains('/')) {
        path = QStandardPaths::findExecutable(path);
    }
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        if (error != nullptr) {
            *error = "\"" + program + "\" was not found";
        }
        return false;
    }
    // Everything the child needs is made before it starts: after the spawn only the child's own
    // start-up runs.
    const QByteArray file = QFile::encodeName(path);
    std::vector<std::string> words;
    words.push_back(program);
    for (const String& a : arguments) {
        words.push_back(a);
    }
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    // The child gets descriptors 0-2 only: whatever else this process holds open (the instance
    // lock, sockets, devices) must not outlive it in a program that keeps running.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = posix_spawn(&child, file.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        if (error != nullptr) {
            *error = "\"" + program + "\" could not be started";
        }
        return false;
    }
    // Detached: nobody waits for the program, but its exit status is collected so that it leaves
    // no zombie behind.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void SetShellHandlerForTesting(ShellHandler handler) {
    Handler() = std::move(handler);
}

} // namespace plat
