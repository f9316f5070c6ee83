// RescompMain.cpp - rescomp: compiles resource sources into one resource file.
//
//   rescomp -o OUTPUT SOURCE...
// Reads every source in order, refuses a type and id defined twice, and writes OUTPUT through a
// temporary file renamed over it, so a failed run leaves no half-written file. Messages go to stderr as
// "file:line: message"; the exit status is 1 on any error.
#include "tools/rescomp/ResourceSource.h"

#include "toolbox/cf/CFURL.h"
#include "tools/ToolFiles.h"

#include <cstdio>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "rescomp: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Fail("unknown option " + arg + "\nusage: rescomp -o OUTPUT SOURCE...");
        else
            sources.push_back(arg);
    }
    if (output.empty() || sources.empty())
        return Fail("usage: rescomp -o OUTPUT SOURCE...");

    std::vector<rescomp::SourceResource> resources;
    std::string error;
    for (const std::string& source : sources) {
        std::string text;
        if (!tools::ReadWholeFile(source, &text))
            return Fail(source + ": cannot read");
        if (!rescomp::ParseResourceSource(text, source, &resources, &error))
            return Fail(error);
    }
    if (!rescomp::CheckDuplicates(resources, &error))
        return Fail(error);

    toolbox_resources::ResourceFileImage image;
    for (const rescomp::SourceResource& r : resources)
        image.resources.push_back(r.resource);
    std::vector<uint8_t> bytes;
    if (toolbox_resources::WriteResourceFileImage(image, &bytes) != noErr)
        return Fail(output + ": the resources do not fit one resource file (16 MiB of data, 64 KiB of map)");
    if (!WriteFileAtomically(output, bytes.data(), bytes.size()))
        return Fail(output + ": cannot write");
    return 0;
}
