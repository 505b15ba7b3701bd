/*
 * Compares MD5 digests with known values, as lowercase hex from Md5Hex and as raw bytes from
 * Md5Bytes. The second test walks the input length across block boundaries, where the padding
 * changes shape.
 */
#include "platform/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, KnownDigests) {
    EXPECT_EQ(tv::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(tv::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The escapes spell the UTF-8 bytes of the same two characters, so this holds as long as the
    // literal is compiled as UTF-8.
    EXPECT_EQ(tv::Md5Hex("消除"), tv::Md5Hex(std::string("\xe6\xb6\x88\xe9\x99\xa4")));
    auto bytes = tv::Md5Bytes("abc");
    EXPECT_EQ(bytes[0], 0x90);
    EXPECT_EQ(bytes[15], 0x72);
}

TEST(Md5Test, ReferenceSuiteAndBlockEdges) {
    struct Case {
        std::string text, hex;
    };
    // Padding adds one byte and an eight-byte length: 55 + 9 = 64 fills one block, 56 spills into
    // a second, and 119 and 120 repeat this at 128.
    const Case cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the 56-byte padding limit and the 64-byte blocks.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const Case& c : cases) EXPECT_EQ(tv::Md5Hex(c.text), c.hex) << c.text.size() << " bytes";
}

}  // namespace
