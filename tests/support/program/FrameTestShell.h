// The program's frames as start-up makes them, for the tests of the frames and of the document's
// commands: the string table, menus, accelerators, toolbar and icon; the ".MID" and ".MID.TXT"
// templates (the program's document in the program's child frame, with a plain list view of the
// tests); the main frame from resource 128; the devices counted and put into the Output Devices
// popup; dropped files accepted; the system menu's two items. The recording MIDI back-end, the
// manual timer, settings in a temporary folder and scripted boxes. GUI thread only.
#pragma once

#include "app/VKTCChildFrame.h"
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/View.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "support/GuiTestKit.h"
#include "support/SmfBuilder.h"

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace frametest {

// A document window of the tests: it counts as an arrange view (the document lives while one
// does) and captions its frame "<document title> -- Track Names".
class TrackNamesView : public plat::View {
public:
    void OnInitialUpdate() override;
    void OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) override;
    void OnDraw(plat::DC*) override {}
    // The track list popup's "Delete" (32782) reaching the view.
    TrackNamesView();
    int deletes = 0;
};

// The kit's runners of the event loop (and with it the layer's queues).
using guitest::RunFor;
using guitest::RunUntil;

// A piece of 30 seconds: one note on channel 1 from the start to the end, at 120 quarter notes a
// minute (a quarter note is 100 timer ticks).
vkt_test::Bytes LongPiece();

class Shell {
public:
    // makeDocument, when given, makes the templates' documents (a subclass that records, say).
    explicit Shell(std::vector<plat::RecordingDevice> devices = {{"Recording Synth"}},
                   std::function<VKTVeltrinoDoc*()> makeDocument = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Writes the bytes to the folder under the name; the path.
    std::string Write(const std::string& name, const vkt_test::Bytes& bytes) const;
    // Opens the file as the program opens every file; the document, or null.
    VKTVeltrinoDoc* Open(const std::string& path);
    VKTCChildFrame* ActiveChild() const;
    // Posts the command to the main frame (as a menu item does) and handles the queue.
    void Command(plat::UINT id);
    // The popup of the bar shown whose title is the text, or a null menu.
    plat::Menu BarPopup(const char* title) const;

    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    plat::ManualMultimediaTimers timers;
    QTemporaryDir dir;
    VKTVeltrinoApp app{std::vector<plat::String>{}};
    plat::DocTemplate* midTemplate = nullptr;
    plat::DocTemplate* textTemplate = nullptr;
    VKTCMainFrame* main = nullptr;
};

} // namespace frametest
