// Binary resources found by type and id, loaded and locked as the framework does.
#include "platform/drawing/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;

namespace {

// Exercises a table of byte blocks registered under a type name and a number, and the chain that
// reads one back: find gives a resource, load gives a global handle, lock gives the bytes. The
// table is shared by the whole process, so the fixture empties it after each test and nothing
// registered in one can be found in the next. Type names match whatever their case.
class BinaryResources : public ::testing::Test {
protected:
    void TearDown() override { ClearResources(); }
};

} // namespace

TEST_F(BinaryResources, FoundByTypeInAnyCaseAndId) {
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(RegisterBinaryResource("binary", 172, bytes, sizeof bytes));
    const HINSTANCE module = AfxGetResourceHandle();
    for (const char* type : {"binary", "BINARY", "Binary"}) {
        const HRSRC resource = FindResource(module, 172, type);
        ASSERT_NE(resource, nullptr) << type;
        const HGLOBAL loaded = LoadResource(module, resource);
        ASSERT_NE(loaded, nullptr);
        const void* locked = LockResource(loaded);
        ASSERT_NE(locked, nullptr);
        // The locked address differs from the caller's array, so the array may go away after
        // registration.
        EXPECT_NE(locked, static_cast<const void*>(bytes)) << "the bytes are copied";
        EXPECT_EQ(SizeofResource(module, resource), 5u);
        EXPECT_EQ(std::memcmp(locked, bytes, sizeof bytes), 0);
        // A false answer is the normal one here, as in Win32: there is nothing for the caller to
        // release.
        EXPECT_FALSE(FreeResource(loaded));
    }
}

TEST_F(BinaryResources, MissingTypeIdOrModuleFindsNothing) {
    const unsigned char bytes[] = {7};
    ASSERT_TRUE(RegisterBinaryResource("binary", 172, bytes, sizeof bytes));
    const HINSTANCE module = AfxGetResourceHandle();
    // One wrong part at a time: the id, the type, then a null module and a null type.
    EXPECT_EQ(FindResource(module, 173, "binary"), nullptr);
    EXPECT_EQ(FindResource(module, 172, "font"), nullptr);
    EXPECT_EQ(FindResource(nullptr, 172, "binary"), nullptr);
    EXPECT_EQ(FindResource(module, 172, nullptr), nullptr);
    // Null passes down the chain as null or a size of 0, so a failed find needs no check before
    // the next call.
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
    EXPECT_FALSE(RegisterBinaryResource("", 1, bytes, sizeof bytes));
    EXPECT_FALSE(RegisterBinaryResource("binary", 1, nullptr, 4));
}

TEST_F(BinaryResources, ReplacedByASecondRegistrationAndGoneWhenCleared) {
    const unsigned char first[] = {1, 2};
    const unsigned char second[] = {9, 8, 7};
    ASSERT_TRUE(RegisterBinaryResource("binary", 172, first, sizeof first));
    // Same name in another case and the same id, so this takes the first block's place: the size
    // becomes 3 and the first byte 9.
    ASSERT_TRUE(RegisterBinaryResource("BINARY", 172, second, sizeof second));
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC resource = FindResource(module, 172, "binary");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(SizeofResource(module, resource), 3u);
    EXPECT_EQ(static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)))[0], 9);
    ClearResources();
    EXPECT_EQ(FindResource(module, 172, "binary"), nullptr);
}
