// TextLayoutRun.cpp - the text engine's benchmarks as whole commands, for timing two of them side by side: the
// reference text laid out and drawn a number of times by the engine or by the Pango peer, or a number of keys
// typed into a text of a number of pages (bench/text/TextBench.h).
//
//   text_layout_run engine|pango [PASSES]
//   text_layout_run type PAGES KEYS
#include "bench/text/TextBench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "type") == 0) {
        text_bench::TypingText typing(std::max(1, std::atoi(argv[2])));
        for (long i = std::atol(argv[3]); i > 0; --i)
            typing.Key();
        return 0;
    }
    if (argc < 2 || (std::strcmp(argv[1], "engine") != 0 && std::strcmp(argv[1], "pango") != 0)) {
        std::fprintf(stderr, "usage: text_layout_run engine|pango [PASSES] | type PAGES KEYS\n");
        return 2;
    }
    const int passes = argc > 2 ? std::atoi(argv[2]) : 10;
    const reference_text::ReferenceText text = reference_text::Make();
    text_bench::EngineLayout engine(text);
    if (std::strcmp(argv[1], "engine") == 0) {
        for (int i = 0; i < passes; ++i)
            engine.Run();
    } else {
        text_bench::PangoPeer peer(text, engine.Height());
        for (int i = 0; i < passes; ++i)
            peer.Run();
    }
    return 0;
}
