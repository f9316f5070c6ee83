// Log.cpp - entries of the diagnostic log, with the time and process prefix.
#include "cellpump/Log.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <sys/time.h>
#include <unistd.h>

namespace cellpump {

void Log(std::string_view text)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char prefix[96];
    size_t n = std::strftime(prefix, sizeof prefix, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(prefix + n, sizeof prefix - n, ".%03d cellpump[%d] ", int(now.tv_usec / 1000), int(getpid()));
    std::string entry = prefix;
    entry.append(text);
    entry.push_back('\n');
    std::fwrite(entry.data(), 1, entry.size(), stderr);
    std::fflush(stderr);
}

}  // namespace cellpump
