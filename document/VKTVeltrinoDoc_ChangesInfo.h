// Change scopes. Every edit of the file image runs inside one; scopes nest. The first scope that
// names a real change (any type but VKTCHANGETYPE_None) prepares the document for the change
// (VKTVeltrinoDoc::VKT_AboutToChange); when the outermost scope closes after real changes, the
// document finishes them (VKT_FinishedChange): one re-analysis and one treatment of the views for
// the whole nesting. GUI thread only.
#pragma once

#include "document/VKT_ChangeType.h"

#include <cstdint>

class VKTVeltrinoDoc;

// The document's record of the scopes under way.
class VKTVeltrinoDoc_ChangesInfo {
public:
    explicit VKTVeltrinoDoc_ChangesInfo(VKTVeltrinoDoc* pDoc) : pVKTVeltrinoDoc(pDoc) {}
    VKTVeltrinoDoc_ChangesInfo(const VKTVeltrinoDoc_ChangesInfo&) = delete;
    VKTVeltrinoDoc_ChangesInfo& operator=(const VKTVeltrinoDoc_ChangesInfo&) = delete;

    void VKT_ChangesInfo_Appears(VKT_ChangeType vVKT_ChangeType);
    // ExceptionLeaving: the scope closes because an exception leaves the edit, whose changes are
    // then given up. Never throws.
    void VKT_ChangesInfo_Disappears(bool ExceptionLeaving) noexcept;

    // A part of the edit was refused after other parts changed the image: the outermost close
    // gives up the whole edit.
    void VKTGiveUpTheChange() { GiveUpTheChange = true; }
    bool VKTIsGivingUpTheChange() const { return GiveUpTheChange; }
    int VKTGetNCurrent_VKT_ChangeTypes() const { return NCurrent_VKT_ChangeTypes; }
    std::uint32_t VKTGetAccumulated_VKT_ChangeTypes() const { return Accumulated_VKT_ChangeTypes; }

private:
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int NCurrent_VKT_ChangeTypes = 0;
    std::uint32_t Accumulated_VKT_ChangeTypes = 0;
    bool GiveUpTheChange = false;
};

// The scope object an edit makes on its stack; its destructor closes the scope, also when an
// exception leaves the edit.
class VKT_ChangesInfo {
public:
    VKT_ChangesInfo(VKTVeltrinoDoc* pVKTVeltrinoDoc, VKT_ChangeType vVKT_ChangeType);
    virtual ~VKT_ChangesInfo();
    VKT_ChangesInfo(const VKT_ChangesInfo&) = delete;
    VKT_ChangesInfo& operator=(const VKT_ChangesInfo&) = delete;

private:
    VKTVeltrinoDoc_ChangesInfo* pVKTVeltrinoDoc_ChangesInfo;
    int NUncaughtExceptionsAtOpen;
};
