/*
 * Builds the program's menu bars and shortcut menus as trees of MenuTemplateItem values and hands
 * them to the platform under numeric resource ids. Three small makers produce the node kinds
 * (command, separator, popup), and the popups that both bars need are built by functions of their
 * own, so each bar gets its own equal copy. MainMenu and DocumentMenu put these together, and
 * VKTRegisterMenus registers the results with the shortcut menus. Nothing here handles a command:
 * an item carries only its id, which is what ties it to the code that acts on it and to its
 * status-bar prompt.
 */
#include "resources/VKTMenus.h"

#include "resources/VKTCommandIds.h"

#include "platform/framework/Menu.h"
#include "platform/messages/CommandIds.h"

using namespace plat;

namespace {

using Items = std::vector<MenuTemplateItem>;

// Makes a leaf, an item with an id and no children. In the text, "&" underlines the next letter as
// the access key, and what follows "\t" is only shown as the shortcut: "&New\tCtrl+N" displays
// Ctrl+N but does not bind the key, which needs an accelerator elsewhere.
MenuTemplateItem Command(const char* text, UINT id) {
    return MenuTemplateItem{text, id, MF_STRING, {}};
}

// A separator has neither text nor command, so its id is 0. It still takes up a position in its
// popup, which matters to code that counts items by position.
MenuTemplateItem Bar() {
    return MenuTemplateItem{"", 0, MF_SEPARATOR, {}};
}

// A popup only opens its children and sends no command of its own, hence id 0. The children come
// in by value and are moved into the node, so a nested popup is passed on without a further copy
// at this step.
MenuTemplateItem Popup(const char* text, Items items) {
    return MenuTemplateItem{text, 0, MF_POPUP, std::move(items)};
}

// The framework fills the recent-file list in at its first item.
MenuTemplateItem RecentFiles() {
    // The id marks the place of the list, not the text. Both File popups put a separator before
    // and after this item, so the list stays apart from its neighbours however long it grows.
    return Command("Recent File", ID_FILE_MRU_FILE1);
}

// Shared by both bars. The closing separator must stay last, since the device items take over from
// there: a fixed command added after it would be replaced, so new ones belong before it, as "In"
// does. The popup stands at position 2 on the main bar but at 4 on the document bar, counting from
// 0, so it can't be found by one fixed position.
MenuTemplateItem OutputDevicesPopup() {
    // The device items replace everything from the last separator on (one per device, ids 10 up).
    return Popup("Output Devices",
                 {Command("All Output Devices on", 32834), Command("All Output Devices off", 32833),
                  Command("Select Output Device...", 32851), Command("Volume Control...", 32858),
                  Command("Volumes...", 32871), Bar(), Command("In", 32838), Bar()});
}

// Shared by both bars, so an entry added here shows up whether or not a document window is active,
// and its command must cope with there being no document.
MenuTemplateItem DialogsPopup() {
    return Popup("Dialogs",
                 {Command("VKT_MixerView_Dialog...", 32890), Bar(), Command("Modal DB...", 32859),
                  Command("Modeless DB...", 32860), Bar(), Command("VKT_ExampleModalDialog...", 32885),
                  Command("VKT_ExampleModelessDialog...", 32787), Bar(),
                  Command("VKT_ExperimentDialog...", 32895), Command("VKTSliderDialog...", 32891)});
}

// The ids are the framework's own window commands, not numbers of this program, so their meaning
// is fixed there and only the texts can be changed freely here.
MenuTemplateItem WindowPopup() {
    return Popup("&Window", {Command("&New Window", ID_WINDOW_NEW), Command("&Cascade", ID_WINDOW_CASCADE),
                             Command("Tile &Horizontally", ID_WINDOW_TILE_HORZ),
                             Command("Tile &Vertically", ID_WINDOW_TILE_VERT),
                             Command("&Arrange Icons", ID_WINDOW_ARRANGE)});
}

// Mixes framework commands (Help Topics, About) with two of the program's own, 32828 and 32829,
// which need handlers in the program.
MenuTemplateItem HelpPopup() {
    return Popup("&Help",
                 {Command("&Help Topics", ID_HELP_FINDER), Bar(), Command("&About Veltrino...", ID_APP_ABOUT),
                  Command("I can't hear anything!", 32828), Bar(), Command("Uninstall Veltrino", 32829)});
}

// The bar for when no document window is active, so it has no Edit, MIDI or Manual Beats popup.
// Its Diagnostics popup is a subset of the one in DocumentMenu, with the same ids and texts: a
// change to a shared entry, such as 32889 "Adjust metrics", has to be made in both places. The
// braced list copies its items into the vector, which costs little as each bar is built once.
Items MainMenu() {
    return {
        Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                        Bar(), Command("P&rint Setup...", ID_FILE_PRINT_SETUP), Bar(), RecentFiles(), Bar(),
                        Command("E&xit", ID_APP_EXIT)}),
        Popup("&View", {Command("&Toolbar", ID_VIEW_TOOLBAR), Command("&Status Bar", ID_VIEW_STATUS_BAR)}),
        OutputDevicesPopup(),
        DialogsPopup(),
        Popup("&Diagnostics",
              {Command("Logging", 32802), Command("Log comment...", 32801), Command("Breakpoint", 32790),
               Command("Extra features enabled", 32795), Bar(), Command("Adjust metrics", 32889),
               Command("Show font", 32819), Command("Show metrics", 32886), Bar(),
               Command("Filter MIDI events...", 32797), Command("Instrument Patches...", 32799),
               Command("Limit Dialog boxes", 32800), Command("Keyboard...", 32888),
               Command("Messages...", 32893), Command("MIDI event...", 32816),
               Command("Output buffer info...", 32817), Command("Stop all notes", 32824)}),
        WindowPopup(),
        HelpPopup(),
    };
}

