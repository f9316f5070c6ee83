// EditionFixture.h - the Japanese or the English edition for a test: a scratch share folder whose strings
// name the edition's language ("Language" = "Japanese"), made the application's share folder for the
// scope. Also the environment guard it is built on.
#pragma once

#include "tests/support/ScratchFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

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
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
};

class EditionFixture {
public:
    enum Edition { kEnglish, kJapanese };

    explicit EditionFixture(Edition edition)
        : folder_("corvantine-edition"), share_("CORVANTINE_SHARE", MakeShare(folder_, edition))
    {
    }

private:
    static const std::string& MakeShare(const ScratchFolder& folder, Edition edition)
    {
        // The only localization, so it is the one read whatever the language settings say.
        const std::filesystem::path strings =
            std::filesystem::path(folder.Path()) / "en.lproj" / "Localizable.strings";
        std::filesystem::create_directories(strings.parent_path());
        std::ofstream(strings, std::ios::binary)
            << "\"Language\" = \"" << (edition == kJapanese ? "Japanese" : "English") << "\";\n";
        return folder.Path();
    }

    ScratchFolder folder_;
    EnvGuard share_;
};

}  // namespace test_support
