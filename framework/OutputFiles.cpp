// OutputFiles.cpp - the check of a file a route is about to write (see the header).
#include "framework/OutputFiles.h"

#include "framework/FileErrors.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

OutputRefusal CheckOutputFile(const std::string& path, const char* option, const char* writes,
                              std::initializer_list<CommandInputRec> inputs)
{
    for (const CommandInputRec& input : inputs)
        if (!input.path.empty() && SameFile(input.path, path))
            return {2, std::string(option) + " names " + input.what + " " + input.path + "; " + writes +
                           " would replace its data"};
    if (const std::string kind = FileKindProblem(path); !kind.empty())
        return {1, path + " " + kind};
    // The folder the file goes into, as the path names it (links followed).
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    struct stat folder {};
    if (ec || absolute.filename().empty() || stat(absolute.parent_path().c_str(), &folder) != 0 ||
        !S_ISDIR(folder.st_mode))
        return {1, "the folder of " + path + " does not exist"};
    return {};
}

// Whether two output paths name one file, including two names of a file not made yet.
static bool NameOneFile(const std::string& a, const std::string& b)
{
    if (a == b || SameFile(a, b))
        return true;
    std::error_code ec1, ec2;
    const std::filesystem::path first = std::filesystem::absolute(a, ec1).lexically_normal();
    const std::filesystem::path second = std::filesystem::absolute(b, ec2).lexically_normal();
    return !ec1 && !ec2 && first == second;
}

int CheckOutputsApart(std::initializer_list<CommandOutputRec> outputs)
{
    for (auto first = outputs.begin(); first != outputs.end(); ++first)
        for (auto second = first + 1; second != outputs.end(); ++second)
            if (!first->path.empty() && !second->path.empty() && NameOneFile(first->path, second->path)) {
                std::fprintf(stderr, "corvantine: %s and %s name the same file, %s\n", first->option,
                             second->option, second->path.c_str());
                return 2;
            }
    return 0;
}

int CheckCommandOutputs(std::initializer_list<CommandOutputRec> outputs, const CommandInputRec& input)
{
    if (const int status = CheckOutputsApart(outputs))
        return status;
    for (const CommandOutputRec& output : outputs) {
        if (output.path.empty())
            continue;
        if (const OutputRefusal refused = CheckOutputFile(output.path, output.option, output.writes, {input})) {
            std::fprintf(stderr, "corvantine: %s\n", refused.line.c_str());
            return refused.status;
        }
    }
    return 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
