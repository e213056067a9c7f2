// The volume settings of tracks and the master, as the sliders, the document and the play thread
// share them: 0 to 384; 128 leaves the file's values; 256 to 384 is the emphasis range.
#pragma once

inline constexpr int VOLUME_SETTING_W = 0;
inline constexpr int VOLUME_SETTING_Z = 384;
inline constexpr int VOLUME_SETTING_UNCHANGED = 128;
