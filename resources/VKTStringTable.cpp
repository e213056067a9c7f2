#include "resources/VKTStringTable.h"

#include "platform/core/StringTable.h"
#include "resources/VKTStringIds.h"

namespace {

struct VKTStringTableEntry {
    plat::UINT Id;
    const char* Text;
};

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
                                        "MIDI text files (.MID.TXT) cannot be read yet."},
};

} // namespace

void VKT_FillStringTable() {
    for (const VKTStringTableEntry& entry : VKT_StringTableEntries) {
        plat::SetString(entry.Id, entry.Text);
    }
}
