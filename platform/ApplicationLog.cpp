/*
 * Routes log texts through one shared sink pointer that ScopedLogSink sets.
 */
#include "platform/ApplicationLog.h"

#include "platform/Unicode.h"

#include <cstdio>

namespace plat {

namespace {

LogSink* s_sink { nullptr };

}

void writeApplicationLog(std::u16string_view text)
{
    // An installed sink takes the text alone; standard error gets no copy.
    if (s_sink) {
        s_sink->write(text);
        return;
    }
#ifndef NDEBUG
    std::string bytes = toUtf8Lossy(text);
    std::fprintf(stderr, "vokgas: %s\n", bytes.c_str());
#endif
}

ScopedLogSink::ScopedLogSink(LogSink& sink)
    : ScopedInstall(s_sink, sink)
{
}

}