// The bar for an active document window. "&Bigger!", "&Smaller!" and "&1" to "&5" are commands
// placed directly on the bar, so a click runs them without opening a popup. Texts are not unique
// here: Manual Beats has two "Delete" items, 32803 and 32814, which only their ids tell apart. The
// ids of "&1" to "&4" run from 32772 to 32775 but "&5" is 32887, so the five can't be handled as
// one id range.
Items DocumentMenu() {
    return {
        Popup("&File",
              {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Open...\tCtrl+O", ID_FILE_OPEN),
               Command("Open from directory...", 32896), Command("&Close", ID_FILE_CLOSE), Bar(),
               Command("&Save\tCtrl+S", ID_FILE_SAVE), Command("Save &As...", ID_FILE_SAVE_AS), Bar(),
               Command("&Print...\tCtrl+P", ID_FILE_PRINT), Command("Print Pre&view", ID_FILE_PRINT_PREVIEW),
               Command("P&rint Setup...", ID_FILE_PRINT_SETUP), Bar(), Command("Properties...", 32827), Bar(),
               RecentFiles(), Bar(), Command("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Command("&Undo\tCtrl+Z", ID_EDIT_UNDO), Bar(), Command("Cu&t\tCtrl+X", ID_EDIT_CUT),
                        Command("&Copy\tCtrl+C", ID_EDIT_COPY), Command("&Paste\tCtrl+V", ID_EDIT_PASTE)}),
        Popup("&View", {Command("&Toolbar", ID_VIEW_TOOLBAR), Command("&Status Bar", ID_VIEW_STATUS_BAR),
                        Bar(), Command("Set &Font...", 32785)}),
        Popup("MIDI",
              {Command("Play...", 32902), Command("Play now", 32904), Command("Stop", 32906), Bar(),
               Command("Follow score", 32852), Bar(), Command("Short score, all tracks", 32846),
               Command("Full score, all tracks", 32843),
               Command("Score, each track in a separate window", 32845), Bar(),
               Command("Short score, selected tracks", 32850), Command("Full score, selected tracks", 32847),
               Command("Score, each selected track in a separate window", 32849), Bar(),
               Command("Full score for manual beats, selected tracks", 32848)}),
        OutputDevicesPopup(),
        Command("&Bigger!", 32784),
        Command("&Smaller!", 32875),
        Popup("Manual Beats",
              {Command("Add manual beats with mouse:", 32805), Command("1", 32811), Command("2", 32809),
               Command("4", 32806), Command("8", 32810), Command("16", 32812), Command("32", 32807),
               Command("64", 32808), Bar(), Command("Generate fixed manual beats", 32815),
               Command("Manual beats added by listening:", 32831), Command("Quantise", 32804),
               Command("Delete", 32803), Command("Manual beats:", 32830), Command("Apply", 32813),
               Command("Delete", 32814)}),
        Popup("Mouse Action", {Command("nothing", 32867), Bar(), Command("drag play position", 32865),
                               Command("add manual beats", 32861), Command("drag a manual beat", 32863),
                               Command("drag manual beats added by listening", 32864),
                               Command("delete one manual beat", 32862), Bar(), Command("mark tracks", 32866),
                               Command("reorder tracks", 32868)}),
        DialogsPopup(),
        Popup("&Diagnostics", {Command("Logging", 32802),
                               Command("Log comment...", 32801),
                               Command("Breakpoint", 32790),
                               Command("Extra features enabled", 32795),
                               Bar(),
                               Command("Adjust dts", 32789),
                               Command("Adjust note velocities...", ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES),
                               Command("Transpose...", 32894),
                               Bar(),
                               Command("Adjust metrics", 32889),
                               Command("Collapse duplicate chords", 32793),
                               Command("Show font", 32819),
                               Command("Show gaps", 32820),
                               Command("Show mark positions", 32821),
                               Command("Show metrics", 32886),
                               Command("Show scale", 32822),
                               Command("Smooth lines", 32823),
                               Command("Suppress duplicate notes", 32825),
                               Command("Variable gaps", 32826),
                               Bar(),
                               Command("Analysed Track", 32835),
                               Command("File hex data", 32836),
                               Command("File MIDI Info", 32837),
                               Command("Key Signatures", 32839),
                               Command("Simple Track MIDI Info", 32892),
                               Command("Tempi", 32853),
                               Command("Time Signatures", 32854),
                               Command("Track events in hex", 32856),
                               Command("Track hex data", 32855),
                               Command("Track MIDI Info", 32857),
                               Bar(),
                               Command("Save selected tracks...", 32818),
                               Command("Write text file...", 32796),
                               Bar(),
                               Command("Channel Map...", 32791),
                               Command("Close Views", 32792),
                               Command("Conductor...", 32794),
                               Command("Filter MIDI events...", 32797),
                               Command("Fit view to window", ID_DIAGNOSTICS_FITVIEWTOWINDOW),
                               Command("Instrument Patches...", 32799),
                               Command("Limit Dialog boxes", 32800),
                               Command("Keyboard...", 32888),
                               Command("Messages...", 32893),
                               Command("MIDI event...", 32816),
                               Command("Output buffer info...", 32817),
                               Command("Stop all notes", 32824)}),
        WindowPopup(),
        HelpPopup(),
        Command("&1", 32772),
        Command("&2", 32773),
        Command("&3", 32774),
        Command("&4", 32775),
        Command("&5", 32887),
    };
}

} // namespace

