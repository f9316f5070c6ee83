// Log.h - the diagnostic log of cellpump: one entry per call on standard error.
//
// Each entry is "YYYY-MM-DD HH:MM:SS.mmm cellpump[pid] " followed by the text (which may hold line
// feeds) and one line feed.
#pragma once

#include <string_view>

namespace cellpump {

void Log(std::string_view text);

}  // namespace cellpump
