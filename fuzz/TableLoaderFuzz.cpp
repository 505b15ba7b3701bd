// libFuzzer target: the design-table loader.
#include "TableLoaderTarget.h"
#include "platform/Log.h"

// Hands each fuzz input to LoadTableBytes, which loads it as one design table; the log sink is
// emptied once, on the first call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tv::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    tvfuzz::LoadTableBytes(data, size);
    return 0;
}
