#include "platform/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Test, KnownDigests) {
    EXPECT_EQ(tv::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(tv::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(tv::Md5Hex("消除"), tv::Md5Hex(std::string("\xe6\xb6\x88\xe9\x99\xa4")));
    auto bytes = tv::Md5Bytes("abc");
    EXPECT_EQ(bytes[0], 0x90);
    EXPECT_EQ(bytes[15], 0x72);
}

}  // namespace