// Ids 128 and 171 are whole bars, with several top-level entries. The others hold a single
// top-level popup, the usual Windows shape for shortcut menus: the useful items sit one level
// down, and code showing the menu takes the popup at position 0.
void VKTRegisterMenus() {
    // The numbers 128 and 171 also key texts in the string table, the main frame's caption and a
    // document template's string, so a menu can't be renumbered alone without parting it from
    // them.
    RegisterMenuResource(128, MainMenu());
    RegisterMenuResource(171, DocumentMenu());
    // Here "Add..." is a plain command, as there is one kind of thing to add. In 182 it is a
    // nested popup instead.
    RegisterMenuResource(181,
                         {Popup("Add/Delete/Modify", {Command("Add...", ID_ADDDELETEMODIFY_ADD),
                                                      Command("Delete", ID_ADDDELETEMODIFY_DELETE),
                                                      Command("Modify...", ID_ADDDELETEMODIFY_MODIFY)})});
    // Add opens a second level with one command for each kind of event. Delete and Modify use the
    // same ids as in 181, so the id alone does not tell which of the two menus a command came
    // from.
    RegisterMenuResource(
        182,
        {Popup("Add/Delete/Modify",
               {Popup("Add", {Command("Control change...", ID_ADDDELETEMODIFY_ADD_CONTROLCHANGE),
                              Command("Key signature...", ID_ADDDELETEMODIFY_ADD_KEYSIGNATURE),
                              Command("Note on/off...", ID_ADDDELETEMODIFY_ADD_NOTEONOFF),
                              Command("Program change...", ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE),
                              Command("Sequence/Track name...", ID_ADDDELETEMODIFY_ADD_SEQUENCEORTRACKNAME),
                              Command("Time signature...", ID_ADDDELETEMODIFY_ADD_TIMESIGNATURE),
                              Command("Sysex event...", ID_ADDDELETEMODIFY_ADD_SYSEXEVENT)}),
                Command("Delete", ID_ADDDELETEMODIFY_DELETE),
                Command("Modify...", ID_ADDDELETEMODIFY_MODIFY)})});
    RegisterMenuResource(
        183, {Popup("PopupForScoreView",
                    {Command("Barline needed here...", ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE),
                     Command("Add manual beat here", ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE),
                     Command("Control Channel Volume", ID_POPUPFORSCOREVIEW_CONTROLCHANNELVOLUME)})});
}
