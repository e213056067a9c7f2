// Resources by id, cursors, system metrics, the clipboard, shell open and starting a program.
#include "platform/core/Clipboard.h"
#include "platform/core/Shell.h"
#include "platform/drawing/Cursors.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/drawing/SystemMetrics.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace plat;

// Builds an image file in memory, filled with one colour, so the tests need no files on disk. A
// new QImage has undefined pixels, hence the fill. The buffer writes straight into bytes, which is
// declared first and so outlives it.
QByteArray Encoded(int w, int h, QRgb colour, const char* format = "BMP") {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class ResourcesTest : public ::testing::Test {
protected:
    // Registered resources outlast a single test, and ids such as 128 are used again. Clearing
    // them here also works after a failed ASSERT, because TearDown still runs.
    void TearDown() override { ClearResources(); }
};

TEST_F(ResourcesTest, BitmapsKeepTheirSize) {
    // A toolbar strip of 29 images of 16 by 15 pixels.
    const QByteArray strip = Encoded(29 * 16, 15, qRgb(0, 0, 255));
    ASSERT_TRUE(RegisterBitmapResource(128, strip.constData(), static_cast<std::size_t>(strip.size())));
    EXPECT_EQ(GetBitmapResourceSize(128), (Size{464, 15}));
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(128));
    BITMAP info;
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 464);
    EXPECT_EQ(info.bmHeight, 15);
    // QRgb keeps red in the higher byte and COLORREF keeps it in the lowest. A mix-up of the two
    // orders would turn this blue pixel red.
    EXPECT_EQ(bitmap.GetPixel(3, 3), RGB(0, 0, 255));
    Bitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(999));
    const char junk[] = "junk";
    // Bytes that do not decode as an image are refused, and the id stays unregistered.
    EXPECT_FALSE(RegisterBitmapResource(5, junk, sizeof junk));
    EXPECT_FALSE(HasBitmapResource(5));
}

TEST_F(ResourcesTest, IconsComeSmallAndLarge) {
    const QByteArray large = Encoded(32, 32, qRgb(255, 0, 0), "PNG");
    // No small image is given, so the 16 by 16 size checked below has to come from the 32 by 32
    // one.
    ASSERT_TRUE(
        RegisterIconResource(128, nullptr, 0, large.constData(), static_cast<std::size_t>(large.size())));
    const Icon icon = LoadIcon(128);
    ASSERT_FALSE(icon.IsNull());
    EXPECT_EQ(icon.GetSize(ICON_SMALL), (Size{16, 16}));
    EXPECT_EQ(icon.GetSize(ICON_BIG), (Size{32, 32}));
    EXPECT_TRUE(LoadIcon(129).IsNull());
}

TEST_F(ResourcesTest, CursorsOwnAndSystem) {
    const QByteArray image = Encoded(32, 32, qRgb(0, 0, 0), "PNG");
    // The point is the hot spot, which must reach the Qt cursor unchanged.
    ASSERT_TRUE(
        RegisterCursorResource(132, image.constData(), static_cast<std::size_t>(image.size()), Point{4, 5}));
    const Cursor own = LoadCursor(132);
    ASSERT_FALSE(own.IsNull());
    EXPECT_EQ(own.ToQCursor()->hotSpot(), QPoint(4, 5));
    EXPECT_TRUE(LoadCursor(133).IsNull());
    struct {
        UINT id;
        Qt::CursorShape shape;
    } system[] = {
        {IDC_ARROW, Qt::ArrowCursor}, {IDC_IBEAM, Qt::IBeamCursor}, {IDC_SIZEWE, Qt::SizeHorCursor}};
    for (const auto& s : system) {
        // System cursors have their own loader and need no registration, unlike the cursor with id
        // 132.
        const Cursor c = LoadStandardCursor(s.id);
        ASSERT_FALSE(c.IsNull()) << s.id;
        EXPECT_EQ(c.ToQCursor()->shape(), s.shape) << s.id;
    }
    QWidget window;
    SetCursor(&window, LoadStandardCursor(IDC_SIZEWE));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
}

