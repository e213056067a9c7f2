// A read cursor {Size, AData, Offset} over bytes it does not own (it must not outlive them).
//
// Reads and skips are checked: a count that would leave the cursor before offset 0 or past Size,
// and any read or skip while the cursor already stands outside 0..Size, is refused with the
// warning "Can't read %i bytes at 0x%08X" (count, offset) and VKTException code 0; nothing is
// copied and Offset is unchanged. So a length read from a file can never move the cursor outside
// the bytes. VKT_SetOffset itself is unchecked (offsets computed from a file may be anything; the
// next read refuses them). A quiet cursor refuses in the same way without the warning, for readers
// that turn a refusal into their own text (a listing painted from a damaged file). One thread at a
// time.
#pragma once

#include "foundation/VKTRoutineInfo.h"

#include <cstdint>
#include <cstring>

class VKTData {
public:
    VKTData() : Size(0), AData(nullptr), Offset(0) {}
    virtual ~VKTData() {}

    // Binds the cursor to _Size >= 0 bytes at _AData; Offset = 0. May be bound again.
    void VKT_InitIn_VKTData(const unsigned char* _AData, int _Size);

    // Copies n bytes to destination and moves past them; true, or refused (warning and VKTException 0).
    bool VKT_ReadBytes(void* destination, int n) {
        VKT_ROUTINE_INFO();
        if (Offset < 0 || n < 0 || n > Size - Offset) {
            VKT_Refuse(n);
        }
        if (n != 0) {
            std::memcpy(destination, AData + Offset, static_cast<std::size_t>(n));
        }
        Offset += n;
        return true;
    }

    // Moves the cursor by n (negative steps back); refused as a read is when it would leave 0..Size.
    void VKT_Skip(int n) {
        VKT_ROUTINE_INFO();
        const std::int64_t target = static_cast<std::int64_t>(Offset) + n;
        if (Offset < 0 || Offset > Size || target < 0 || target > Size) {
            VKT_Refuse(n);
        }
        Offset = static_cast<std::int32_t>(target);
    }

    void VKT_SetOffset(int NewOffset) { Offset = NewOffset; }
    int VKT_GetOffset() const { return Offset; }
    int VKT_GetSize() const { return Size; }
    const unsigned char* VKT_GetData() const { return AData; }

    // Quiet: a refusal throws VKTException 0 without showing the warning. Off when made.
    void VKT_SetQuiet(bool On) { Quiet = On; }
    bool VKT_IsQuiet() const { return Quiet; }

    // The byte at 0 <= Index < Size (a failed check otherwise); the cursor does not move.
    unsigned char operator[](int Index) const;

private:
    // Shows the warning (unless quiet) and throws VKTException(0).
    [[noreturn]] void VKT_Refuse(int n) const;

    std::int32_t Size;
    const unsigned char* AData;
    std::int32_t Offset;
    bool Quiet = false;
};
