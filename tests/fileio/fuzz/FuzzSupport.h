// FuzzSupport.h - a private temporary file holding the fuzz input, and a small reader that walks a
// document's stream the way a translation does (header, tag list, nested linked blocks).
#pragma once

#include "fileio/streams/FileBlock.h"
#include "fileio/streams/QVStream.h"
#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_support {

// The fuzz input in a file of its own, removed when the object goes.
class TempInput : public test_support::ScratchFile {
public:
    TempInput(const uint8_t* data, size_t size) : ScratchFile("fileio-fuzz")
    {
        FILE* file = std::fopen(Path().c_str(), "wb");
        if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
    }
};

// Reads values and linked blocks as a record translator would, bounded by the stream; every failure
// is an LException. depth bounds the recursion, as record nesting is bounded by the record kinds.
inline void WalkBlocks(QVIO::QVStream& s, int depth)
{
    QVIO::TranslationData td;
    for (int i = 0; i < 64 && s.GetMarker() < s.GetLength(); ++i) {
        QVIO::LinkInfo link;
        QVIO::BlockInfo block;
        QVIO::QVStream* sub = s.CreateReadStreamForHandle(Handle(), link, block, QVIO::kBlockChartHandles, td);
        int32_t size = block.GetBlockSize();
        if (size > 0 && depth < 4 && size >= 16) {
            const int32_t end = s.GetMarker() + size;
            s.BeginStructIO(4);
            int32_t a = 0;
            int16_t b = 0;
            QVIO::PdFloat f{};
            s >> a >> b >> f;
            s.EndStructIO();
            if (s.GetMarker() < end)
                WalkBlocks(s, depth + 1);
            s.SetMarker(end, QVIO::kStreamFromStart);
        } else if (size > 0) {
            s.SetMarker(size, QVIO::kStreamFromCurrent);
        }
        s.Finalize(sub, link, QVIO::kBlockChartHandles, td);
    }
}

}  // namespace fuzz_support
