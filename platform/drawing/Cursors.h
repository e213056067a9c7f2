// Cursors: the program's own (registered by id, platform/Resources.h) and the system's arrow,
// I-beam, west-east sizing and wait cursors; the wait cursor over a stretch of work; the cursor a
// view shows, set while it handles the mouse, a key or a command. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <memory>

class QCursor;
class QWidget;

namespace plat {

// The system cursors by the old system's numbers.
inline constexpr UINT IDC_ARROW = 32512;
inline constexpr UINT IDC_IBEAM = 32513;
inline constexpr UINT IDC_WAIT = 32514;
inline constexpr UINT IDC_CROSS = 32515;
inline constexpr UINT IDC_SIZEWE = 32644;
inline constexpr UINT IDC_SIZENS = 32645;

class Cursor {
public:
    Cursor();
    ~Cursor();
    Cursor(const Cursor&);
    Cursor& operator=(const Cursor&);
    bool IsNull() const { return !cursor_; }
    // The Qt shape, for windows that show it.
    const QCursor* ToQCursor() const { return cursor_.get(); }

private:
    friend Cursor LoadCursor(UINT);
    friend Cursor LoadStandardCursor(UINT);
    std::unique_ptr<QCursor> cursor_;
};

// The program's cursor registered under `id`; empty when none is.
Cursor LoadCursor(UINT id);
// A system cursor (IDC_ARROW ...); empty for another number.
Cursor LoadStandardCursor(UINT id);
// Shows `cursor` while the pointer is over `window` (an empty cursor restores the arrow).
void SetCursor(QWidget* window, const Cursor& cursor);

// The old system's SetCursor: shows `cursor` on the window that has the pointer's attention now
// and keeps it there (each window remembers its own) until it is set again. That window is the
// one whose mouse, key or command handler is running (CursorWindowScope), else the window that
// last had a mouse event (NoteMouseWindow); with neither, or once it is gone, nothing changes.
// An empty cursor restores the arrow.
void SetCursor(const Cursor& cursor);

// For the layer's windows (framework/ views): the window SetCursor(const Cursor&) changes while
// the scope lives; scopes nest, the innermost wins. A null window leaves the outer choice.
class CursorWindowScope {
public:
    explicit CursorWindowScope(QWidget* window);
    ~CursorWindowScope();
    CursorWindowScope(const CursorWindowScope&) = delete;
    CursorWindowScope& operator=(const CursorWindowScope&) = delete;

private:
    bool pushed_ = false;
};
// For the layer's windows: `window` had a mouse event (the pointer is over it, or it holds the mouse).
void NoteMouseWindow(QWidget* window);
// The window SetCursor(const Cursor&) would change now (null: none).
QWidget* CursorWindow();

// Where the pointer is, in screen pixels.
Point GetCursorPos();
// The same as the old system gives it: false (and *point untouched) when there is no pointer to ask
// about (no GUI, no screen) or no place to put it.
bool GetCursorPos(Point* point);

// The wait cursor over the whole application for the object's life; scopes nest.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // Shows the wait cursor again after a box or dialog changed it.
    void Restore();
};

// How many wait-cursor scopes are open (0 when none).
int WaitCursorDepth();

} // namespace plat
