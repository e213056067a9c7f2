// The main of every test executable: Qt's offscreen platform (set before the application exists;
// test discovery runs the binaries too), threadsafe death tests (several executables start threads),
// and one QApplication so that the GUI thread is this thread.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
