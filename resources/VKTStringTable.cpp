/*
 * Keeps the program's texts in one constant table and copies them into the platform's string
 * table, from which they are then found by number. The table mixes several kinds of text: error
 * prompts, window titles, document template strings, and command prompts with tool tips, all
 * sharing one range of ids. VKT_FillStringTable walks the table once and passes on each pair. It
 * has to run before the first text is looked up, since until then none of these ids has its text
 * from here.
 */
#include "resources/VKTStringTable.h"

#include "platform/core/Exception.h"
#include "platform/core/StringTable.h"
#include "platform/messages/CommandIds.h"
#include "resources/VKTStringIds.h"

using namespace plat;

namespace {

// One text and the number it is looked up by. An entry holds only a pointer, which is fine for the
// string literals used here because they last as long as the program; text built at run time would
// need an owner that outlives the table.
struct VKTStringTableEntry {
    // Must be unique across the whole table, whatever the kind of text. Command entries use the id
    // of their menu item: 32784 is "&Bigger!" on the document bar and "Make the score bigger"
    // here, so renumbering a command means changing both.
    plat::UINT Id;
    // May hold placeholders such as "%1" and "%s", which are stored as they are; filling them in
    // is left to the code that shows the text. A changed wording must keep them, or the file's
    // path or the reason drops out of the message.
    const char* Text;
};

// Newlines have different meanings by kind of entry. In error prompts they are line breaks. In
// command prompts one "\n" parts the status-bar text from the tool tip: 32902 gives "Play the
// active MIDI file" and "Play", while 32784 has no second part and so no tip. In the document
// template strings 171 and 226 six newlines part seven fields that are told apart by position. The
// first field is empty, so the leading "\n" must stay: without it ".MID", the fifth field, would
// be read as the fourth.
const VKTStringTableEntry VKT_StringTableEntries[] = {
    {VKT_IDP_FILE_NOT_VALID_MIDI,
     "There was a problem opening the file:\n\n\t%1\t\n\nThe file is not a valid MIDI file."},
    {VKT_IDP_FILE_IS_EMPTY, "There was a problem opening the file:\n\n\t%1\t\n\nThe file is empty."},
    {VKT_IDP_FILE_PROBLEM, "There was a problem opening the file:\n\n%1\t"},
    {VKT_IDP_FILE_UNKNOWN_ENDING, "There was a problem opening the file:\n\n\t%1\t\n\n"
                                  "Only files whose names end in .MID or .MID.TXT can be opened."},
    {VKT_IDP_FILE_TEXT_FORM_NEEDS_FEATURES,
     "There was a problem opening the file:\n\n\t%1\t\n\n"
     "MIDI text files (.MID.TXT) can be opened only while \"Extra features enabled\" is on."},
    {VKT_IDP_FILE_TEXT_FORM_UNREADABLE, "There was a problem opening the file:\n\n\t%1\t\n\n"
                                        "It could not be read as a MIDI text file: %s."},

    // The file errors the layer reports, by cause (0xF1A0 + cause), the file as "%1".
    {FileException::kPromptBase + 1,
     "An unexpected error occurred while reading or writing the file:\n\n\t%1\t"},
    {FileException::kPromptBase + 2, "The file could not be found:\n\n\t%1\t"},
    {FileException::kPromptBase + 3, "The folder of the file does not exist or cannot be reached:\n\n\t%1\t"},
    {FileException::kPromptBase + 4, "Too many files are open to open another one:\n\n\t%1\t"},
    {FileException::kPromptBase + 5, "You do not have permission to open the file:\n\n\t%1\t"},
    {FileException::kPromptBase + 6,
     "The file could not be opened (the name is not valid, or it is not a file):\n\n\t%1\t"},
    {FileException::kPromptBase + 10, "A read or write error occurred on the file:\n\n\t%1\t"},
    {FileException::kPromptBase + 13, "The disk is full; the file could not be written:\n\n\t%1\t"},
    {FileException::kPromptBase + 14, "The file ended before all of it could be read:\n\n\t%1\t"},

    // The main frame's caption and the document templates' strings.
    {128, "Veltrino"},
    {171, "\nVKTVeltrinoApp\nVKTVeltrinoApp\nMIDI files (*.MID)\n.MID\nVKTVeltrinoApp.Document\n"
          "VKTVeltrinoApp Document"},
    {176, "MIDI Info"},
    {178, "Simple Track MIDI Info"},
    // The page score's private template.
    {177, "Score"},
    {226, "\nVKTVeltrinoApp\nVKTVeltrinoApp\nMidi text files (*.MID.TXT)\n.MID.TXT\nVKTVeltrinoApp.Document\n"
          "VKTVeltrinoApp Document"},
    // The window titles of the private templates of the summary, time-map, analysed-track and
    // metrics windows.
    {173, "Analysed track info"},
    {174, "File MIDI Info"},
    {175, "Key Signatures"},
    {179, "Tempi"},
    {180, "Time Signatures"},

    // Status-bar prompts, and after "\n" the tool tips, of the program's commands.
    {32784, "Make the score bigger"},
    {32785, "Select a font for text windows"},
    {32788, "Display help for current task or command\nHelp"},
    {32789, "Diagnostics - insert or remove dts"},
    {32790, "Diagnostics - enter debugger"},
    {32792, "Diagnostics - close all views except the main view"},
    {32795, "Diagnostics - turn extra features on or off"},
    {32796, "Diagnostics - write music to a test file"},
    {32800, "Diagnostics - limit height of volumes and instruments dialog boxes"},
    {32801, "Diagnostics - add a comment to the log"},
    {32802, "Diagnostics - turn logging on or off"},
    {32819, "Diagnostics - show the font used for scores"},
    {32820, "Diagnostics - turn score justification on or off"},
    {32821, "Diagnostics - turn score mark positions on or off"},
    {32822, "Diagnostics - turn the score scale on or off"},
    {32825, "Diagnostics - turn duplicate note suppression on or off"},
    {32826, "Diagnostics - turn score justification on or off"},
    {32827, "Show information about the active document"},
    {32833, "Turn off all MIDI output devices"},
    {32834, "Turn on all MIDI output devices"},
    {32835, "Diagnostics - Show analysed MIDI info for selected tracks"},
    {32836, "Diagnostics - Show hex data for the active MIDI file"},
    {32837, "Diagnostics - Show MIDI info for the active MIDI file"},
    {32839, "Diagnostics - Key Signatures\nKey Signatures"},
    {32842, "Play the active MIDI file and repeat\nRepeat"},
    // The Repeat button's command shows the same prompt and tip.
    {32905, "Play the active MIDI file and repeat\nRepeat"},
    {32843, "Open full score for all tracks\nFull score (all tracks)"},
    {32844, "Open scolling full score for all tracks\nFull score (scrolling, all tracks)"},
    {32845, "Open scores for all tracks in separate windows\nScore (each track in a separate window)"},
    {32846, "Open short score for all tracks\nShort score (all tracks)"},
    {32847, "Open full score for selected tracks\nFull score (selected tracks)"},
    {32849,
     "Open scores for selected tracks in separate windows\nScore (each selected track in a separate window)"},
    {32850, "Open short score for selected tracks\nShort score (selected tracks)"},
    {32851, "Select a MIDI output device"},
    {32852, "Follow score while playing"},
    {32853, "Diagnostics - Tempi\nTempi"},
    {32854, "Diagnostics - Time Signatures\nTime Signatures"},
    {32855, "Diagnostics - Show hex data for selected tracks"},
    {32856, "Diagnostics - Show events in hex for selected tracks"},
    {32857, "Diagnostics - Show MIDI info for selected tracks"},
    {32858, "Activate the system volume control"},
    {32871, "Show system volumes and MIDI output device volumes"},
    {32875, "Make the score smaller"},
    {32886, "Diagnostics - show metrics window"},
    {32902, "Play the active MIDI file\nPlay"},
    {32904, "Play the active MIDI file now\nPlay now"},
    {32906, "Stop playing\nStop"},

    // The framework's commands on the toolbar.
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open a MIDI file\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_EDIT_CUT, "Cut the selection and put it on the clipboard\nCut"},
    {ID_EDIT_COPY, "Copy the text of the active window to the clipboard\nCopy"},
    {ID_EDIT_PASTE, "Insert the clipboard's contents\nPaste"},
    {ID_FILE_PRINT, "Print the active window\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Show how the active window will look when printed\nPrint Preview"},
    {ID_APP_ABOUT, "Show the program's version and copyright\nAbout"},
    {ID_CONTEXT_HELP, "Display help for the item you click next\nHelp"},
};

} // namespace

// Adding a text needs only a new table entry, as the loop takes its bounds from the array. Entries
// are passed on in table order, each exactly once, and no result is checked.
void VKT_FillStringTable() {
    for (const VKTStringTableEntry& entry : VKT_StringTableEntries) {
        // The prompts for file errors go in under FileException::kPromptBase plus the cause, so
        // that a cause leads to its text by addition alone: cause 2, file not found, is looked up
        // at kPromptBase + 2. The order of the entries therefore doesn't matter, but their offsets
        // do.
        plat::SetString(entry.Id, entry.Text);
    }
}
