// TextLayoutRun.cpp - the reference text laid out and drawn a number of times in one process, by the engine or by
// the Pango peer (bench/text/TextBench.h), for timing the two as whole commands side by side.
//
//   text_layout_run engine|pango [PASSES]
#include "bench/text/TextBench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "engine") != 0 && std::strcmp(argv[1], "pango") != 0)) {
        std::fprintf(stderr, "usage: text_layout_run engine|pango [PASSES]\n");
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
