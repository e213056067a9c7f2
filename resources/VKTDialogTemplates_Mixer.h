// The mixer's dialog templates: the mixer window, its track strip, the main controls and the
// tempo strip. Part of VKTRegisterDialogTemplates.
#pragma once

void VKTRegisterMixerDialogTemplates();
