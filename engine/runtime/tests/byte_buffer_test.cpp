// Byte buffers: construction edges, copy versus move of the code page, text access, growth and the
// hand-over of blocks between the three kinds (the sanitizers catch a block released the wrong way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/runtime/COBuffer.h"

namespace corelline::test {
namespace {

std::string bytesOf(const COBuffer& buffer) {
    return buffer.data() == nullptr ? std::string()
                                    : std::string(reinterpret_cast<const char*>(buffer.data()), buffer.length());
}

unsigned char* mallocCopy(const std::string& bytes) {
    auto* block = static_cast<unsigned char*>(std::malloc(bytes.size()));
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

unsigned char* newCopy(const std::string& bytes) {
    auto* block = new unsigned char[bytes.size()];
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

TEST(ByteBufferTest, ConstructionFromNullOrEmptyBytes) {
    COBuffer fromNull(nullptr, 100);
    EXPECT_EQ(fromNull.data(), nullptr);
    EXPECT_EQ(fromNull.length(), 0u);

    const char* some = "x";
    COBuffer zeroLength(some, 0, 1252);
    EXPECT_NE(zeroLength.data(), nullptr);  // a real zero-length block
    EXPECT_EQ(zeroLength.length(), 0u);
    EXPECT_EQ(zeroLength.codePage(), 1252);

    COQuickBinaryBuffer quickEmpty(some, 0);
    EXPECT_EQ(quickEmpty.data(), nullptr);
    EXPECT_EQ(quickEmpty.capacity(), 0u);
    EXPECT_TRUE(quickEmpty.isMallocOwned());
}

TEST(ByteBufferTest, CopyForgetsTheCodePageMoveKeepsIt) {
    COBuffer latin("caf\xE9", 4, 1252);
    COBuffer copy(latin);
    EXPECT_EQ(copy.codePage(), 0);
    EXPECT_EQ(copy.toString(), "caf\xE9");  // raw bytes

    COBuffer moved(std::move(latin));
    EXPECT_EQ(moved.codePage(), 1252);
    EXPECT_EQ(moved.toString(), "caf\xC3\xA9");  // converted to UTF-8
    EXPECT_EQ(latin.data(), nullptr);
    EXPECT_EQ(latin.codePage(), 0);

    COQuickBinaryBuffer quick("ab", 2, 1252);
    ASSERT_TRUE(quick.grow(6));
    COQuickBinaryBuffer quickCopy(quick);
    EXPECT_EQ(quickCopy.codePage(), 1252);
    EXPECT_EQ(quickCopy.capacity(), 8u);
    EXPECT_EQ(bytesOf(quickCopy), "ab");
}

TEST(ByteBufferTest, TextAccessKeepsOrCutsAtZeroBytes) {
    struct Case {
        int codePage;
        std::string bytes;
        std::string all;
        std::string upToNul;
    };
    const Case cases[] = {
        {0, std::string("a\0b", 3), std::string("a\0b", 3), "a"},
        {65001, std::string("\xC3\xA9", 2), "\xC3\xA9", "\xC3\xA9"},
        {1252, std::string("\xE9\0\xE9", 3), std::string("\xC3\xA9", 2), "\xC3\xA9"},  // conversion stops at NUL
        {0, "", "", ""},
    };
    for (const auto& c : cases) {
        COBuffer buffer(c.bytes.data(), c.bytes.size(), c.codePage);
        EXPECT_EQ(buffer.toString(), c.all) << c.codePage;
        EXPECT_EQ(buffer.toStringUpToNul(), c.upToNul) << c.codePage;
    }
}

TEST(ByteBufferTest, AppendGrowsEachKindAndZeroBytesChangeNothing) {
    COBuffer plain("ab", 2);
    unsigned char* before = plain.data();
    EXPECT_TRUE(plain.append("zz", 0));
    EXPECT_EQ(plain.data(), before);
    EXPECT_TRUE(plain.append("cd", 2));
    EXPECT_EQ(bytesOf(plain), "abcd");

    COBinaryBuffer binary;
    binary.attachMalloced(mallocCopy("12"), 2);
    EXPECT_TRUE(binary.append("34", 2));
    EXPECT_TRUE(binary.isMallocOwned());
    EXPECT_EQ(bytesOf(binary), "1234");

    // Capacity 10 with 8 in use, then 5 more: the block grows exactly to 13.
    COQuickBinaryBuffer quick("12345678", 8);
    ASSERT_TRUE(quick.grow(2));
    EXPECT_EQ(quick.capacity(), 10u);
    EXPECT_TRUE(quick.append("abcde", 5));
    EXPECT_EQ(quick.capacity(), 13u);
    EXPECT_EQ(quick.length(), 13u);
    EXPECT_EQ(bytesOf(quick), "12345678abcde");
}

TEST(ByteBufferTest, FailedGrowthReportsFailureAndKeepsTheBytes) {
    COQuickBinaryBuffer quick("keep", 4);
    EXPECT_FALSE(quick.grow(UINT64_MAX));
    EXPECT_FALSE(quick.append("x", UINT64_MAX));
    EXPECT_EQ(bytesOf(quick), "keep");
    EXPECT_EQ(quick.capacity(), 4u);

    COBinaryBuffer binary;
    binary.attachMalloced(mallocCopy("keep"), 4);
    EXPECT_FALSE(binary.append("x", UINT64_MAX));
    EXPECT_EQ(bytesOf(binary), "keep");
}

TEST(ByteBufferTest, AttachTakesOwnershipOfEachKindOfBlock) {
    COBuffer plain("old", 3);
    plain.attach(newCopy("new"), 3, 1252);
    EXPECT_EQ(bytesOf(plain), "new");
    EXPECT_EQ(plain.codePage(), 1252);

    COBinaryBuffer binary;
    binary.attachMalloced(mallocCopy("m"), 1);
    binary.attach(newCopy("n"), 1);  // the malloc block is freed, the new[] block taken
    EXPECT_FALSE(binary.isMallocOwned());
    EXPECT_TRUE(binary.append("o", 1));
    EXPECT_EQ(bytesOf(binary), "no");

    // A quick buffer holds only malloc blocks: an array-new block is taken over, not leaked.
    COQuickBinaryBuffer quick("q", 1);
    quick.attach(newCopy("array"), 5, 932);
    EXPECT_EQ(bytesOf(quick), "array");
    EXPECT_EQ(quick.capacity(), 5u);
    EXPECT_EQ(quick.codePage(), 932);
    EXPECT_TRUE(quick.append("!", 1));
    EXPECT_EQ(bytesOf(quick), "array!");
}

TEST(ByteBufferTest, TakeOverMovesBlocksBetweenKinds) {
    COQuickBinaryBuffer quick("quick", 5, 1251);
    COBuffer plain;
    plain.takeOver(quick);  // a malloc block must not end in a plain buffer's delete[]
    EXPECT_EQ(bytesOf(plain), "quick");
    EXPECT_EQ(plain.codePage(), 1251);
    EXPECT_EQ(quick.data(), nullptr);
    EXPECT_EQ(quick.codePage(), 0);
    EXPECT_TRUE(quick.append("again", 5));  // the emptied buffer is still usable
    EXPECT_EQ(bytesOf(quick), "again");

    COBinaryBuffer binary;
    binary.takeOver(quick);
    EXPECT_TRUE(binary.isMallocOwned());
    EXPECT_TRUE(binary.append("+", 1));
    EXPECT_EQ(bytesOf(binary), "again+");

    COQuickBinaryBuffer quick2;
    quick2.takeOver(plain);
    EXPECT_EQ(bytesOf(quick2), "quick");
    EXPECT_EQ(quick2.capacity(), 5u);
    EXPECT_EQ(plain.data(), nullptr);

    quick2.takeOver(quick2);  // taking over itself changes nothing
    EXPECT_EQ(bytesOf(quick2), "quick");
}

TEST(ByteBufferTest, MoveAssignmentReleasesTheOldBlock) {
    COBinaryBuffer a;
    a.attachMalloced(mallocCopy("a"), 1);
    COBinaryBuffer b("b", 1, 1250);
    a = std::move(b);
    EXPECT_FALSE(a.isMallocOwned());
    EXPECT_EQ(bytesOf(a), "b");
    EXPECT_EQ(a.codePage(), 1250);
    EXPECT_EQ(b.data(), nullptr);

    COQuickBinaryBuffer q1("one", 3);
    COQuickBinaryBuffer q2("two", 3, 1252);
    q1 = std::move(q2);
    EXPECT_EQ(bytesOf(q1), "two");
    EXPECT_EQ(q2.capacity(), 0u);
    EXPECT_TRUE(q2.isMallocOwned());
}

}  // namespace
}  // namespace corelline::test
