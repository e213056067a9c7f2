// "Veltrino - Key Signature": a copy of a key-signature record, its key chosen among 30 buttons
// (major and minor, 7 sharps to 7 flats) and its time. A key outside -7..7 (possible in a file)
// selects no button, and OK with none selected keeps the record's key. The mode chosen in the time
// editor is reported to nobody. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "midi/Veltrino.h"

class VKTKeySignatureDialog : public VKTEventEditorDialog {
public:
    VKTKeySignatureDialog(VKT_key_signature* pKeySignature, VKTVeltrinoDoc* pDocument,
                          plat::Wnd* pParent = nullptr);
    ~VKTKeySignatureDialog() override;

protected:
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;
    bool VKTPlaceInitialFocus() override;

private:
    VKT_key_signature* pVKTKeySignature = nullptr;
};
