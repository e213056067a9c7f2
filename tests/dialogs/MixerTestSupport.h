// What the mixer tests share: the program's resources, a document of any fixture that records
// what the windows post to it, the work area set for a test, and the mixer made and destroyed as
// the document does it.
#pragma once

#include "StripTestSupport.h"

#include "dialogs/VKT_MixerView_Dialog.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/core/Geometry.h"

#include <memory>

namespace mixertest {

// The templates, the bitmaps and the icons, as start-up registers them.
void RegisterResources();

// A document of the bytes, opened from a temporary file; its requests are recorded and go on.
std::unique_ptr<striptest::RecordingDoc> Open(vkt_test::DocumentEnvironment& env, const char* name,
                                              const vkt_test::Bytes& bytes);

// The platform's work area for as long as it lives.
struct WorkArea {
    WorkArea(int right, int bottom);
    ~WorkArea();
};

// A mixer of the document in its own slot; destroyed (and so deleted) with this object.
class Mixer {
public:
    explicit Mixer(VKTVeltrinoDoc* doc);
    ~Mixer();
    VKT_MixerView_Dialog* operator->() const { return dialog; }
    VKT_MixerView_Dialog* Get() const { return dialog; }
    int Width() const;
    int Height() const;
    // Whether the section shows its scroll bar.
    bool Bar() const;

    VKT_GenericModelessDialog* slot = nullptr;
    VKT_MixerView_Dialog* dialog = nullptr;
};

} // namespace mixertest
