#pragma once

// Where the platform's callers send texts for the application log. The application object
// installs the real log; until then texts go to standard error in debug builds and nowhere
// otherwise.

#include <string_view>

#include "platform/ScopedInstall.h"

namespace plat {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::u16string_view text) = 0;
};

void writeApplicationLog(std::u16string_view text);

// Installs a sink until the guard ends; the previous one comes back.
class ScopedLogSink : public ScopedInstall<LogSink> {
public:
    explicit ScopedLogSink(LogSink& sink);
};

}
