// Text is bytes, shown as Latin-1 (one character per byte): the conversions between the
// program's strings and Qt's for captions, menu items, tips and prompts.
#pragma once

#include "platform/core/String.h"

#include <QString>

namespace plat::internal {

inline QString ToQString(const String& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A character outside Latin-1 comes back as '?'.
inline String FromQString(const QString& s) {
    return String(s.toLatin1().toStdString());
}

} // namespace plat::internal
