// The mixer's templates build dialogs whose controls sit where the templates put them.
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "support/GuiTestKit.h"

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/ProgressCtrl.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "platform/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plat;

// Builds each dialog from its template and compares the real windows with a table of expected
// places, then checks how the spinners are paired with their edits and what the mixer's own
// template contains.
TEST(MixerTemplates, ControlsWhereTheTemplatesPutThem) {
    // The templates must be registered before a dialog can be created or looked up by its id.
    VKTRegisterDialogTemplates();
    // Places and sizes are in dialog units, as in the templates, and are converted to pixels when
    // compared.
    struct Item {
        int id;
        int x, y, cx, cy;
        bool visible;
    };
    // cx and cy are the size of the dialog's client area. The tempo dialog's 82 by 22 equals the
    // size of the hidden placeholder in the main controls.
    struct Case {
        UINT id;
        int cx, cy;
        std::vector<Item> items;
    } cases[] = {
        {kIddMixerControl,
         38,
         121,
         {{kIdcMixerControlMeter, 3, 1, 15, 40, true},
          {kIdcMixerControlKnobChorus, 22, 1, 14, 16, true},
          {kIdcMixerControlKnobReverb, 22, 17, 14, 16, true},
          {kIdcMixerControlKnobPan, 22, 33, 14, 16, true},
          {kIdcMixerControlVolume, 1, 42, 19, 58, true},
          {kIdcMixerControlMute, 22, 50, 14, 16, true},
          {kIdcMixerControlSolo, 22, 66, 14, 16, true},
          {kIdcMixerControlRec, 22, 82, 14, 16, true},
          {kIdcMixerControlFootButton, 1, 100, 36, 10, true},
          {kIdcMixerControlName, 1, 110, 36, 10, true}}},
        {kIddMixerMainControls,
         111,
         122,
         {{kIdcMainControlsBarEdit, 7, 8, 24, 14, true},
          {kIdcMainControlsKnobLeft, 13, 28, 20, 22, true},
          {kIdcMainControlsKnobRight, 49, 28, 20, 22, true},
          {kIdcMainControlsTempoPlaceholder, 0, 55, 82, 22, false},
          {kIdcMainControlsMasterVolume, 82, 23, 29, 55, true},
          {kIdcMainControlsStop, 0, 79, 55, 21, true},
          {kIdcMainControlsPlay, 55, 79, 55, 21, true},
          {kIdcMainControlsRewind, 0, 100, 22, 21, true},
          {kIdcMainControlsFastForward, 22, 100, 22, 21, true},
          {kIdcMainControlsPause, 44, 100, 22, 21, true},
          {kIdcMainControlsRecord, 66, 100, 22, 21, true},
          {kIdcMainControlsStep, 88, 100, 22, 21, true}}},
        {kIddMixerTempo,
         82,
         22,
         {{kIdcMixerTempoSlider, 0, 0, 81, 12, true}, {kIdcMixerTempoLabel, 0, 12, 73, 10, true}}},
    };
    guitest::HostDialog host(400, 300);
    for (const Case& c : cases) {
        Dialog dialog;
        ASSERT_TRUE(dialog.Create(c.id, &host)) << c.id;
        Rect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client, (Rect{0, 0, DialogUnitsToPixelsX(c.cx), DialogUnitsToPixelsY(c.cy)})) << c.id;
        for (const Item& i : c.items) {
            Wnd* w = dialog.GetDlgItem(i.id);
            // Stops the test if the control is missing, since the pointer is used straight after.
            ASSERT_NE(w, nullptr) << i.id;
            Rect r;
            w->GetWindowRectInParent(&r);
            const int x = DialogUnitsToPixelsX(i.x), y = DialogUnitsToPixelsY(i.y);
            // Position and size are converted separately and then added. Converting x + cx in one
            // go could round differently and miss by a pixel.
            EXPECT_EQ(r, (Rect{x, y, x + DialogUnitsToPixelsX(i.cx), y + DialogUnitsToPixelsY(i.cy)}))
                << i.id;
            // The style bit is read because the host is never shown here, so asking whether the
            // control is visible on screen would say nothing about the template.
            EXPECT_EQ((w->GetStyle() & WS_VISIBLE) != 0, i.visible) << i.id;
        }
    }
    // The spinners attach themselves to the edits before them.
    Dialog main;
    ASSERT_TRUE(main.Create(kIddMixerMainControls, &host));
    // The beat and tick edits are not in the table above, so this is where their presence matters.
    for (auto [spinner, edit] : {std::pair{kIdcMainControlsBarSpinner, kIdcMainControlsBarEdit},
                                 std::pair{kIdcMainControlsBeatSpinner, kIdcMainControlsBeatEdit},
                                 std::pair{kIdcMainControlsTickSpinner, kIdcMainControlsTickEdit}}) {
        // The cast gives null for a missing control as well as for one of another class, so one
        // check covers both.
        auto* s = dynamic_cast<SpinButtonCtrl*>(main.GetDlgItem(spinner));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetBuddy(), main.GetDlgItem(edit));
    }
    EXPECT_NE(dynamic_cast<SliderCtrl*>(main.GetDlgItem(kIdcMainControlsMasterVolume)), nullptr);
    // The mixer: its caption until the document's title replaces it, and its two hidden places.
    const DialogTemplate* mixer = FindDialogTemplate(kIddMixerView);
    // The mixer's template is inspected as data, without creating a dialog, so its sizes stay in
    // dialog units.
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->caption, "Veltrino - Mixer View");
    EXPECT_EQ(mixer->cx, 153);
    EXPECT_EQ(mixer->cy, 138);
    // An assertion, because the next lines index both items.
    ASSERT_EQ(mixer->items.size(), 2u);
    EXPECT_EQ(mixer->items[0].id, kIdcMixerViewStripPlaceholder);
    EXPECT_EQ(mixer->items[1].id, kIdcMixerViewMainControlsPlaceholder);
    for (const auto& item : mixer->items) {
        // Both placeholders must start hidden, as they just mark a place.
        EXPECT_EQ(item.style & WS_VISIBLE, 0u);
    }
}
