// What the mixer tests share: the resources, a recording document, the work area, the mixer made as the
// document makes it.
#include "MixerTestSupport.h"

#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"

#include "platform/drawing/SystemMetrics.h"

namespace mixertest {

// Sets up what a mixer test needs and takes it down again: the resources first, then a work area
// and an opened document, and last the dialog, which is laid out by that area.
void RegisterResources() {
    VKTRegisterDialogTemplates();
    VKTRegisterBitmaps();
    VKTRegisterIcons();
}

std::unique_ptr<striptest::RecordingDoc> Open(vkt_test::DocumentEnvironment& env, const char* name,
                                              const vkt_test::Bytes& bytes) {
    auto doc = std::make_unique<striptest::RecordingDoc>();
    // The unique_ptr owns the document, so it must not delete itself on closing.
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(env.Write(name, bytes))) {
        return nullptr;
    }
    doc->SetTitle(name);
    striptest::Drain();
    doc->posted.clear();
    return doc;
}

WorkArea::WorkArea(int right, int bottom) {
    const plat::Rect area{0, 0, right, bottom};
    plat::SetWorkAreaForTesting(&area);
}

// Goes back to no override, not to an earlier area, so two of these must not be nested.
WorkArea::~WorkArea() {
    plat::SetWorkAreaForTesting(nullptr);
}

Mixer::Mixer(VKTVeltrinoDoc* doc) {
    dialog = new VKT_MixerView_Dialog(&slot, doc, nullptr);
}

Mixer::~Mixer() {
    if (slot != nullptr) {
        slot->DestroyWindow();
    }
}

int Mixer::Width() const {
    plat::Rect r;
    dialog->GetWindowRect(&r);
    return r.Width();
}

int Mixer::Height() const {
    plat::Rect r;
    dialog->GetWindowRect(&r);
    return r.Height();
}

// A bar takes its room from the client area, so a difference in either size tells of one; this
// needs a section without a border.
bool Mixer::Bar() const {
    plat::Rect window, client;
    dialog->VKTGetSection()->GetWindowRectInParent(&window);
    dialog->VKTGetSection()->GetClientRect(&client);
    return window.Width() != client.Width() || window.Height() != client.Height();
}

} // namespace mixertest
