// The event filter's message: a record of eight flags, made by the sender and posted to the
// application's hidden window, replaces the application's flags whole and is freed by the handler
// (the sanitizer trees see a leak or a double free); it arrives also while a box's modal loop runs.
#include "support/program/FrameTestShell.h"

#include "foundation/VKTMessageNumbers.h"
#include "platform/core/MessageBox.h"
#include "platform/messages/Messages.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <array>
#include <string>

namespace {

using frametest::RunUntil;
using frametest::Shell;
using Flags = std::array<bool, VKT_AllowedMidiEvents::NFlags>;

Flags FlagsOf(const VKT_AllowedMidiEvents& events) {
    Flags flags{};
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        flags[i] = events.IsAllowed(i);
    }
    return flags;
}

// Posts a new record with the flags as the filter window does; false when the post failed (the
// record is then the sender's to free).
bool PostFilter(const VKTVeltrinoApp& app, const Flags& flags) {
    auto* pRecord = new VKT_AllowedMidiEvents;
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        pRecord->SetAllowed(i, flags[i]);
    }
    if (!plat::PostMessage(app.VKTGetThreadMessagesHWND(), VKT_FILTERMIDIEVENTS,
                           reinterpret_cast<plat::WPARAM>(pRecord), 0)) {
        delete pRecord;
        return false;
    }
    return true;
}

TEST(FilterMidiEvents, EachRecordReplacesTheEightFlagsWhole) {
    Shell shell;
    const Flags allAllowed{true, true, true, true, true, true, true, true};
    EXPECT_EQ(FlagsOf(*shell.app.VKTGetpAllowedMidiEvents()), allAllowed) << "all allowed at start";
    const Flags cases[] = {
        {false, false, false, false, false, false, false, false},
        {true, false, true, false, true, false, true, false},
        {false, true, false, true, false, true, false, true},
        {true, true, true, true, true, true, true, false},
        {true, true, true, true, true, true, true, true},
    };
    for (const Flags& flags : cases) {
        ASSERT_TRUE(PostFilter(shell.app, flags));
        EXPECT_TRUE(RunUntil([&] { return FlagsOf(*shell.app.VKTGetpAllowedMidiEvents()) == flags; }));
    }
}

TEST(FilterMidiEvents, SeveralPostsApplyInOrderAndTheLastHolds) {
    Shell shell;
    const Flags first{false, false, false, false, false, false, false, false};
    const Flags last{false, true, true, true, true, true, true, true};
    ASSERT_TRUE(PostFilter(shell.app, first));
    ASSERT_TRUE(PostFilter(shell.app, last));
    plat::ProcessPostedMessages();
    EXPECT_EQ(FlagsOf(*shell.app.VKTGetpAllowedMidiEvents()), last);
}

// A box that stays up until the flags change (or 2 s pass, as a user answering late), posting the
// filter's record from inside its modal loop.
class BoxThatPostsAFilter : public plat::MessageBoxService {
public:
    BoxThatPostsAFilter(VKTVeltrinoApp& app, Flags flags) : app_(app), flags_(flags) {
        previous_ = plat::InstallMessageBoxService(this);
    }
    ~BoxThatPostsAFilter() override { plat::InstallMessageBoxService(previous_); }

    int Show(const plat::MessageBoxRequest&) override {
        QEventLoop box;
        QTimer::singleShot(0, &box, [this] { posted = PostFilter(app_, flags_); });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            if (FlagsOf(*app_.VKTGetpAllowedMidiEvents()) == flags_) {
                appliedWhileUp = true;
                box.quit();
            }
        });
        poll.start(5);
        QTimer::singleShot(2000, &box, &QEventLoop::quit);
        box.exec();
        return plat::IDOK;
    }

    bool posted = false;
    bool appliedWhileUp = false;

private:
    VKTVeltrinoApp& app_;
    Flags flags_;
    plat::MessageBoxService* previous_ = nullptr;
};

TEST(FilterMidiEvents, ARecordPostedWhileABoxIsUpApplies) {
    Shell shell;
    const Flags flags{true, false, false, true, true, false, true, false};
    BoxThatPostsAFilter box(shell.app, flags);
    plat::MessageBox(shell.main->GetSafeHwnd(), "A box", "Veltrino", plat::MB_OK);
    EXPECT_TRUE(box.posted);
    EXPECT_TRUE(box.appliedWhileUp) << "the record waited for the box to be answered";
}

} // namespace
