// The main of every test executable: Qt's offscreen platform (set before the application exists;
// test discovery runs the binaries too), threadsafe death tests (several executables start threads),
// one QApplication so that the GUI thread is this thread, and one temporary folder per run.
//
// The temporary folder: TMPDIR (CTest points it into the build tree) gets a fresh folder for this
// process, which becomes TMPDIR for everything the tests make (QTemporaryDir, settings folders)
// and is removed with its contents when the tests end. A death test's child runs this main again
// with its parent's TMPDIR and keeps it: the child ends without running its destructors, so what
// its temporary objects made stays until the parent removes the folder.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Makes a fresh folder inside TMPDIR (or /tmp) and points TMPDIR at it; returns it, or an empty
// path when it could not be made (the tests then use TMPDIR as it was).
std::filesystem::path MakeRunFolder() {
    const char* base = std::getenv("TMPDIR");
    const std::filesystem::path root = base != nullptr && *base != '\0' ? base : "/tmp";
    std::error_code error;
    std::filesystem::create_directories(root, error);
    std::string pattern = (root / "vkt-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::fprintf(stderr, "test main: no temporary folder in %s\n", root.c_str());
        return {};
    }
    setenv("TMPDIR", name.data(), 1);
    return name.data();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A listing (test discovery) makes no temporary files.
    const bool ownFolder = GTEST_FLAG_GET(internal_run_death_test).empty() && !GTEST_FLAG_GET(list_tests);
    const std::filesystem::path runFolder = ownFolder ? MakeRunFolder() : std::filesystem::path();
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!runFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(runFolder, error);
    }
    return result;
}
