/*
 * Computes MD5 through OpenSSL's one-shot digest and renders it as hex text.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace tv {

std::array<uint8_t, 16> Md5Bytes(std::string_view data) {
    std::array<uint8_t, 16> out{};
    unsigned int len = 0;
    // A failed call or a length other than 16 throws instead of returning the zeroed array.
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_md5(), nullptr) != 1 ||
        len != out.size())
        throw std::runtime_error("MD5 digest failed");
    return out;
}

std::string Md5Hex(std::string_view data) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(32);
    for (uint8_t b : Md5Bytes(data)) {
        // High nibble first: 0x3f gives "3f".
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

}  // namespace tv
