// The program's dialog templates, as data for the platform's dialogs (platform/DialogTemplate.h).
// Called once at start-up, on the GUI thread, before the first dialog is created.
#pragma once

void VKTRegisterDialogTemplates();
