// GStreamerPrivate.h - what the module's files share: the open movie, the pipelines over its bytes, and the
// one-line reasons made from GStreamer's messages.
//
// Both pipelines of a movie read the caller's bytes through a memory stream (giostreamsrc), which seeks, so
// the demuxers read the file as they would read it from disk. decodebin finds the demuxer and decoders; the
// pads it adds are linked by the callbacks of the file that made the pipeline, on GStreamer's streaming
// threads, which touch nothing but GStreamer's objects and a `DecoderPads` record.
#pragma once

#include "toolbox/movies/gstreamer/GStreamerModule.h"
#include "toolbox/memory/GLibQuarks.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The sound of a movie: its own pipeline, made the first time the movie plays.
struct GStreamerSound {
    GstElement* pipeline = nullptr;
    GstElement* volume = nullptr;   // the volume element before the audio output
    bool usable = true;             // false once it failed: the movie plays silently from then on
    bool playing = false;
};

// A decoded frame: its buffer (a reference of its own, or null), its layout and its own times.
struct GStreamerFrameSlot {
    GstBuffer* buffer = nullptr;
    GstVideoInfo info{};
    int64_t start = 0;
    int64_t length = 0;             // its duration, or the frame rate's, or 0 when neither is known
};

// What decodebin's handlers of one pipeline read and set on the streaming threads. A handler may still run
// once the pipeline has gone: a damaged file's streaming thread has been seen to outlive the bin's going to
// NULL (after GStreamer warned of a loop in the bin's graph) and signal the decoder's last pad. So the record
// is shared: each handler's connection keeps it (and the movie, whose opening reads the flags), and it goes
// with the last of them. It names the pipeline and the element the first pad of its kind is linked to only
// weakly: a handler that finds either gone does nothing with it.
struct DecoderPads {
    DecoderPads(GstElement* pipeline, GstElement* input);
    ~DecoderPads();
    DecoderPads(const DecoderPads&) = delete;
    DecoderPads& operator=(const DecoderPads&) = delete;

    // The pipeline and the element the first pad of the pipeline's kind goes to, each with a reference of
    // the caller's (release with gst_object_unref), or null when it is gone.
    GstElement* Pipeline();
    GstElement* Input();

    std::atomic<bool> linked{false};        // the first pad of the pipeline's kind is linked to the input
    std::atomic<bool> streamFound{false};   // decodebin added a pad of any kind
    std::atomic<bool> soundFound{false};    // ... and one of sound

private:
    GWeakRef pipeline_;
    GWeakRef input_;
};

// Connects handler (a callback of the signal's own arguments ending in a `std::shared_ptr<DecoderPads>*`) to
// decoder's signal, the connection keeping pads until it goes.
void ConnectDecoderPads(GstElement* decoder, const char* signal, GCallback handler,
                        const std::shared_ptr<DecoderPads>& pads);

struct GStreamerMovie {
    GBytes* bytes = nullptr;        // a view of the caller's bytes (not copied)
    GstElement* pipeline = nullptr;
    GstElement* convert = nullptr;  // videoconvert: decodebin's first video pad is linked to it
    GstAppSink* sink = nullptr;     // gives the frames as B, G, R, x pixels, as fast as they decode
    std::shared_ptr<DecoderPads> pads;   // the frame pipeline's handlers' record
    GStreamerMovieInfoRec info;

    // The frame answered last (mapped while it is kept) and the one decoded after it, whose start ends it.
    // Buffers, not the appsink's samples: the sink reuses a sample object it still holds.
    GStreamerFrameSlot shown;
    GStreamerFrameSlot next;
    GstVideoFrame frame{};
    bool mapped = false;
    int64_t coverFrom = 0;          // the shown frame shows from here (the time sought, or its own start)
    bool atEnd = false;             // no frame comes after the shown one

    GStreamerSound sound;
};

// A pipeline of giostreamsrc over the movie's bytes and decodebin (in *decoder), whose pads the caller
// links (`ConnectDecoderPads`). Null when an element cannot be made. Its streaming tasks run on threads of
// its own, each joined as its task stops.
GstElement* NewMoviePipeline(GBytes* bytes, GstElement** decoder);
// Links pad to a fakesink added to pipeline (streams a pipeline does not use must still flow).
void DiscardPad(GstElement* pipeline, GstPad* pad);
// The media type of a pad's caps ("video/x-raw"), empty when it has none yet.
std::string PadMediaType(GstPad* pad);

// Waits up to timeout for pipeline to preroll (ASYNC_DONE). false with a one-line reason when an error, a
// missing decoder or the application message kNoPicturesMessage comes first, when a demuxer stops before
// any stream was found (*streamFound still false; null: not watched), or when the time runs out.
bool AwaitPreroll(GstElement* pipeline, GstClockTime timeout, const std::atomic<bool>* streamFound,
                  std::string* reason);
// Drops the messages waiting on the pipeline's bus; the first error's reason into *reason when not null.
void DrainBus(GstElement* pipeline, std::string* reason);

// Posted by a pipeline that found every stream and none of them is a picture.
constexpr const char* kNoPicturesMessage = "corvantine-no-pictures";

// Sets the pipeline to NULL (which joins its streaming threads) and drops it (and what it holds).
void DisposePipeline(GstElement*& pipeline);

// The sound calls of GStreamerSound.cpp.
void PlaySound(GStreamerMovie* movie, int64_t time, double rate, double volume);
void SetSoundVolume(GStreamerMovie* movie, double volume);
void DisposeSound(GStreamerSound* sound);
