// The single-instance check, the second start's question and hand-over, and the first instance's
// receipt of a handed-over command line.
#include "app/VKTCCommandLineInfo.h"
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "platform/messages/RegisteredMessages.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// MIDI > "Full score, all tracks" of the document menu.
constexpr plat::UINT ID_MIDI_SCORE_ALL_TRACKS_FULL_SCORE = 32843;
// Each record: bFlag, bLast and Len as 32-bit words, the text and its NUL.
constexpr int kRecordOverhead = 4 + 4 + 4 + 1;
// How long the other instance has to answer.
constexpr plat::DWORD kProbeTimeoutMs = 200;
// Five times the probe's limit; the receiver's handler opens the files in the block before it
// returns.
constexpr plat::DWORD kSendTimeoutMs = 1000;

// Writes the low byte first whatever the machine's own order, so 258 becomes 02 01 00 00. The
// unsigned copy makes the shifts well defined for negative values too.
void PutInt32(unsigned char* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

// A little-endian 32-bit value read byte by byte: the block comes from another process.
std::int32_t GetInt32(const unsigned char* at) {
    // Collected unsigned so that the top byte can be shifted into place without overflow. Four FF
    // bytes give -1, which the receiver rejects as a length.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// A file argument travels as an absolute path: the other instance runs in another folder.
plat::String TextToSend(const char* text, plat::BOOL bFlag) {
    return bFlag ? plat::String(text) : plat::AbsoluteFilePath(plat::String(text));
}

} // namespace

// Serves twice: as the stem of the lock's name and as the opening bytes of a handed-over block, by
// which the receiver recognises it.
const char VKTVeltrinoApp::VKTExclusionIdentifier[] = "Veltrino-30F19AE2_2FFE_49F0_A8D5_53EEBFA02FD6";
const char VKTVeltrinoApp::VKTProbeMessageName[] = "VELTRINO_PROBE";

// The size counts the final NUL, which is copied into the block and compared as well.
static_assert(sizeof VKTVeltrinoApp::VKTExclusionIdentifier == VKTVeltrinoApp::VKTExclusionIdentifierBytes);
static_assert(sizeof VKTVeltrinoApp::VKTProbeMessageName == 15);

plat::UINT VKTVeltrinoApp::VKTGetProbeMessage() {
    VKT_ROUTINE_INFO_STATIC();
    static const plat::UINT probe = plat::RegisterWindowMessage(VKTProbeMessageName);
    return probe;
}

// Makes the lock's name differ per display, so instances on separate displays do not find each
// other. WAYLAND_DISPLAY goes before DISPLAY, and an empty variable counts as unset. The value may
// be a path, so slashes become underscores: /run/wayland-1 adds -_run_wayland-1.
plat::String VKTVeltrinoApp::VKTcreateExclusionName(const char* Identifier) {
    VKT_ROUTINE_INFO_STATIC();
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display == nullptr || *display == '\0') {
        display = std::getenv("DISPLAY");
    }
    plat::String name(Identifier);
    if (display == nullptr || *display == '\0') {
        return name + "-Win9x";
    }
    plat::String desktop(display);
    for (char& c : desktop) {
        if (c == '/') {
            c = '_';
        }
    }
    return name + "-" + desktop;
}

// True means this start should end. Only a lock held by another instance that also answers the
// probe leads to the question; otherwise this instance carries on.
bool VKTVeltrinoApp::VKTCloseThisInstanceBecauseOfAnotherInstance() {
    VKT_ROUTINE_INFO();
    const plat::String name = VKTcreateExclusionName(VKTExclusionIdentifier);
    if (plat::CreateInstanceLock(name) != plat::InstanceLock::HeldByAnother) {
        return false;
    }
    bool found = false;
    VKTsearcher(name, &found);
    if (!found) {
        return false; // hung or still starting: this instance runs as well
    }
    VKTOtherInstanceExclusionName = name;
    return VKTUserSaysCloseThisInstance();
}

// The other side must answer with the probe message's own number; another answer or a timeout
// counts as not found. Callers read *pFound, as the return value is its opposite.
bool VKTVeltrinoApp::VKTsearcher(const plat::String& ExclusionName, bool* pFound) {
    VKT_ROUTINE_INFO_STATIC();
    plat::LRESULT answer = 0;
    const plat::UINT probe = VKTGetProbeMessage();
    *pFound = plat::ProbeInstance(ExclusionName, probe, kProbeTimeoutMs, &answer) &&
              answer == static_cast<plat::LRESULT>(probe);
    return !*pFound; // an enumeration would go on while nothing was found
}

