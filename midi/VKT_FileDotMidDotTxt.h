// The reader of the MIDI text form (".MID.TXT"): the text dump of a file, or one written by hand,
// turned back into the bytes of a Standard MIDI File. The text is sections closed by "--------"
// lines: a preamble, the header section ("File header and other info:" and the format, track
// count and division lines, in the reader's form "format is %u" or the dump's "format__int16 is
// %d"), then one section per track ("Track %i:" numbered from 1) of one event a line, each line
// parsed by the generated line grammar; other sections are skipped. The result is the 14-byte
// header and one "MTrk" chunk per track section, which the document then analyses as a file.
// GUI thread only (the document's load).
#pragma once

#include "foundation/VKTDataBlock.h"
#include "midi/MidiFile.h"
#include "platform/core/String.h"
#include "platform/framework/Archive.h"

class VKT_FileDotMidDotTxt {
public:
    VKT_FileDotMidDotTxt();
    virtual ~VKT_FileDotMidDotTxt();
    VKT_FileDotMidDotTxt(const VKT_FileDotMidDotTxt&) = delete;
    VKT_FileDotMidDotTxt& operator=(const VKT_FileDotMidDotTxt&) = delete;

    // Reads the whole archive; true only when every section read and the track sections read
    // are as many as the header's track count. The bytes are appended to *pBytesForFile.
    bool VKT_ProcessFile(plat::Archive* Aar, VKTVArray_VKT_CharForData* pBytesForFile);
    // Lines up to and including one equal to "--------" (true), or to the end (false).
    bool VKT_FileMidTxt_SkipSection(plat::Archive* Aar);
    // The three header lines, then the rest of the section.
    bool VKT_FileMidTxt_ReadSection_FileHeader(plat::Archive* Aar, short* format, short* Ntracks,
                                               short* division);
    // The event lines up to "--------", as one "MTrk" chunk appended to *pBytesForOneTrack.
    bool VKT_FileMidTxt_ReadSection_Track(plat::Archive* Aar, VKTVArray_VKT_CharForData* pBytesForOneTrack);
    // One event line through the line grammar; its bytes are appended only when it is good.
    bool VKT_ProcessOneLine(const plat::String& OneLine, VKTVArray_VKT_CharForData* pTheBytes);

    // Why the last reading failed, in the program's words ("line 12: TokenRB expected", "no header
    // section"); empty after a success.
    const plat::String& VKT_GetFailure() const { return Failure; }

private:
    // The next line, counted; false at the end of the archive.
    bool VKT_ReadLine(plat::Archive* Aar, plat::String* pLine);
    // Records the first failure only (with the current line's number when LineNamed).
    bool VKT_Fail(const plat::String& Reason, bool LineNamed);

    VKTDataBlock vVKTDataBlock; // not used by the reading
    int LineN = 0;
    plat::String Failure;
};
