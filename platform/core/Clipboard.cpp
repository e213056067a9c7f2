/*
 * Passes plain text to and from Qt's clipboard. The open state is a flag inside this process, not
 * a lock on the system clipboard; emptying and setting require it.
 */
#include "platform/core/Clipboard.h"

#include "platform/core/Latin1Text.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cstring>

namespace plat {

namespace {

bool clipboardOpen = false;

// Null without an application object. OpenClipboard then refuses, so functions that have checked
// the flag use the pointer without a test.
QClipboard* SystemClipboard() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

bool OpenClipboard() {
    if (clipboardOpen || SystemClipboard() == nullptr) {
        return false;
    }
    clipboardOpen = true;
    return true;
}

bool EmptyClipboard() {
    if (!clipboardOpen) {
        return false;
    }
    SystemClipboard()->clear();
    return true;
}

bool SetClipboardData(UINT format, const void* data, std::size_t count) {
    if (!clipboardOpen || format != CF_TEXT || (data == nullptr && count != 0) ||
        count > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    // The search is skipped for a zero count, where data may be null. Four bytes 'a', 'b', 0, 'c'
    // give length 2.
    const void* zero = count != 0 ? std::memchr(bytes, 0, count) : nullptr;
    const std::size_t length =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : count;
    SystemClipboard()->setText(QString::fromLatin1(bytes, static_cast<qsizetype>(length)));
    return true;
}

bool IsClipboardFormatAvailable(UINT format) {
    QClipboard* clipboard = SystemClipboard();
    return format == CF_TEXT && clipboard != nullptr && !clipboard->text().isNull() &&
           !clipboard->text().isEmpty();
}

String GetClipboardText() {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return String();
    }
    return internal::FromQString(clipboard->text());
}

bool CloseClipboard() {
    if (!clipboardOpen) {
        return false;
    }
    clipboardOpen = false;
    return true;
}

bool CopyTextToClipboard(const String& text) {
    if (!OpenClipboard()) {
        return false;
    }
    // Nothing is set when emptying fails, but the clipboard is closed either way; left open, it
    // would make each later OpenClipboard fail.
    const bool ok = EmptyClipboard() && SetClipboardData(CF_TEXT, text.data(), text.size());
    CloseClipboard();
    return ok;
}

} // namespace plat
