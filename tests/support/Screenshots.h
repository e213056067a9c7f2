// Where tests put the pictures they make for people to look at: screenshots/ beside the test
// program, which is the build tree's tests/, whatever folder the test was started from.
#pragma once

#include <QString>

namespace vkt_test {

// The picture's full path in that folder, made if missing.
QString ScreenshotPath(const QString& fileName);

} // namespace vkt_test
