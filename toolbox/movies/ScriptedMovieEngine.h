// ScriptedMovieEngine.h - a movie engine whose movies are short scripts: tests make, play and check movies
// with it, and it records what was asked of it.
//
// A scripted movie file is text, one keyword and its numbers a line:
//   scripted-movie               the first line, as it stands
//   box <width> <height>         pixels, 1 to 2000 each
//   volume <n>                   -256 to 256; 256 when missing
//   duration <ticks>             0 to 36000 (ten minutes)
//   frame <grey>                 0 (black) to 255 (white); up to 64 frames, evenly over the duration
// The poster frame is the first frame (white without frames). Anything else answers
// couldNotResolveDataRef.
#pragma once

#include "toolbox/movies/MovieEngine.h"

#include <initializer_list>
#include <string>
#include <vector>

extern const MovieEngineRec kScriptedMovieEngine;

// The script of a movie of the given size, volume and length whose frames have these greys.
std::string ScriptedMovieScript(int width, int height, int volume, int duration, std::initializer_list<int> greys);

// What the engine was asked, one line each, oldest first: "open <w>x<h>", "close", "flatten", "draw <time>",
// "rate <Fixed rate>". Cleared by ClearScriptedMovieLog.
const std::vector<std::string>& ScriptedMovieLog();
void ClearScriptedMovieLog();
