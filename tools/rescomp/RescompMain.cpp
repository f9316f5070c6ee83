// RescompMain.cpp - rescomp: compiles resource sources into one resource file.
//
//   rescomp -o OUTPUT SOURCE...
// Reads every source in order, refuses a type and id defined twice, and writes OUTPUT through a
// temporary file renamed over it, so a failed run leaves no half-written file. Messages go to stderr as
// "file:line: message"; the exit status is 1 on any error.
#include "tools/rescomp/ResourceSource.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

bool ReadText(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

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
        if (!ReadText(source, &text))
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
    if (!WriteAtomically(output, bytes))
        return Fail(output + ": cannot write");
    return 0;
}
