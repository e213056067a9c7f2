/*
 * Owns one block of bytes and checks each range against NDataBytes before copying. The logical and
 * allocated sizes start equal; AdjustSize lowers only the first, and the second is kept for
 * freeing. Bytes cut off that way can no longer be reached through the checked methods.
 */
#include "foundation/VKTDataBlock.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Memory.h"

#include <cstring>

namespace {

// Whether [offset, offset + n) lies inside a block of `size` bytes, without unsigned wrap-around.
bool RangeInside(plat::DWORD offset, plat::DWORD n, plat::DWORD size) {
    // The subtraction can't wrap because offset <= size is tested first. With size 10 and offset
    // 8, n may be at most 2; a sum with n = 0xFFFFFFFF would wrap to 7 and seem to fit.
    return offset <= size && n <= size - offset;
}

} // namespace

VKTDataBlock::VKTDataBlock() : pData(nullptr), NDataBytes(0), NAllocatedBytes(0) {
    VKT_ROUTINE_INFO();
}

VKTDataBlock::~VKTDataBlock() {
    VKT_ROUTINE_INFO();
    FreeBytes();
}

void VKTDataBlock::FreeBytes() {
    VKT_ROUTINE_INFO();
    plat::FreeBytes(pData, NAllocatedBytes);
    // The reset leaves a valid empty block, so the destructor does not free the same bytes again.
    pData = nullptr;
    NDataBytes = 0;
    NAllocatedBytes = 0;
}

void VKTDataBlock::AllocateBlock(plat::DWORD NBytes) {
    VKT_ROUTINE_INFO();
    // The new bytes are obtained before the old ones go, so an exception here leaves the block as
    // it was. Both blocks exist for a moment.
    unsigned char* fresh = plat::AllocateBytes(NBytes);
    FreeBytes();
    pData = fresh;
    NDataBytes = NBytes;
    NAllocatedBytes = NBytes;
}

void VKTDataBlock::Write(const void* pSourceData, plat::DWORD NBytes, plat::DWORD TargetOffset) {
    VKT_ROUTINE_INFO();
    vktcheck(RangeInside(TargetOffset, NBytes, NDataBytes));
    // An empty block has a null pData, and memcpy must not be given null even for a count of 0.
    if (NBytes != 0) {
        std::memcpy(pData + TargetOffset, pSourceData, NBytes);
    }
}

void VKTDataBlock::OverWrite(plat::DWORD TargetOffset, const unsigned char* pSourceData, plat::DWORD NBytes) {
    VKT_ROUTINE_INFO();
    vktcheck(RangeInside(TargetOffset, NBytes, NDataBytes));
    if (NBytes != 0) {
        std::memmove(pData + TargetOffset, pSourceData, NBytes);
    }
}

void VKTDataBlock::MoveData(plat::DWORD From, plat::DWORD To, plat::DWORD NBytes) {
    VKT_ROUTINE_INFO();
    vktcheck(RangeInside(From, NBytes, NDataBytes) && RangeInside(To, NBytes, NDataBytes));
    if (NBytes != 0) {
        std::memmove(pData + To, pData + From, NBytes);
    }
}

void VKTDataBlock::TakeOverDataBlockFrom(VKTDataBlock* pVKTDataBlock) {
    VKT_ROUTINE_INFO();
    // Taking over from itself would free the bytes and then clear the pointer to them.
    vktcheck(this != pVKTDataBlock);
    FreeBytes();
    pData = pVKTDataBlock->pData;
    NDataBytes = pVKTDataBlock->NDataBytes;
    NAllocatedBytes = pVKTDataBlock->NAllocatedBytes;
    // The other block must let go of the pointer, or both destructors would free the same bytes.
    pVKTDataBlock->pData = nullptr;
    pVKTDataBlock->NDataBytes = 0;
    pVKTDataBlock->NAllocatedBytes = 0;
}

void VKTDataBlock::AdjustSize(plat::DWORD NewNBytes) {
    VKT_ROUTINE_INFO();
    vktcheck(NewNBytes <= NDataBytes);
    NDataBytes = NewNBytes;
}

unsigned char VKTDataBlock::operator[](plat::DWORD Index) const {
    VKT_ROUTINE_INFO();
    vktcheck(Index < NDataBytes);
    return pData[Index];
}
