// Whether a window is disabled by a modal loop. While a modal dialog or box runs, every other
// top-level window of the program takes no input: Qt refuses their mouse clicks, and the layer
// refuses their keys (accelerators, menu keys, dialog keys) on every path that translates keys.
// The modal window itself, the windows it owns and popups stay live. GUI thread only.
#pragma once

class QObject;

namespace plat::internal {

// True when the object (a widget, or a Qt window) belongs to a top-level window that the
// running modal loop disables; false when no modal loop runs.
bool IsBlockedByModalLoop(const QObject* object);

} // namespace plat::internal
