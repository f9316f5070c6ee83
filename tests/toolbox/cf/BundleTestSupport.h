// BundleTestSupport.h - a made-up share folder for bundle and nib tests: files written with their folders,
// and environment variables (CORVANTINE_SHARE, LANGUAGE) set for a scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bundle_test {

// Sets an environment variable for the scope, restoring the old value.
struct EnvGuard {
    std::string name;
    std::string old;
    bool had;
    EnvGuard(const char* n, const std::string& value) : name(n)
    {
        const char* v = std::getenv(n);
        had = v != nullptr;
        old = had ? v : "";
        setenv(n, value.c_str(), 1);
    }
    ~EnvGuard()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace bundle_test
