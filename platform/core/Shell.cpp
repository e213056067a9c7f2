#include "platform/core/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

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
    QStringList args;
    for (const String& a : arguments) {
        args << QString::fromStdString(a);
    }
    if (!QProcess::startDetached(path, args)) {
        if (error != nullptr) {
            *error = "\"" + program + "\" could not be started";
        }
        return false;
    }
    return true;
}

void SetShellHandlerForTesting(ShellHandler handler) {
    Handler() = std::move(handler);
}

} // namespace plat
