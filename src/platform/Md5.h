#pragma once
// MD5 (RFC 1321) over the bytes of a text (UTF-8).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

std::array<uint8_t, 16> Md5Bytes(std::string_view data);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view data);

}  // namespace tv
