/*
 * Lays out a one-row or one-column grid of frame views in a QSplitter. CreateStatic has to succeed
 * first: it fixes the shape, sizes the parallel arrays panes_ and ideal_ and hands the splitter to
 * the frame. CreateView then fills one slot at a time, in any order, and ApplySizes shares out the
 * space again after each. ActivateNext walks the filled slots, starting from the frame's active
 * view.
 */
#include "platform/framework/SplitterWnd.h"

#include "platform/framework/Frame.h"
#include "platform/framework/View.h"

#include <QPointer>
#include <QSplitter>

#include <algorithm>

namespace plat {

SplitterWnd::SplitterWnd() = default;

SplitterWnd::~SplitterWnd() {
    // CreateStatic gave the frame a pointer to this object, so it is withdrawn here; the frame
    // must still exist at this point.
    if (parent_ != nullptr) {
        parent_->SetSplitter(nullptr);
    }
}

bool SplitterWnd::CreateStatic(MDIChildWnd* parent, int rows, int cols) {
    if (parent == nullptr || splitter_ != nullptr || rows < 1 || cols < 1 || (rows != 1 && cols != 1)) {
        return false;
    }
    parent_ = parent;
    rows_ = rows;
    cols_ = cols;
    panes_.assign(static_cast<std::size_t>(rows * cols), nullptr);
    ideal_.assign(panes_.size(), 0);
    splitter_ = new QSplitter(rows == 1 ? Qt::Horizontal : Qt::Vertical);
    // A drag can shrink a pane to its minimum size but not fold it away.
    splitter_->setChildrenCollapsible(false);
    // The frame's window owns the splitter from here on.
    parent->SetClientWidget(splitter_);
    parent->SetSplitter(this);
    return true;
}

int SplitterWnd::Index(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        return -1;
    }
    // One of the two counts is 1, so the other coordinate alone is the slot: (0, 2) in a 1 x 3
    // grid and (2, 0) in a 3 x 1 grid are both slot 2.
    return rows_ == 1 ? col : row;
}

bool SplitterWnd::CreateView(int row, int col, const std::function<View*()>& newView, Size idealSize,
                             const CreateContext* context) {
    const int i = Index(row, col);
    if (i < 0 || panes_[static_cast<std::size_t>(i)] != nullptr || !newView || splitter_ == nullptr) {
        return false;
    }
    // A copy, so that newView can be set without touching the caller's context.
    CreateContext made;
    if (context != nullptr) {
        made = *context;
    }
    made.newView = newView;
    View* view = parent_->CreateView(made);
    if (view == nullptr || view->GetWidget() == nullptr) {
        return false;
    }
    panes_[static_cast<std::size_t>(i)] = view;
    ideal_[static_cast<std::size_t>(i)] = rows_ == 1 ? idealSize.cx : idealSize.cy;
    // Panes keep the grid's order whatever order they are made in.
    int at = 0;
    // The splitter knows only the panes made so far, so the insert position counts the filled
    // slots before i: with only slot 2 made, slot 1 goes in at 0 and pushes it to 1.
    for (int k = 0; k < i; ++k) {
        if (panes_[static_cast<std::size_t>(k)] != nullptr) {
            ++at;
        }
    }
    splitter_->insertWidget(at, view->GetWidget());
    // Factor 0 leaves a pane with its own size alone when the window is resized; the others take
    // up the change.
    splitter_->setStretchFactor(at, ideal_[static_cast<std::size_t>(i)] > 0 ? 0 : 1);
    ApplySizes();
    return true;
}

void SplitterWnd::ApplySizes() {
    QList<int> sizes;
    for (std::size_t k = 0; k < panes_.size(); ++k) {
        // An empty slot has no widget in the splitter, so it must not add an entry, or the later
        // sizes would shift to the wrong panes.
        if (panes_[k] != nullptr) {
            // The rest goes to the panes without a size of their own.
            sizes.push_back(ideal_[k] > 0 ? ideal_[k] : 100000);
        }
    }
    splitter_->setSizes(sizes);
}

View* SplitterWnd::GetPane(int row, int col) const {
    const int i = Index(row, col);
    return i < 0 ? nullptr : panes_[static_cast<std::size_t>(i)];
}

QWidget* SplitterWnd::GetWidget() const {
    return splitter_;
}

void SplitterWnd::ActivateNext(bool previous) {
    std::vector<View*> made;
    for (View* v : panes_) {
        if (v != nullptr) {
            made.push_back(v);
        }
    }
    if (made.empty() || parent_ == nullptr) {
        return;
    }
    const auto it = std::find(made.begin(), made.end(), parent_->GetActiveView());
    const int n = static_cast<int>(made.size());
    // An active view that is not a pane leads to the first pane in either direction. Otherwise the
    // step wraps: with 3 panes, previous from 0 is (0 + 2) % 3 = 2, and next from 2 is (2 + 1) % 3
    // = 0.
    int k = it == made.end() ? 0 : static_cast<int>(it - made.begin());
    if (it != made.end()) {
        k = (k + (previous ? n - 1 : 1)) % n;
    }
    View* next = made[static_cast<std::size_t>(k)];
    parent_->SetActiveView(next);
    // The view may have handed the role on (a pane that passes it back): focus goes to the winner.
    if (View* active = parent_->GetActiveView()) {
        active->SetFocus();
    }
}

} // namespace plat
