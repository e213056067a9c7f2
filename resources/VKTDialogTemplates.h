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

// The repeat dialog (144) and its phase strip (143); called by VKTRegisterDialogTemplates.
void VKTRegisterRepeatDialogTemplates();

// The instrument patches window (139); called by VKTRegisterDialogTemplates.
void VKTRegisterInstrumentPatchesDialogTemplates();

// The time editor (1321), the time dialog (165) and the eight event editors (152, 1322, 155, 160,
// 186, 149, 161, 166); called by VKTRegisterDialogTemplates.
void VKTRegisterEventEditorDialogTemplates();
// The conductor (134), the keyboard (190) and the output device chooser (150); called by
// VKTRegisterDialogTemplates.
void VKTRegisterDiagnosticsDialogTemplates();

// The event filter (138), event generator (140), output-buffer monitor (153) and messages window
// (227); called by VKTRegisterDialogTemplates.
void VKTRegisterMidiEventToolDialogTemplates();

// The six testbed windows of the "Dialogs" popup (141, 142, 137, 1323, 225, 162); called by
// VKTRegisterDialogTemplates.
void VKTRegisterTestbedDialogTemplates();