// Goes over the command line twice, first to count files and bytes, then to fill a block of
// exactly that size. Both passes take their text from TextToSend, and the check between them and
// the sending fails if they disagree.
bool VKTVeltrinoApp::VKTUserSaysCloseThisInstance() {
    VKT_ROUTINE_INFO();
    VKTNFilesCounted = 0;
    VKTNBytesNeededForCommandLine = VKTExclusionIdentifierBytes;
    VKTCCommandLineInfo counting;
    counting.VKTNoteVKTVeltrinoApp(this, &VKTVeltrinoApp::VKTParseParamCallback_CountFiles);
    plat::ParseCommandLineArguments(counting, VKTCommandLine);

    plat::String question = "An instance of Veltrino is already running\n";
    if (VKTNFilesCounted > 0) {
        question.AppendFormat("Do you want to pass the %i file(s) to it?", VKTNFilesCounted);
    } else {
        question += "Do you want to run it?";
    }
    if (plat::MessageBox(plat::NullHWND, question.c_str(), "Veltrino",
                         plat::MB_YESNO | plat::MB_ICONINFORMATION) != plat::IDYES) {
        // No means this instance goes on running beside the other.
        return false;
    }

    VKTCommandLineBlock.assign(static_cast<std::size_t>(VKTNBytesNeededForCommandLine), 0);
    std::memcpy(VKTCommandLineBlock.data(), VKTExclusionIdentifier, VKTExclusionIdentifierBytes);
    VKTNBytesAddedToCommandLineSoFar = VKTExclusionIdentifierBytes;
    VKTCCommandLineInfo sending;
    sending.VKTNoteVKTVeltrinoApp(this,
                                  &VKTVeltrinoApp::VKTParseParamCallback_SendFileToOtherInstanceOfVeltrino);
    plat::ParseCommandLineArguments(sending, VKTCommandLine);
    vktcheck(VKTNBytesAddedToCommandLineSoFar == VKTNBytesNeededForCommandLine);

    if (VKTSendCommandLineToAnotherInstance()) {
        return true;
    }
    // The sense turns round here: Yes opens the files in this instance, so it yields false.
    return plat::MessageBox(
               plat::NullHWND,
               "Failed to activate the other instance of Veltrino.\nDo you want to open the file(s) anyway?",
               "Veltrino", plat::MB_YESNO | plat::MB_ICONINFORMATION) != plat::IDYES;
}

// Flags take room in the block but are not counted as files, so a command line of flags alone gets
// the question without a number. The path /a/b.mid has 8 characters and adds 8 + 13 = 21 bytes.
void VKTVeltrinoApp::VKTParseParamCallback_CountFiles(const char* text, plat::BOOL bFlag, plat::BOOL) {
    VKT_ROUTINE_INFO();
    if (!bFlag) {
        ++VKTNFilesCounted;
    }
    VKTNBytesNeededForCommandLine += static_cast<int>(TextToSend(text, bFlag).size()) + kRecordOverhead;
}

void VKTVeltrinoApp::VKTParseParamCallback_SendFileToOtherInstanceOfVeltrino(const char* text,
                                                                             plat::BOOL bFlag,
                                                                             plat::BOOL bLast) {
    VKT_ROUTINE_INFO();
    const plat::String sent = TextToSend(text, bFlag);
    const int Len = static_cast<int>(sent.size());
    // Checked before the first write, so a record that would overrun the block is not begun. With
    // Len 8 the text starts at offset 12, the NUL is at 20 and the next record at 21.
    vktcheck(VKTNBytesAddedToCommandLineSoFar + 4 + 4 + 4 + (Len + 1) <= VKTNBytesNeededForCommandLine);
    unsigned char* at = VKTCommandLineBlock.data() + VKTNBytesAddedToCommandLineSoFar;
    PutInt32(at, bFlag ? 1 : 0);
    PutInt32(at + 4, bLast ? 1 : 0);
    PutInt32(at + 8, Len);
    std::memcpy(at + 12, sent.data(), sent.size());
    at[12 + Len] = '\0';
    VKTNBytesAddedToCommandLineSoFar += kRecordOverhead + Len;
}

