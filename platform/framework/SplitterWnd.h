// The framework's static splitter: a fixed grid of panes inside a child frame, each pane a view of
// the frame, side by side (one row) or stacked (one column), with bars the user drags to resize
// them. Over QSplitter. The frame's next and previous pane commands (ID_NEXT_PANE, ID_PREV_PANE:
// F6 and Shift+F6 in the program's tables) make the next or previous pane the active view, wrapping
// round. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"

#include <functional>
#include <vector>

class QSplitter;
class QWidget;

namespace plat {

struct CreateContext;
class MDIChildWnd;
class View;

class SplitterWnd {
public:
    SplitterWnd();
    ~SplitterWnd();
    SplitterWnd(const SplitterWnd&) = delete;
    SplitterWnd& operator=(const SplitterWnd&) = delete;

    // Makes the splitter as the frame's client window: rows x columns panes, one of the two being
    // 1. False for another shape or a second call.
    bool CreateStatic(MDIChildWnd* parent, int rows, int cols);
    // Makes the pane's view through the frame (which owns it, as every view it makes), with the
    // context's document; idealSize's width (one row) or height (one column) is the pane's size,
    // 0 for the rest. False when the pane is outside the grid, already made, or no view is made.
    bool CreateView(int row, int col, const std::function<View*()>& newView, Size idealSize,
                    const CreateContext* context);
    // The pane's view, or null.
    View* GetPane(int row, int col) const;
    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return cols_; }
    QWidget* GetWidget() const;

    // The next (or previous) pane after the frame's active view becomes the active view and takes
    // the keyboard focus.
    void ActivateNext(bool previous);

private:
    int Index(int row, int col) const;
    void ApplySizes();

    MDIChildWnd* parent_ = nullptr;
    QSplitter* splitter_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<View*> panes_;
    std::vector<int> ideal_;
};

} // namespace plat
