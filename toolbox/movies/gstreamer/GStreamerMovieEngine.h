// GStreamerMovieEngine.h - the program's movie engine: movies decoded by GStreamer, loaded at first use.
//
// Entering the movie toolbox with this engine costs nothing but a look for the module beside the program
// (GStreamerModule.h): the module, GStreamer and its registry are loaded and started the first time a movie
// is opened, so a document without movies never pays for them. When they cannot start, that open answers
// movieToolboxUninitialized with the reason, and the movie toolbox has no engine from then on.
//
// What it reads: whatever the installed GStreamer plug-ins decode (the base and good sets read WebM with
// VP8 or VP9, Ogg with Theora, Matroska, and MP4 or QuickTime files of the codecs they have), from the
// file's bytes, which it keeps as they are: flattening gives them back unchanged. A movie's box is its
// pictures' display size; its length is rounded to whole ticks; its volume is full (0x100); its poster is
// its first frame. Frames are drawn into the current port through CopyBits, so they are clipped as any
// copy is; a frame steps to the next (or the one before) by the frames' own times.
#pragma once

#include "toolbox/movies/MovieEngine.h"

#include <string>

extern const MovieEngineRec kGStreamerMovieEngine;

// Whether GStreamer has been started in this process (the first movie opened); for the checks that a
// program which opens no movie never starts it.
bool GStreamerMovieEngineStarted();
