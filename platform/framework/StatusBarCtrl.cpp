/*
 * Puts one stretching label into the status bar of a frame's QMainWindow and reads and writes the
 * prompt through it. Create links the frame and this object both ways; until it succeeds, the text
 * and visibility calls have no effect or return an empty or false result. The widgets are held by
 * QPointer because Qt may delete them with the window first.
 */
#include "platform/framework/StatusBarCtrl.h"

#include "platform/core/Latin1Text.h"
#include "platform/framework/Frame.h"
#include "platform/framework/internal/MenuBinding.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <vector>

namespace plat {

struct StatusBarCtrl::Impl {
    FrameWnd* frame = nullptr;
    QPointer<QStatusBar> bar;
    QPointer<QLabel> first;
    std::vector<UINT> ids{ID_SEPARATOR};
};

StatusBarCtrl::StatusBarCtrl() : impl_(std::make_unique<Impl>()) {}

StatusBarCtrl::~StatusBarCtrl() {
    // The liveness test must come before statusBar_ is read, as the frame may be gone already. A
    // frame that now names another bar keeps it.
    if (impl_->frame != nullptr && internal::IsLiveFrame(impl_->frame) && impl_->frame->statusBar_ == this) {
        impl_->frame->statusBar_ = nullptr;
    }
}

bool StatusBarCtrl::Create(FrameWnd* parent, UINT) {
    auto* window = parent != nullptr ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr;
    if (window == nullptr) {
        return false;
    }
    impl_->frame = parent;
    impl_->bar = window->statusBar();
    impl_->first = new QLabel(impl_->bar);
    impl_->bar->addWidget(impl_->first, 1);
    parent->statusBar_ = this;
    SetPaneText(0, "Ready");
    return true;
}

bool StatusBarCtrl::SetIndicators(const UINT* ids, int count) {
    if (ids == nullptr || count < 1) {
        return false;
    }
    // The ids are only recorded; no further panes are made from them.
    impl_->ids.assign(ids, ids + count);
    return true;
}

void StatusBarCtrl::SetPaneText(int index, const String& text) {
    if (index == 0 && !impl_->first.isNull()) {
        impl_->first->setText(internal::ToQString(text));
    }
}

String StatusBarCtrl::GetPaneText(int index) const {
    if (index != 0 || impl_->first.isNull()) {
        return String();
    }
    return internal::FromQString(impl_->first->text());
}

bool StatusBarCtrl::IsVisible() const {
    // isHidden rather than isVisible, so a bar counts as visible even while its window has not
    // been shown yet.
    return !impl_->bar.isNull() && !impl_->bar->isHidden();
}

void StatusBarCtrl::Show(bool visible) {
    if (!impl_->bar.isNull()) {
        impl_->bar->setVisible(visible);
    }
}

} // namespace plat
