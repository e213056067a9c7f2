// Where tests put their pictures: screenshots/ in the build tree's tests/ folder.
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>

namespace vkt_test {

QString ScreenshotPath(const QString& fileName) {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    folder.mkpath(QStringLiteral("."));
    return folder.absoluteFilePath(fileName);
}

} // namespace vkt_test