// The depth counts the WaitCursor objects alive. Destroying the inner one must leave the outer
// one's cursor in place; after the last, Qt has no override cursor and returns null.
TEST(WaitCursorScope, NestsAndRestores) {
    EXPECT_EQ(WaitCursorDepth(), 0);
    {
        WaitCursor outer;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor inner;
            EXPECT_EQ(WaitCursorDepth(), 2);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(WaitCursorDepth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SystemMetricsTest, ScrollBarsColoursAndWorkArea) {
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYHSCROLL), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    // An unknown index gives 0 and no error.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The expected colour is read from the live palette, since it depends on the desktop's style
    // and a constant would fail elsewhere.
    const QColor palette = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(face, RGB(palette.red(), palette.green(), palette.blue()));
    const Rect work = GetWorkArea();
    EXPECT_GT(work.Width(), 0);
    EXPECT_GT(work.Height(), 0);
    EXPECT_LE(work.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST(ClipboardTest, PlainTextRoundTripAsLatin1Bytes) {
    // Bytes 0xE9 and 0xFC are Latin-1 letters; the terminating zero ends the text.
    const char bytes[] = "A\nBB\n\n\xE9\xFC";
    // Setting data needs an open clipboard: open, empty, set, close. A second open is refused
    // until the close.
    ASSERT_TRUE(OpenClipboard());
    EXPECT_FALSE(OpenClipboard()) << "already open";
    EXPECT_TRUE(EmptyClipboard());
    // sizeof counts the terminating zero as well; the text read back ends before it.
    EXPECT_TRUE(SetClipboardData(CF_TEXT, bytes, sizeof bytes));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardText(), String("A\nBB\n\n\xE9\xFC"));
    // Other programs see Unicode: byte 0xE9 becomes U+00E9 and 0xFC becomes U+00FC, while
    // GetClipboardText returns the single bytes again.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("A\nBB\n\n\u00E9\u00FC"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Closed: nothing can be set.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, "x", 1));
    // Needs no open or close by the caller, and replaces the earlier text.
    EXPECT_TRUE(CopyTextToClipboard("second"));
    EXPECT_EQ(GetClipboardText(), "second");
}

TEST(ShellTest, OpenAndPropertiesGoToTheDesktop) {
    std::vector<std::pair<String, String>> seen;
    // Stands in for the desktop, so nothing is really opened. It records the address as it looks
    // after ShellExecute has converted it.
    SetShellHandlerForTesting([&](const String& verb, const String& address) {
        seen.emplace_back(verb, address);
        return true;
    });
    EXPECT_TRUE(ShellExecute("open", "https://example.invalid/veltrino"));
    EXPECT_TRUE(ShellExecute("open", "/tmp/song.mid"));
    EXPECT_TRUE(ShellExecute("properties", "/tmp/music/song.mid"));
    // An unsupported verb fails before it reaches the handler, which is why only three calls are
    // recorded.
    EXPECT_FALSE(ShellExecute("explore", "/tmp"));
    // The handler refers to the local vector, so it is removed before the ASSERT below, which
    // could leave the function early.
    SetShellHandlerForTesting({});
    ASSERT_EQ(seen.size(), 3u);
    // A web address passes unchanged and a path becomes a file URL. For "properties" the folder
    // that holds the file is opened.
    EXPECT_EQ(seen[0].second, "https://example.invalid/veltrino");
    EXPECT_EQ(seen[1].second, "file:///tmp/song.mid");
    EXPECT_EQ(seen[2].second, "file:///tmp/music");
}

TEST(ShellTest, StartingAProgram) {
    String error;
    EXPECT_TRUE(StartProgram("true", {}, &error)) << error;
    // A program that cannot be found is reported at the start, with the reason in error.
    EXPECT_FALSE(StartProgram("no-such-program-veltrino", {}, &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
}

TEST(ShellTest, AStartedProgramGetsDescriptorsZeroToTwoOnly) {
    QTemporaryDir dir;
    const QString out = dir.filePath("fds");
    const QString lister = dir.filePath("lister");
    {
        // Lists its descriptors, leaving out the one the listing itself used.
        QFile script(lister);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The list is written under a temporary name and then renamed. The test waits for the
        // final name to appear, so it cannot read a half-written list.
        script.write(
            "#!/usr/bin/env python3\n"
            "import os, sys\n"
            "fds = [f for f in os.listdir('/proc/self/fd') if os.path.exists('/proc/self/fd/' + f)]\n"
            "open(sys.argv[1] + '.tmp', 'w').write(' '.join(sorted(fds, key=int)))\n"
            "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n");
        script.close();
        // The script is started directly through its first line, which requires the execute
        // permission.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Descriptors this process holds without close-on-exec.
    const int file = ::open("/dev/null", O_RDONLY);
    int pipeEnds[2];
    // Plain open and pipe leave their descriptors inheritable, so a child would receive all three
    // unless StartProgram keeps them back.
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The system hands out the lowest free number. A value under 3 would mean that a standard
    // descriptor was closed, and the expected list would prove nothing.
    ASSERT_GE(file, 3);

    String error;
    ASSERT_TRUE(StartProgram(lister.toStdString(), {out.toStdString()}, &error)) << error;
    QElapsedTimer waited;
    waited.start();
    // StartProgram does not wait for the program's end, so the result is polled for up to ten
    // seconds. On a timeout the loop simply ends and opening the file below fails.
    while (!QFile::exists(out) && waited.elapsed() < 10000) {
        QThread::msleep(10);
    }
    QFile listing(out);
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly)) << "the child ran";
    EXPECT_EQ(listing.readAll().toStdString(), "0 1 2");
    ::close(file);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

} // namespace
