/*
 * Keeps settings through QSettings objects made afresh for each call, so no handle is held between
 * calls. Reads and writes of a value go through Key, which encodes both names, and GetEntryNames
 * turns stored keys back with Decode. TestProfileFolder redirects where those objects look, which
 * works because each later call builds a new one.
 */
#include "platform/core/Profile.h"

#include "platform/core/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace plat {

namespace {

constexpr const char* kMaker = "Brandwyke";
constexpr const char* kProgram = "Veltrino";

// Encoding '%' as well makes the result reversible: "a/b" becomes "a%2Fb", while a name that
// already reads "a%2Fb" becomes "a%252Fb". The name must not be null.
QString Encode(const char* name) {
    QString encoded;
    for (const char* p = name; *p != '\0'; ++p) {
        switch (*p) {
        case '%':
            encoded += QStringLiteral("%25");
            break;
        case '/':
            encoded += QStringLiteral("%2F");
            break;
        case '\\':
            encoded += QStringLiteral("%5C");
            break;
        default:
            encoded += QChar::fromLatin1(*p);
            break;
        }
    }
    return encoded;
}

// Undoes Encode in one pass, so "%252F" gives "%2F" and not "/". Only the three codes Encode
// writes are recognised, in either letter case; another '%', or one with fewer than two characters
// after it, is kept as it stands.
String Decode(const QString& encoded) {
    const QByteArray bytes = encoded.toLatin1();
    String decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size()) {
            const QByteArray code = bytes.mid(i + 1, 2).toUpper();
            const char plain = code == "25" ? '%' : code == "2F" ? '/' : code == "5C" ? '\\' : '\0';
            if (plain != '\0') {
                decoded += plain;
                i += 2;
                continue;
            }
        }
        decoded += bytes[i];
    }
    return decoded;
}

QString Key(const char* section, const char* entry) {
    // This is the one '/' left unencoded, so QSettings sees exactly one group, the section, with
    // the entry inside it. GetEntryNames relies on that when it opens the encoded section as a
    // group.
    return Encode(section) + QLatin1Char('/') + Encode(entry);
}

QSettings Settings() {
    return QSettings(QString::fromLatin1(kMaker), QString::fromLatin1(kProgram));
}

} // namespace

int Profile::GetInt(const char* section, const char* entry, int defaultValue) {
    const QVariant value = Settings().value(Key(section, entry));
    if (!value.isValid()) {
        return defaultValue;
    }
    bool ok = false;
    // The value is parsed from its text, so " 42 " gives 42 while "12abc" fails and gives the
    // default.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool Profile::WriteInt(const char* section, const char* entry, int value) {
    // One named object serves the whole write, because status() reports only on the object that
    // did the sync.
    QSettings settings = Settings();
    settings.setValue(Key(section, entry), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

String Profile::GetString(const char* section, const char* entry, const char* defaultValue) {
    const QVariant value = Settings().value(Key(section, entry));
    if (!value.isValid()) {
        return String(defaultValue != nullptr ? defaultValue : "");
    }
    return String(value.toString().toLatin1().toStdString());
}

bool Profile::WriteString(const char* section, const char* entry, const char* value) {
    QSettings settings = Settings();
    // Null is stored as an empty text and does not remove the entry: Contains is true afterwards.
    settings.setValue(Key(section, entry), QString::fromLatin1(value != nullptr ? value : ""));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::vector<String> Profile::GetEntryNames(const char* section) {
    QSettings settings = Settings();
    settings.beginGroup(Encode(section));
    std::vector<String> names;
    for (const QString& key : settings.childKeys()) {
        names.push_back(Decode(key));
    }
    return names;
}

bool Profile::Contains(const char* section, const char* entry) {
    return Settings().contains(Key(section, entry));
}

void Profile::Flush() {
    Settings().sync();
}

String Profile::KeyOf(const char* section, const char* entry) {
    return String(Key(section, entry).toLatin1().toStdString());
}

struct TestProfileFolder::Impl {
    QTemporaryDir folder;
    // Empty optional means the variable was not set, which the destructor must tell apart from a
    // variable set to an empty text.
    std::optional<std::string> previousXdg;
};

TestProfileFolder::TestProfileFolder() : impl_(std::make_unique<Impl>()) {
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        // Copied before setenv below, which may invalidate the pointer that getenv returned.
        impl_->previousXdg = previous;
    }
    const QByteArray path = QFile::encodeName(impl_->folder.path());
    setenv("XDG_CONFIG_HOME", path.constData(), 1);
    // QSettings keeps the folder it found first; tell it about the new one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impl_->folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impl_->folder.path());
}

TestProfileFolder::~TestProfileFolder() {
    // QSettings offers no way to ask for the earlier path, so it is worked out again from the
    // saved variable or the usual ~/.config. This runs before impl_ is destroyed, and with it the
    // temporary folder.
    const QString home = impl_->previousXdg ? QFile::decodeName(impl_->previousXdg->c_str())
                                            : QDir::homePath() + QStringLiteral("/.config");
    if (impl_->previousXdg) {
        setenv("XDG_CONFIG_HOME", impl_->previousXdg->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}

String TestProfileFolder::Path() const {
    return String(QFile::encodeName(impl_->folder.path()).toStdString());
}

// Reads what has reached the disk, in the place where QSettings puts a native-format file on
// Linux. A file that cannot be opened gives an empty text, the same as an empty file.
String TestProfileFolder::FileText() const {
    QFile file(impl_->folder.path() + QStringLiteral("/") + QString::fromLatin1(kMaker) +
               QStringLiteral("/") + QString::fromLatin1(kProgram) + QStringLiteral(".conf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return String();
    }
    return String(file.readAll().toStdString());
}

} // namespace plat
