// libFuzzer target: the save loader.
#include "SaveLoaderTarget.h"

// Hands each fuzz input to LoadSaveBytes as a stored record, after emptying the log sink once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tv::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    tvfuzz::LoadSaveBytes(data, size);
    return 0;
}
