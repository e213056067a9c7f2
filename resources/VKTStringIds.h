// Ids of the program's own texts in the string table (filled by VKT_FillStringTable).
#pragma once

#include "platform/core/Types.h"

// The open-error prompts; each takes the file's path as "%1".
inline constexpr plat::UINT VKT_IDP_FILE_NOT_VALID_MIDI = 61446;
inline constexpr plat::UINT VKT_IDP_FILE_IS_EMPTY = 61447;
inline constexpr plat::UINT VKT_IDP_FILE_PROBLEM = 61448;
// A file whose name ends neither in ".MID" nor in ".MID.TXT".
inline constexpr plat::UINT VKT_IDP_FILE_UNKNOWN_ENDING = 61449;
// A ".MID.TXT" file while "Extra features enabled" is off.
inline constexpr plat::UINT VKT_IDP_FILE_TEXT_FORM_NEEDS_FEATURES = 61450;
// A ".MID.TXT" file the text-form reader refused; "%s" is its first failure.
inline constexpr plat::UINT VKT_IDP_FILE_TEXT_FORM_UNREADABLE = 61451;