bool VKTVeltrinoApp::VKTSendCommandLineToAnotherInstance() {
    VKT_ROUTINE_INFO();
    plat::COPYDATASTRUCT data;
    data.dwData = 0;
    data.cbData = static_cast<plat::DWORD>(VKTNBytesAddedToCommandLineSoFar);
    data.lpData = VKTCommandLineBlock.data();
    return plat::SendCopyDataToInstance(VKTOtherInstanceExclusionName, data, kSendTimeoutMs);
}

void VKTVeltrinoApp::VKTParseParamCallback_OpenFile(const char* text, plat::BOOL bFlag, plat::BOOL) {
    VKT_ROUTINE_INFO();
    if (bFlag) {
        // Other flags are ignored. Both messages are posted, so they wait for the message loop,
        // score command first. The parentheses round vktcheck keep the macro from expanding, so
        // the text given here is used.
        if (plat::String(text).CompareNoCase("FullScore") == 0) {
            (vktcheck)(plat::PostMessage(VKTMainFrameHWND, plat::WM_COMMAND,
                                         ID_MIDI_SCORE_ALL_TRACKS_FULL_SCORE, 0) != 0,
                       "VKTpCMainFrame->PostMessage(WM_COMMAND, ID_MIDI_SCORE_ALL_TRACKS_FULL_SCORE, 0) != 0",
                       __FILE__, __LINE__);
            (vktcheck)(plat::PostMessage(VKTMainFrameHWND, VKTMAXIMIZE, 0, 0) != 0,
                       "VKTpCMainFrame->PostMessage(VKTMAXIMIZE, 0, 0) != 0", __FILE__, __LINE__);
        }
        return;
    }
    OpenDocumentFile(plat::String(text));
}

plat::BOOL VKTVeltrinoApp::VKTReceivedCOPYDATASTRUCT(const plat::COPYDATASTRUCT* pCopyDataStruct) {
    VKT_ROUTINE_INFO();
    // The size is tested before the comparison, which would otherwise read past a short block.
    if (pCopyDataStruct == nullptr ||
        pCopyDataStruct->cbData < static_cast<plat::DWORD>(VKTExclusionIdentifierBytes) ||
        pCopyDataStruct->lpData == nullptr ||
        std::memcmp(pCopyDataStruct->lpData, VKTExclusionIdentifier, VKTExclusionIdentifierBytes) != 0) {
        return 0; // not from another instance of this program
    }
    const auto* bytes = static_cast<const unsigned char*>(pCopyDataStruct->lpData);
    // 64-bit arithmetic keeps Len + 1 from overflowing even when Len is 2147483647.
    const std::int64_t size = pCopyDataStruct->cbData;
    std::int64_t position = VKTExclusionIdentifierBytes;
    while (position < size) {
        if (size - position < 12) {
            break;
        }
        const plat::BOOL bFlag = GetInt32(bytes + position);
        const plat::BOOL bLast = GetInt32(bytes + position + 4);
        const std::int64_t Len = GetInt32(bytes + position + 8);
        position += 12;
        // The text and its NUL must fit in what remains: with 9 bytes left, Len can be 8 at most.
        // A bad record ends the loop, but files already opened stay open.
        if (Len < 0 || Len + 1 > size - position) {
            break;
        }
        const plat::String text(reinterpret_cast<const char*>(bytes + position),
                                static_cast<std::size_t>(Len));
        position += Len + 1;
        plat::FrameWnd* frame = GetMainWnd();
        if (frame != nullptr && frame->IsIconic()) {
            frame->ShowWindow(plat::SW_RESTORE);
        }
        VKTParseParamCallback_OpenFile(text.c_str(), bFlag, bLast);
    }
    if (plat::FrameWnd* frame = GetMainWnd()) {
        frame->BringWindowToTop();
    }
    return 0;
}

// The handle and frame are stored before listening starts, since a received FullScore flag posts
// to that handle. The name must be built as in the start-up check, or later starts will not find
// this instance.
void VKTVeltrinoApp::VKTNoteMainFrameHWND(plat::HWND hWnd, VKTCMainFrame* pCMainFrame) {
    VKT_ROUTINE_INFO();
    VKTMainFrameHWND = hWnd;
    VKTpCMainFrame = pCMainFrame;
    // Only the lock's holder listens; an instance kept after No does not.
    VKTInstanceListener.Listen(VKTcreateExclusionName(VKTExclusionIdentifier), hWnd);
}
