// BundleTestSupport.h - a made-up share folder for bundle and nib tests: files written with their folders,
// and environment variables (CORVANTINE_SHARE, LANGUAGE) set for a scope.
#pragma once

#include "tests/support/EditionFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bundle_test {

// Sets an environment variable for the scope, restoring the old value.
using EnvGuard = test_support::EnvGuard;

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace bundle_test
