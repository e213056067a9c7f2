// An owned block of bytes with its size, such as a document's file image. One thread at a time; not
// copyable (TakeOverDataBlockFrom hands a block on without copying it).
#pragma once

#include "platform/core/Types.h"

class VKTDataBlock {
public:
    VKTDataBlock();
    virtual ~VKTDataBlock();
    VKTDataBlock(const VKTDataBlock&) = delete;
    VKTDataBlock& operator=(const VKTDataBlock&) = delete;

    // NBytes uninitialised bytes; NDataBytes = NBytes. Any bytes held before are freed. A large
    // block comes with its pages already in memory (plat::AllocateBytes), so that a file's read
    // into it is not slowed by a page fault at every page.
    void AllocateBlock(plat::DWORD NBytes);

    unsigned char* GetData() const { return pData; }
    plat::DWORD GetNBytes() const { return NDataBytes; }

    // Copies NBytes bytes (not overlapping the block) to TargetOffset; the range must lie inside the
    // block (checked without unsigned wrap-around). pSourceData may be null when NBytes is 0.
    void Write(const void* pSourceData, plat::DWORD NBytes, plat::DWORD TargetOffset);
    // Copies NBytes bytes to TargetOffset, overlap allowed; the range must lie inside the block.
    void OverWrite(plat::DWORD TargetOffset, const unsigned char* pSourceData, plat::DWORD NBytes);
    // Moves NBytes bytes within the block from From to To, overlap allowed; both ranges inside.
    void MoveData(plat::DWORD From, plat::DWORD To, plat::DWORD NBytes);
    // Frees this block's bytes and takes the other's; the other is left empty (null, 0).
    void TakeOverDataBlockFrom(VKTDataBlock* pVKTDataBlock);
    // Shrinks the block logically (NewNBytes <= NDataBytes); the bytes are not reallocated.
    void AdjustSize(plat::DWORD NewNBytes);
    // The byte at Index < NDataBytes.
    unsigned char operator[](plat::DWORD Index) const;

private:
    void FreeBytes();

    unsigned char* pData;
    plat::DWORD NDataBytes;
    // The count the bytes were allocated with (AdjustSize leaves it), which freeing them needs.
    plat::DWORD NAllocatedBytes;
};
