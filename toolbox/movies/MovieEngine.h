// MovieEngine.h - what reads, draws and writes movies for toolbox/movies: one record of procedures.
//
// A movie engine turns the bytes of a movie file into a movie (its box, volume, length and poster
// picture), draws a frame of it into a port, plays its sound, and writes it back as bytes. Everything else
// (places, time, rates, controllers) is toolbox/movies' own. Three engines exist: none (kNoMovieEngine,
// current until SetMovieEngine names another: EnterMovies fails and nothing plays), the scripted engine of
// ScriptedMovieEngine.h, which tests use, and GStreamer's (gstreamer/GStreamerMovieEngine.h), the
// program's. A null slot makes the calls that need it answer movieToolboxUninitialized; the optional
// slots say what their absence means.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What a movie holds, as its engine read it.
struct MovieMediaRec {
    Rect naturalBox{};      // the movie's own box at (0, 0)
    int16_t volume = 0x100; // 0x100 full
    int32_t duration = 0;   // ticks
    void* media = nullptr;  // the engine's own data, given back to the engine's procedures
};

struct MovieEngineRec {
    const char* name = "";
    // Called by EnterMovies: noErr when the engine can run. Cheap: an engine that needs a library starts
    // it at the first Open.
    OSErr (*Enter)() = nullptr;
    // Reads the bytes of a movie file; fills media and answers noErr, or couldNotResolveDataRef for bytes
    // that hold no movie it can play, with why in one line ("it needs the H.264 decoder, which is not
    // installed"); movieToolboxUninitialized, with why, when the engine cannot start (it is then none).
    // The bytes are outside input: every length is checked.
    OSErr (*Open)(const uint8_t* bytes, size_t length, MovieMediaRec* media, std::string* why) = nullptr;
    void (*Close)(MovieMediaRec* media) = nullptr;
    // The movie's bytes as a movie file holds them, into h (resized to fit).
    OSErr (*Flatten)(const MovieMediaRec* media, Handle h) = nullptr;
    // A new picture of the poster frame, or null.
    PicHandle (*Poster)(const MovieMediaRec* media) = nullptr;
    // Draws the frame at time into box of the current port, clipped to the port's clip.
    void (*DrawFrame)(const MovieMediaRec* media, int32_t time, const Rect* box) = nullptr;
    // Told when a movie starts (rate not 0), stops (0), or goes while playing to another time than its
    // clock gives (it loops, turns or is stepped), with its volume: the engine's sound follows.
    void (*RateChanged)(const MovieMediaRec* media, int32_t time, int32_t rate, int16_t volume) = nullptr;
    // Told when the volume changes (0x100 full, 0 or below silent). Optional.
    void (*VolumeChanged)(const MovieMediaRec* media, int16_t volume) = nullptr;
    // The time (ticks) of the frame steps frames after (before, when negative) the one showing at time,
    // within 0 and the duration. Optional: without it a step is a tenth of a second.
    int32_t (*StepTime)(const MovieMediaRec* media, int32_t time, int32_t steps) = nullptr;
};

extern const MovieEngineRec kNoMovieEngine;

// Makes engine current (null: none). Movies already open keep the engine that opened them until
// disposed of; ExitMovies and a new engine need EnterMovies again.
void SetMovieEngine(const MovieEngineRec* engine);
const MovieEngineRec* CurrentMovieEngine();
