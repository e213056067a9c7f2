// Diagnostics > "File hex data", "Track hex data", "Track events in hex", "Track MIDI Info" and
// "Simple Track MIDI Info": the windows that show the file image's bytes and a track's events.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKTVeltrinoApp.h"
#include "app/VKT_MidiFileHexView.h"
#include "app/VKT_MidiTrackHexView.h"
#include "app/VKT_TrackHexEventsView.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"

namespace {

// Ties five menu commands to the windows they open for this document. A command runs its handler,
// which calls a VKTCreate method once, or once for each selected track. That method takes a
// template from the application object, opens a frame on it through VKTOpenInfoView, and then
// hands the view its document and, for a track window, its track number. The initial update
// therefore runs before the view has been given its track. A failure along the way yields a null
// view and no message from here.
constexpr plat::UINT ID_MIDI_FILEHEX = 32836;
constexpr plat::UINT ID_MIDI_TRACKHEX = 32855;
constexpr plat::UINT ID_MIDI_TRACKHEXEVENTS = 32856;
constexpr plat::UINT ID_MIDI_TRACKMIDIINFO = 32857;
constexpr plat::UINT ID_MIDI_SIMPLETRACKMIDIINFO = 32892;

// A new frame of the document from the template, its initial update run; its view as View, or
// null when there is no template or no frame.
template <class View> View* VKTOpenInfoView(plat::DocTemplate* pTemplate, VKTVeltrinoDoc* pDoc) {
    // Callers pass null here when there is no application object, so this one test covers both
    // cases.
    if (pTemplate == nullptr) {
        return nullptr;
    }
    plat::MDIChildWnd* frame = pTemplate->CreateNewFrame(pDoc, nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    pTemplate->InitialUpdateFrame(frame, pDoc, true);
    // The cast also gives null when the active view is of another class, so View must match the
    // view class that the template creates.
    return dynamic_cast<View*>(frame->GetActiveView());
}

VKTVeltrinoApp* VKTApp() {
    return VKTVeltrinoApp::VKTGetApp();
}

} // namespace

void VKTVeltrinoDoc::VKTMapHexAndTrackListingCommands() {
    VKT_ROUTINE_INFO();
    // This command gets no update handler below, because the file image can be shown whatever
    // tracks are selected.
    OnCommandId(ID_MIDI_FILEHEX, [this] { OnMidiFileHex(); });
    OnCommandId(ID_MIDI_TRACKHEX, [this] { OnMidiTrackHex(); });
    OnCommandId(ID_MIDI_TRACKHEXEVENTS, [this] { OnMidiTrackHexEvents(); });
    OnCommandId(ID_MIDI_TRACKMIDIINFO, [this] { OnMidiTrackMidiinfo(); });
    OnCommandId(ID_MIDI_SIMPLETRACKMIDIINFO, [this] { OnMidiSimpleTrackMidiinfo(); });
    for (plat::UINT id :
         {ID_MIDI_TRACKHEX, ID_MIDI_TRACKHEXEVENTS, ID_MIDI_TRACKMIDIINFO, ID_MIDI_SIMPLETRACKMIDIINFO}) {
        // The count is taken each time the handler runs, not at mapping time, so the four items
        // follow the current selection. With no track selected they are disabled.
        OnUpdateCommandId(
            id, [this](plat::CmdUI* pCmdUI) { pCmdUI->Enable(VKTGetNSelectedDocTracks(false) > 0); });
    }
}

void VKTVeltrinoDoc::OnMidiFileHex() {
    VKT_ROUTINE_INFO();
    VKTCreateVKT_MidiFileHexView();
}

// Opens one window per selected track, in track order: with tracks 0 and 2 selected, two windows
// open. Nothing here looks for a window already showing the track, so repeating the command opens
// another.
void VKTVeltrinoDoc::OnMidiTrackHex() {
    VKT_ROUTINE_INFO();
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        if (VKTGetAarrange_track_info(DocTrackN)->Selected) {
            VKTCreateVKT_MidiTrackHexView(DocTrackN);
        }
    }
}

// Uses the same selection walk as OnMidiTrackHex, and ignores the returned view, so a window that
// fails to open does not stop the later ones.
void VKTVeltrinoDoc::OnMidiTrackHexEvents() {
    VKT_ROUTINE_INFO();
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        if (VKTGetAarrange_track_info(DocTrackN)->Selected) {
            VKTCreateVKT_TrackHexEventsView(DocTrackN);
        }
    }
}

void VKTVeltrinoDoc::OnMidiTrackMidiinfo() {
    VKT_ROUTINE_INFO();
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        if (VKTGetAarrange_track_info(DocTrackN)->Selected) {
            VKTCreateVKTMidiInfoView(DocTrackN);
        }
    }
}

void VKTVeltrinoDoc::OnMidiSimpleTrackMidiinfo() {
    VKT_ROUTINE_INFO();
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        if (VKTGetAarrange_track_info(DocTrackN)->Selected) {
            VKTCreateVKTSimpleTrackMidiInfoView(DocTrackN);
        }
    }
}

VKT_MidiFileHexView* VKTVeltrinoDoc::VKTCreateVKT_MidiFileHexView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    // The template is asked for only when the application object exists; otherwise null goes in
    // and null comes back.
    auto* view = VKTOpenInfoView<VKT_MidiFileHexView>(
        app != nullptr ? app->VKTGetpDocTemplateForVKT_MidiFileHexView() : nullptr, this);
    if (view != nullptr) {
        // This second step must follow the opening, since the framework creates the view without
        // these arguments.
        view->VKTMoreInitInVKT_MidiFileHexView(this);
    }
    return view;
}

// DocTrackN is passed on unchecked; the handler above supplies only numbers below the track count.
VKT_MidiTrackHexView* VKTVeltrinoDoc::VKTCreateVKT_MidiTrackHexView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    auto* view = VKTOpenInfoView<VKT_MidiTrackHexView>(
        app != nullptr ? app->VKTGetpDocTemplateForVKT_MidiTrackHexView() : nullptr, this);
    if (view != nullptr) {
        view->VKTMoreInitInVKT_MidiTrackHexView(this, DocTrackN);
    }
    return view;
}

VKT_TrackHexEventsView* VKTVeltrinoDoc::VKTCreateVKT_TrackHexEventsView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    auto* view = VKTOpenInfoView<VKT_TrackHexEventsView>(
        app != nullptr ? app->VKTGetpDocTemplateForVKT_TrackHexEventsView() : nullptr, this);
    if (view != nullptr) {
        view->VKTMoreInitInVKT_TrackHexEventsView(this, DocTrackN);
    }
    return view;
}

VKTMidiInfoView* VKTVeltrinoDoc::VKTCreateVKTMidiInfoView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    auto* view = VKTOpenInfoView<VKTMidiInfoView>(
        app != nullptr ? app->VKTGetpDocTemplateForVKTMidiInfoView() : nullptr, this);
    // A null view skips the extra initialisation and is returned as it is, so a caller that uses
    // the result must test it.
    if (view != nullptr) {
        view->VKTMoreInitInVKTMidiInfoView(this, DocTrackN);
    }
    return view;
}

VKTSimpleTrackMidiInfoView* VKTVeltrinoDoc::VKTCreateVKTSimpleTrackMidiInfoView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    auto* view = VKTOpenInfoView<VKTSimpleTrackMidiInfoView>(
        app != nullptr ? app->VKTGetpDocTemplateForVKTSimpleTrackMidiInfoView() : nullptr, this);
    if (view != nullptr) {
        view->VKTMoreInitInVKTSimpleTrackMidiInfoView(this, DocTrackN);
    }
    return view;
}
