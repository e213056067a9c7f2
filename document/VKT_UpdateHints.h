// Hints of the document's view updates (UpdateAllViews) that ask a view for more than a repaint.
#pragma once

#include "platform/core/Types.h"

// The document analysed its tracks again without an edit (a new conversion option): the marks
// views hold pointers into are gone. Score views rebuild their lists of marks and key signatures;
// an analysed-track view runs its set-up again; other views repaint.
inline constexpr plat::LPARAM VKT_HINT_MarksRemade = 0x4D41524B;
