// The words of a scrolling view's display list, kept in blocks of 65,536 words that never move: a
// long piece's list runs to megabytes, and one growing block was copied whole, in one idle call,
// every time it ran out of room. The interface is the growable array's, a word at a time: each
// address given is that of one word, valid until the list is emptied. New words are zero. One
// thread at a time; not copyable.
#pragma once

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class VKTDisplayListWords {
public:
    VKTDisplayListWords() = default;
    ~VKTDisplayListWords() { VKT_ROUTINE_INFO(); }
    VKTDisplayListWords(const VKTDisplayListWords&) = delete;
    VKTDisplayListWords& operator=(const VKTDisplayListWords&) = delete;

    // Frees the storage; the list is then as new.
    void RemoveAll() {
        VKT_ROUTINE_INFO();
        Blocks.clear();
        NUsed = 0;
    }

    // One more word, zero; its address.
    std::int32_t* AppendNew() {
        VKT_ROUTINE_INFO();
        vktcheck(NUsed < INT_MAX);
        if ((NUsed & kBlockMask) == 0 && static_cast<std::size_t>(NUsed >> kBlockShift) == Blocks.size()) {
            Blocks.push_back(std::make_unique<std::int32_t[]>(kBlockWords));
        }
        std::int32_t* w = Word(NUsed++);
        *w = 0;
        return w;
    }

    // Word WordN, 0 <= WordN < the count.
    std::int32_t* GetAt(int WordN) {
        VKT_ROUTINE_INFO();
        vktcheck(WordN >= 0 && WordN < NUsed);
        return Word(WordN);
    }
    const std::int32_t* GetAt(int WordN) const {
        VKT_ROUTINE_INFO();
        vktcheck(WordN >= 0 && WordN < NUsed);
        return Blocks[static_cast<std::size_t>(WordN >> kBlockShift)].get() + (WordN & kBlockMask);
    }

    int GetNUsed() const { return NUsed; }

    // Removes words First..Last inclusive, 0 <= First <= Last < the count; the later ones move down.
    void RemoveRange(int First, int Last) {
        VKT_ROUTINE_INFO();
        vktcheck(First >= 0 && First <= Last && Last < NUsed);
        for (int from = Last + 1, to = First; from < NUsed; ++from, ++to) {
            *Word(to) = *Word(from);
        }
        NUsed -= Last - First + 1;
    }

private:
    static constexpr int kBlockShift = 16;
    static constexpr int kBlockWords = 1 << kBlockShift;
    static constexpr int kBlockMask = kBlockWords - 1;

    std::int32_t* Word(int WordN) {
        VKT_ROUTINE_INFO();
        return Blocks[static_cast<std::size_t>(WordN >> kBlockShift)].get() + (WordN & kBlockMask);
    }

    std::vector<std::unique_ptr<std::int32_t[]>> Blocks;
    int NUsed = 0;
};
