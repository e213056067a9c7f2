// Blocks of bytes from plat::AllocateBytes: every byte of a block of any size is the caller's, a
// large block is in memory before its first write, and nothing past a block's end is.
#include "platform/core/Memory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct SizeCase {
    const char* name;
    std::size_t n;
};

class MemoryBlock : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MemoryBlock, EveryByteIsTheCallers) {
    const std::size_t n = GetParam().n;
    plat::BYTE* p = plat::AllocateBytes(n);
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = static_cast<plat::BYTE>(i * 7 + 3);
    }
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
        wrong += p[i] != static_cast<plat::BYTE>(i * 7 + 3) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u);
    // Two blocks at once do not overlap.
    plat::BYTE* q = plat::AllocateBytes(n);
    ASSERT_NE(q, nullptr);
    if (n != 0) {
        EXPECT_TRUE(q + n <= p || p + n <= q);
    }
    plat::FreeBytes(q, n);
    plat::FreeBytes(p, n);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryBlock,
                         ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByte", 1},
                                           SizeCase{"BelowLarge", plat::kLargeBytes - 1},
                                           SizeCase{"Large", plat::kLargeBytes},
                                           SizeCase{"LargeAndAPageAndABit", plat::kLargeBytes + 4096 + 3},
                                           SizeCase{"FileSized", 50u * 1000 * 1000 + 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Memory, FreeingNullDoesNothing) {
    plat::FreeBytes(nullptr, 0);
    plat::FreeBytes(nullptr, plat::kLargeBytes);
}

// A file's read into a large block must not stop at a page fault on every page: the pages are there
// before the first write.
TEST(Memory, ALargeBlockIsInMemoryBeforeItsFirstWrite) {
    const std::size_t n = 8 * plat::kLargeBytes + 5;
    plat::BYTE* p = plat::AllocateBytes(n);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (n + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    // The block starts on a page boundary (it is a mapping of its own), as mincore requires.
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % page, 0u);
    ASSERT_EQ(mincore(p, n, resident.data()), 0);
    std::size_t absent = 0;
    for (unsigned char r : resident) {
        absent += (r & 1) == 0 ? 1 : 0;
    }
    EXPECT_EQ(absent, 0u) << "of " << pages << " pages";
    plat::FreeBytes(p, n);
}

TEST(MemoryDeathTest, AReadPastALargeBlockIsReportedUnderAddressSanitizer) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only AddressSanitizer reports the read; the bytes up to the page's end are mapped";
#else
    const std::size_t n = plat::kLargeBytes + 10;
    plat::BYTE* p = plat::AllocateBytes(n);
    p[n - 1] = 1; // the last byte is the block's
    EXPECT_DEATH(
        {
            volatile plat::BYTE b = p[n];
            (void)b;
        },
        "use-after-poison");
    plat::FreeBytes(p, n);
#endif
}

} // namespace
