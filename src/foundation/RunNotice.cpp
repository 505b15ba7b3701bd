/*
 * Hands each notice to the sink set for the calling thread, and writes its text to the log when
 * that thread has none.
 */
#include "foundation/RunNotice.h"

#include "platform/Log.h"

namespace {
thread_local INoticeSink* g_notice = nullptr;
}

void RunNotice::Show(const std::string& str, float time) {
    if (g_notice)
        g_notice->Show(str, time);
    else
        tv::Log::Info(str);
}
void RunNotice::sink(INoticeSink* s) {
    g_notice = s;
}
INoticeSink* RunNotice::sink() {
    return g_notice;
}
bool RunNotice::Wanted() {
    return !g_notice || !g_notice->dropsAll();
}
