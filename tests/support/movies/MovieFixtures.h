// MovieFixtures.h - movie files made at test time by GStreamer itself: a test pattern encoded as WebM (VP8),
// Ogg (Theora) or QuickTime (JPEG), with or without a sound track, and copies of them made unreadable in
// known ways (a codec nobody decodes); and a movie file opened as the movie toolbox opens it.
//
// The pictures are videotestsrc's: pattern "smpte" (the colour bars) starts with white at the top left and
// its bars run the width; pattern "white" and "black" are one colour. Frames run at 30 a second, so 30
// buffers make a movie of one second (60 ticks).
#pragma once

#include "toolbox/movies/Movies.h"

#include <string>

namespace test_support {

enum class MovieKind { kWebM, kOgg, kQuickTime };

struct MovieSpec {
    MovieKind kind = MovieKind::kWebM;
    int width = 160;
    int height = 120;
    int frames = 30;
    const char* pattern = "smpte";
    bool sound = false;
};

// Writes the movie to path (replacing what is there); false with why on failure.
bool MakeMovieFile(const std::string& path, const MovieSpec& spec, std::string* why);
// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// Writes bytes to path.
void WriteBytes(const std::string& path, const std::string& bytes);
// The movie the file at path opens as (OpenMovieFile, NewMovieFromFile, CloseMovieFile), or 0 with the error
// in *err (when not null).
Movie MovieOfFile(const std::string& path, OSErr* err = nullptr);
// A copy of a QuickTime movie's bytes whose picture codec is one no decoder knows ('zzzz').
std::string WithUnknownCodec(const std::string& quickTimeBytes);

}  // namespace test_support
