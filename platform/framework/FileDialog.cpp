/*
 * Asks the user, or an installed service, for a file name and gives it back as a path.
 * PromptFileName uses the service held in the file-wide pointer, or Qt's dialog when there is
 * none, and then completes the name of a save with the default extension. For Qt's dialog, strings
 * are converted from local 8-bit text on the way in and back again on the way out.
 * ScriptedFileDialogs installs itself for its own lifetime, so nested instances must be destroyed
 * in the reverse order of their creation.
 */
#include "platform/framework/FileDialog.h"

#include "platform/messages/OwnerWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace plat {

namespace {
FileDialogService* installed = nullptr;

QString ToQt(const String& s) {
    return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

// A filter "Name (*.EXT)" matches the extension in either case: the program's files come from
// systems where case does not matter.
QString QtFilter(const String& filter) {
    QString f = ToQt(filter);
    const auto open = f.indexOf('(');
    const auto close = f.lastIndexOf(')');
    if (open < 0 || close < open) {
        return f;
    }
    const QStringList patterns = f.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
    QStringList all;
    for (const QString& p : patterns) {
        // "MIDI files (*.MID)" becomes "MIDI files (*.MID *.mid)"; a pattern already in lower case
        // is not doubled.
        all << p;
        if (p.toLower() != p) {
            all << p.toLower();
        }
    }
    return f.left(open + 1) + all.join(' ') + f.mid(close);
}
} // namespace

FileDialogService* InstallFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installed;
    installed = service;
    return previous;
}

namespace {

// A save dialog's name without an extension gets the default one, whichever service answered.
void AddDefaultExtension(const FileDialogRequest& request, String& path) {
    const auto slash = path.find_last_of('/');
    // The search starts after the last slash, so the dot in "/a.b/song" does not count and the
    // default "MID" gives "/a.b/song.MID".
    const bool hasExtension = path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    if (!request.open && !request.defaultExtension.IsEmpty() && !hasExtension) {
        path += "." + request.defaultExtension;
    }
}

bool PromptQtFileName(const FileDialogRequest& request, String& path) {
    QStringList filters;
    for (const String& f : request.filters) {
        filters << QtFilter(f);
    }
    filters << QStringLiteral("All Files (*)");
    const QString filter = filters.join(QStringLiteral(";;"));
    // The file dialog belongs to the main window, as the framework's does.
    QWidget* owner = DefaultOwnerWidget();
    const QString chosen =
        request.open
            ? QFileDialog::getOpenFileName(owner, ToQt(request.title), ToQt(request.initialPath), filter)
            : QFileDialog::getSaveFileName(
                  owner, ToQt(request.title), ToQt(request.initialPath), filter, nullptr,
                  request.overwritePrompt ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) {
        return false;
    }
    path = String(chosen.toLocal8Bit().toStdString());
    return true;
}

} // namespace

bool PromptFileName(const FileDialogRequest& request, String& path) {
    const bool chosen =
        installed != nullptr ? installed->Prompt(request, path) : PromptQtFileName(request, path);
    if (chosen) {
        AddDefaultExtension(request, path);
    }
    return chosen;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(InstallFileDialogService(this)) {}
ScriptedFileDialogs::~ScriptedFileDialogs() {
    InstallFileDialogService(previous_);
}

bool ScriptedFileDialogs::Prompt(const FileDialogRequest& request, String& path) {
    // Recorded before the answer is looked up, so cancelled dialogs are listed too. With no
    // answers left the path stays untouched; an empty answer clears it and cancels.
    requests_.push_back(request);
    if (answers_.empty()) {
        return false;
    }
    path = answers_.front();
    answers_.pop_front();
    return !path.IsEmpty();
}

} // namespace plat
