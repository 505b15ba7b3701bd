#pragma once
// One input of the SNTP reply parser: the first 8 bytes are the nonce, the rest the reply.
// An accepted reply must satisfy every check. Shared by the libFuzzer target and the corpus test.
#include <cstdint>
#include <cstdlib>

#include "platform/Sntp.h"

namespace tvfuzz {

inline bool ParseSntpBytes(const uint8_t* data, size_t size) {
    uint64_t nonce = 0;
    size_t skip = size < 8 ? size : 8;
    for (size_t i = 0; i < skip; ++i) nonce = (nonce << 8) | data[i];
    const uint8_t* reply = data + skip;
    const size_t n = size - skip;
    const tv::SntpReply r = tv::ParseSntpReply(reply, n, nonce);
    if (!r.ok()) return false;
    uint64_t orig = 0;
    for (int i = 24; i < 32; ++i) orig = (orig << 8) | reply[i];
    const bool sound = n >= 48 && r.mode == 4 && (r.version == 3 || r.version == 4) &&
                       r.stratum >= 1 && r.stratum <= 15 && r.leap != 3 && orig == nonce &&
                       (r.seconds != 0 || r.fraction != 0);
    if (!sound) std::abort();
    const uint64_t ms = tv::NtpMillisSince1900(r.seconds, r.fraction);
    if (ms < 0x8000'0000ull * 1000 || ms >= 0x1'8000'0000ull * 1000) std::abort();
    return true;
}

}  // namespace tvfuzz
