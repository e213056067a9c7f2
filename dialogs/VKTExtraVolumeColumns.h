// The extra level-bar columns of the track volumes and instruments dialogs ("More >>" and
// "Less <<"): whether they are shown, whether the rows were widened for them, and by how much.
// The rows are widened only the first time they are shown; later the narrower section simply
// clips them. Lives as long as its owner. GUI thread only.
#pragma once

#include <functional>
#include <initializer_list>

namespace plat {
class Wnd;
}
class VKTScrollableDialog;

class VKTExtraVolumeColumns {
public:
    VKTExtraVolumeColumns();
    virtual ~VKTExtraVolumeColumns();

    // One press of the button: flips the shown state; when shown, widens every row the first time
    // (WidenRows widens each and returns the width the last one added), then the section and the
    // owner grow by that width and the button reads "Less <<"; when hidden, they shrink by it and
    // the button reads "More >>". The owner's column captions show while the columns do.
    void VKTToggle(VKTScrollableDialog* pSection, plat::Wnd* pOwner, plat::Wnd* pButton,
                   std::initializer_list<int> CaptionIds, const std::function<int()>& WidenRows);

    bool VKTGetShown() const { return Shown; }
    bool VKTGetMeasured() const { return Measured; }
    int VKTGetExtraWidth() const { return ExtraWidth; }

private:
    bool Shown = false;
    bool Measured = false;
    int ExtraWidth = 0;
};
