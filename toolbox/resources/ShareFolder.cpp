// ShareFolder.cpp - the share folder from /proc/self/exe, or from CORVANTINE_SHARE.
#include "toolbox/resources/ShareFolder.h"

#include "toolbox/resources/Resources.h"

#include <cstdlib>
#include <filesystem>

std::string ShareFolderPath()
{
    if (const char* env = std::getenv("CORVANTINE_SHARE"); env && *env)
        return env;
    // The program's own place does not change while it runs: read once.
    static const std::string beside = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return std::string("share/corvantine");   // relative to the working folder: the best guess left
        return (exe.parent_path() / ".." / "share" / "corvantine").lexically_normal().string();
    }();
    return beside;
}

int16_t OpenApplicationResFile()
{
    return OpenResFile(ShareFolderPath() + "/Corvantine.rsrc", fsRdPerm);
}

std::string UserDataFolderPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/corvantine";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/corvantine";
    return {};
}
