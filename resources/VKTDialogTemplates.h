// The program's dialog templates, as data for the platform's dialogs (platform/windows/DialogTemplate.h);
// their ids and their controls' ids are named in VKTDialogIds.h.
// Called once at start-up, on the GUI thread, before the first dialog is created.
#pragma once

void VKTRegisterDialogTemplates();

// The track volumes dialog (169) and its row (168); called by VKTRegisterDialogTemplates.
void VKTRegisterTrackVolumesDialogTemplates();

// The instruments dialog (148); called by VKTRegisterDialogTemplates.
void VKTRegisterInstrumentsDialogTemplates();

// The channel map (136) and its row (135); called by VKTRegisterDialogTemplates.
void VKTRegisterChannelMapDialogTemplates();

// The instrument patches window (139); called by VKTRegisterDialogTemplates.
void VKTRegisterInstrumentPatchesDialogTemplates();

// The time editor (1321), the time dialog (165) and the eight event editors (152, 1322, 155, 160,
// 186, 149, 161, 166); called by VKTRegisterDialogTemplates.
void VKTRegisterEventEditorDialogTemplates();

// The six testbed windows of the "Dialogs" popup (141, 142, 137, 1323, 225, 162); called by
// VKTRegisterDialogTemplates.
void VKTRegisterTestbedDialogTemplates();
