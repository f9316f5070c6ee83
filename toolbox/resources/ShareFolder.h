// ShareFolder.h - where the application's installed resources lie, and opening its resource file.
//
// The share folder is <folder of the running executable>/../share/corvantine, both in the build tree
// (bin/ beside share/) and installed; the CORVANTINE_SHARE environment variable, when set and not empty,
// names it instead (tests set it).
#pragma once

#include <cstdint>
#include <string>

std::string ShareFolderPath();
// The user's own folder of the program: $XDG_DATA_HOME/corvantine (an absolute XDG_DATA_HOME, else
// ~/.local/share/corvantine), read afresh at each call; "" when there is no home folder.
std::string UserDataFolderPath();
// Opens <share folder>/Corvantine.rsrc read-only as a resource file (it becomes current); its reference
// number, or -1 with ResError set.
int16_t OpenApplicationResFile();
