// ScratchFiles.h - unique temporary files and folders for tests, removed when their owner goes.
//
// CTest runs every test as its own process, in parallel and in random order, and several checkouts may run
// their suites on one machine at once: a name a test writes under the temporary folder must be one no other
// process can pick. mkstemps/mkdtemp choose the name and create it in one step, so two owners never share one.
// A test that needs fixed names (a resource file "a.rsrc", a share folder's layout) makes them inside a
// ScratchFolder. Construction failures throw, which GoogleTest reports as the test's failure.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace test_support {

// The pattern mkstemps/mkdtemp fill in: <temporary folder>/<stem>-XXXXXX<suffix>.
inline std::string ScratchPattern(std::string_view stem, std::string_view suffix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string();
    pattern += "-XXXXXX";
    pattern += suffix;
    return pattern;
}

[[noreturn]] inline void ScratchFailed(const char* call, const std::string& pattern)
{
    throw std::runtime_error(std::string(call) + " failed for " + pattern + ": " + std::strerror(errno));
}

// A fresh, empty folder; removed with everything in it at destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view stem = "corvantine-test") : path_(ScratchPattern(stem, ""))
    {
        if (::mkdtemp(path_.data()) == nullptr)
            ScratchFailed("mkdtemp", path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // A name inside the folder; nothing is created.
    std::string Path(std::string_view name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

// A fresh, empty file whose name ends in suffix (".pdf"); removed at destruction.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view stem = "corvantine-test", std::string_view suffix = "")
        : path_(ScratchPattern(stem, suffix))
    {
        const int fd = ::mkstemps(path_.data(), static_cast<int>(suffix.size()));
        if (fd < 0)
            ScratchFailed("mkstemps", path_);
        ::close(fd);
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace test_support
