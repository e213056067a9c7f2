// The document's window until the arrange view is here: an empty view that counts as an arrange
// view, so the document lives while it is open. GUI thread only.
#pragma once

#include "platform/framework/View.h"

class VKTPlainDocumentView : public plat::View {
public:
    void OnDraw(plat::DC* pDC) override;
    void OnUpdate(plat::View* pSender, plat::LPARAM lHint, plat::Object* pHint) override;
};
