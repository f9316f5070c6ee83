// GStreamerModule.h - the movie decoder as a module the toolbox loads when the first movie opens.
//
// GStreamer and what it pulls in (its core, base and video libraries, and the registry of plug-ins it reads
// or builds when it starts) serve only documents that hold movies: a command that opens none never maps
// them. The module is <folder of the running executable>/../lib/corvantine/corvantine-gstreamer.so, both in
// the build tree and installed; it calls nothing of the toolbox, so it fits any program of this build that
// loads it. Every call comes from the main thread; GStreamer's own streaming threads stay inside the module.
//
// Times are nanoseconds from the movie's start. A frame's pixels are rows of B, G, R, x bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GStreamerMovie;   // one open movie of the module

struct GStreamerMovieInfoRec {
    int32_t width = 0;      // the pictures' display size, pixels (non-square pixels made square)
    int32_t height = 0;
    int64_t duration = 0;   // nanoseconds
    bool sound = false;     // the movie has a sound track the module can decode
};

struct GStreamerFrameRec {
    const uint8_t* pixels = nullptr;   // valid until the next call on the movie
    int32_t width = 0;                 // the decoded picture, pixels (before the display aspect)
    int32_t height = 0;
    int32_t rowBytes = 0;
    int64_t start = 0;                 // its own time, and the time the next frame starts
    int64_t end = 0;
};

struct GStreamerModuleRec {
    uint32_t size;   // sizeof(GStreamerModuleRec) as the module was built: a module of another layout is refused
    // Starts GStreamer (its registry) and checks the plug-ins every movie needs; false with a one-line
    // reason. Called once, before any other call.
    bool (*Start)(std::string* reason);
    // A movie over the bytes of a movie file, which the caller keeps alive and unchanged until Close; null
    // with a one-line reason ("it needs the H.264 decoder, which is not installed", "its data are damaged
    // or cut short") when no picture of it can be decoded. Never waits more than a few seconds.
    GStreamerMovie* (*Open)(const uint8_t* bytes, size_t length, GStreamerMovieInfoRec* info, std::string* reason);
    void (*Close)(GStreamerMovie* movie);
    // The frame that shows at time (the last one past the end, the first one before the start); false with a
    // reason when none could be decoded.
    bool (*Frame)(GStreamerMovie* movie, int64_t time, GStreamerFrameRec* frame, std::string* reason);
    // The movie's sound plays from time at rate (1.0 normal; 0 or below: silent) and volume (as SoundVolume), or
    // stops. A movie without sound, or a machine without a sound output, plays silently.
    void (*Sound)(GStreamerMovie* movie, int64_t time, double rate, double volume);
    // The volume of the sound, playing or not (1.0 full; 0 silent; up to 2.0 louder).
    void (*SoundVolume)(GStreamerMovie* movie, double volume);
};

// The module's one exported entry.
#define CORVANTINE_MOVIE_MODULE_ENTRY "CorvantineMovieModule"
extern "C" const GStreamerModuleRec* CorvantineMovieModule();

// The module's file name under <executable's folder>/../lib/corvantine.
constexpr const char* kMovieModuleFile = "corvantine-gstreamer.so";
