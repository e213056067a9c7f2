// Command ids of the document's "Manual Beats" menu and of Diagnostics > "Close Views",
// "Channel Map..." and "Conductor...".
#pragma once

#include "platform/core/Types.h"

inline constexpr plat::UINT ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE = 32803;
inline constexpr plat::UINT ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE = 32804;
inline constexpr plat::UINT ID_DIAGNOSTICS_MANUALBEATS_APPLY = 32813;
inline constexpr plat::UINT ID_DIAGNOSTICS_MANUALBEATS_DELETE = 32814;
inline constexpr plat::UINT ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED = 32815;
inline constexpr plat::UINT ID_DIAGNOSTICS_CHANNELMAP = 32791;
inline constexpr plat::UINT ID_DIAGNOSTICS_CLOSEVIEWS = 32792;
inline constexpr plat::UINT ID_DIAGNOSTICS_CONDUCTOR = 32794;
