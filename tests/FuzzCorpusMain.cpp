// FuzzCorpusMain.cpp - replays a fuzz target's corpus without libFuzzer.
//
// Arguments are files or folders; every regular file found (folders are walked recursively) is read
// and handed to LLVMFuzzerTestOneInput once. A crash fails the test; so does an empty corpus, since a
// missing folder would otherwise pass silently. A sanitized replay checks for leaks at exit, as libFuzzer's
// runs do.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void RunOne(const std::filesystem::path& path, int& count)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++count;
}

}  // namespace

int main(int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path root(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(root, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.is_regular_file())
                    RunOne(entry.path(), count);
        } else if (std::filesystem::is_regular_file(root, ec)) {
            RunOne(root, count);
        }
    }
    std::printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
