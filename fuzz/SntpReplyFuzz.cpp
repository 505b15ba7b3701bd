// libFuzzer target: the SNTP reply parser.
#include "SntpReplyTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tvfuzz::ParseSntpBytes(data, size);
    return 0;
}
