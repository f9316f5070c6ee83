// GStreamerModule.cpp - the module's entry: starting GStreamer, opening a movie over its bytes, and the frame
// that shows at a time.
//
// A movie's frame pipeline decodes its first picture stream into an appsink that never waits for a clock:
// once the first frame has come (the preroll), the pipeline plays, and each pull gives the next decoded
// frame as soon as it is there, one frame ahead of the last pulled. A frame asked for a little ahead of the
// one shown is found by pulling on; one further away, or behind, by a seek to the keyframe before it and
// pulling on from there. (An accurate seek would decode as much, but cuts the time of the frame it lands in
// to the time asked for, and the frames' own times are what stepping goes by.) Every wait is bounded: a
// file that stalls its demuxer gives a reason, never a hang.
#include "toolbox/movies/gstreamer/GStreamerModule.h"

#include "toolbox/movies/gstreamer/GStreamerPrivate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr GstClockTime kOpenWait = 10 * GST_SECOND;   // the first frame of a sound file decodes in far less
constexpr GstClockTime kPullWait = 5 * GST_SECOND;    // one frame, after a seek to any keyframe before it
constexpr int64_t kPullAhead = GST_SECOND;            // further than this is reached by a seek, not by pulling
constexpr int64_t kSeekLead = GST_SECOND / 4;         // a seek starts this much before the time asked for
constexpr int32_t kMaxSide = 8192;                    // pixels, either side of the display size
constexpr int64_t kMaxDuration = int64_t(INT32_MAX / 60) * GST_SECOND;   // the movie toolbox counts ticks in 32 bits

// decodebin's pads: the first picture stream to the frame converter, everything else to a fakesink.
void FramePadAdded(GstElement*, GstPad* pad, gpointer data)
{
    DecoderPads& pads = **static_cast<std::shared_ptr<DecoderPads>*>(data);
    pads.streamFound.store(true);
    const std::string type = PadMediaType(pad);
    if (type.rfind("video/", 0) == 0 && !pads.linked.exchange(true)) {
        if (GstElement* convert = pads.Input()) {
            GstPad* input = gst_element_get_static_pad(convert, "sink");
            gst_pad_link(pad, input);
            gst_object_unref(input);
            gst_object_unref(convert);
        }
        return;
    }
    if (type.rfind("audio/", 0) == 0)
        pads.soundFound.store(true);
    if (GstElement* pipeline = pads.Pipeline()) {
        DiscardPad(pipeline, pad);
        gst_object_unref(pipeline);
    }
}

// Every stream found: without a picture stream the appsink would wait for a preroll that never comes.
void FrameNoMorePads(GstElement*, gpointer data)
{
    DecoderPads& pads = **static_cast<std::shared_ptr<DecoderPads>*>(data);
    if (pads.linked.load())
        return;
    if (GstElement* pipeline = pads.Pipeline()) {
        GstStructure* s = gst_structure_new_empty(kNoPicturesMessage);
        gst_element_post_message(pipeline, gst_message_new_application(GST_OBJECT(pipeline), s));
        gst_object_unref(pipeline);
    }
}

bool MakeFramePipeline(GStreamerMovie* movie)
{
    GstElement* decoder = nullptr;
    movie->pipeline = NewMoviePipeline(movie->bytes, &decoder);
    if (!movie->pipeline)
        return false;
    movie->convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!movie->convert || !sink) {
        if (sink)
            gst_object_unref(sink);
        return false;
    }
    movie->pads = std::make_shared<DecoderPads>(movie->pipeline, movie->convert);
    ConnectDecoderPads(decoder, "pad-added", G_CALLBACK(FramePadAdded), movie->pads);
    ConnectDecoderPads(decoder, "no-more-pads", G_CALLBACK(FrameNoMorePads), movie->pads);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    g_object_set(sink, "caps", caps, "sync", FALSE, "max-buffers", 1, "drop", FALSE, "enable-last-sample", FALSE,
                 nullptr);
    gst_caps_unref(caps);
    gst_bin_add_many(GST_BIN(movie->pipeline), movie->convert, sink, nullptr);
    movie->sink = GST_APP_SINK(sink);
    // The two pads are named and their templates agree: linking them without asking the converter what it
    // can make of every format downstream (most of the time of opening a movie) leaves the formats to be
    // agreed when the first frame comes, as they are anyway.
    return gst_element_link_pads_full(movie->convert, "src", sink, "sink",
                                      GstPadLinkCheck(GST_PAD_LINK_CHECK_HIERARCHY | GST_PAD_LINK_CHECK_TEMPLATE_CAPS));
}

void Clear(GStreamerFrameSlot* slot)
{
    if (slot->buffer)
        gst_buffer_unref(slot->buffer);
    *slot = GStreamerFrameSlot();
}

void Unmap(GStreamerMovie* movie)
{
    if (movie->mapped)
        gst_video_frame_unmap(&movie->frame);
    movie->mapped = false;
}

void ForgetFrames(GStreamerMovie* movie)
{
    Unmap(movie);
    Clear(&movie->shown);
    Clear(&movie->next);
}

// Takes the buffer and layout of a sample (which it drops) into slot; false for a sample without them.
bool Take(GstSample* sample, GStreamerFrameSlot* slot)
{
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    GStreamerFrameSlot taken;
    const bool ok = buffer && caps && gst_video_info_from_caps(&taken.info, caps);
    if (ok) {
        taken.buffer = gst_buffer_ref(buffer);
        taken.start = GST_BUFFER_PTS_IS_VALID(buffer) ? int64_t(GST_BUFFER_PTS(buffer)) : -1;
        taken.length = GST_BUFFER_DURATION_IS_VALID(buffer) ? int64_t(GST_BUFFER_DURATION(buffer)) : 0;
        if (taken.length <= 0 && GST_VIDEO_INFO_FPS_N(&taken.info) > 0)
            taken.length = int64_t(gst_util_uint64_scale(GST_SECOND, GST_VIDEO_INFO_FPS_D(&taken.info),
                                                         GST_VIDEO_INFO_FPS_N(&taken.info)));
    }
    gst_sample_unref(sample);
    Clear(slot);
    *slot = taken;
    return ok;
}

// Pulls the next decoded frame into slot; false at the end of the stream (*ended set) or when none comes in
// time or it cannot be read (reason set).
bool Pull(GStreamerMovie* movie, GStreamerFrameSlot* slot, bool* ended, std::string* reason)
{
    *ended = false;
    GstSample* sample = gst_app_sink_try_pull_sample(movie->sink, kPullWait);
    if (!sample) {
        *ended = gst_app_sink_is_eos(movie->sink);
        if (!*ended) {
            DrainBus(movie->pipeline, reason);
            if (reason->empty())
                *reason = "its next picture did not decode in time";
        }
        return false;
    }
    if (!Take(sample, slot)) {
        *reason = "its picture could not be read";
        return false;
    }
    return true;
}

// Reads ahead the frame after the shown one (a frame of no later time, such as the preroll frame coming
// again once the pipeline plays, is dropped); atEnd when none comes.
bool ReadAhead(GStreamerMovie* movie, std::string* reason)
{
    for (;;) {
        bool ended = false;
        if (!Pull(movie, &movie->next, &ended, reason)) {
            Clear(&movie->next);
            movie->atEnd = ended;
            return ended;
        }
        if (movie->next.start < 0 || movie->next.start > movie->shown.start)
            return true;
    }
}

// Where the shown frame stops showing: the next frame's start, or its own length past its start.
int64_t ShownUntil(const GStreamerMovie* movie)
{
    if (movie->next.buffer && movie->next.start >= 0)
        return movie->next.start;
    if (movie->atEnd)
        return INT64_MAX;
    return movie->shown.start + std::max<int64_t>(movie->shown.length, 1);
}

bool Covers(const GStreamerMovie* movie, int64_t time)
{
    return movie->shown.buffer && time >= movie->coverFrom && time < ShownUntil(movie);
}

// The frame read ahead becomes the shown one, and the one after it is read ahead.
bool Advance(GStreamerMovie* movie, std::string* reason)
{
    if (!movie->next.buffer)
        return false;
    Unmap(movie);
    Clear(&movie->shown);
    movie->shown = movie->next;
    movie->next = GStreamerFrameSlot();
    if (movie->shown.start < 0)
        movie->shown.start = movie->coverFrom;
    movie->coverFrom = movie->shown.start;
    return ReadAhead(movie, reason);
}

// Goes to the keyframe at or before a little ahead of time and decodes on from there. The first frame after
// a seek may come with its time cut to the segment's start; starting kSeekLead early keeps that frame
// before the one asked for, whose own time then stays as the file gives it.
bool SeekTo(GStreamerMovie* movie, int64_t time, std::string* reason)
{
    time = std::max<int64_t>(0, time - kSeekLead);
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_BEFORE);
    if (!gst_element_seek_simple(movie->pipeline, GST_FORMAT_TIME, flags, time)) {
        *reason = "it cannot go to another time";
        return false;
    }
    GStreamerFrameSlot first;
    bool ended = false;
    if (!Pull(movie, &first, &ended, reason)) {
        // Past what a file cut short holds: the frame shown stays, as its last.
        if (!ended || !movie->shown.buffer)
            return false;
        Clear(&movie->next);
        movie->atEnd = true;
        movie->coverFrom = std::min(movie->coverFrom, time);
        return true;
    }
    Unmap(movie);
    Clear(&movie->shown);
    Clear(&movie->next);
    movie->shown = first;
    if (movie->shown.start < 0)
        movie->shown.start = time;
    movie->coverFrom = std::min(time, movie->shown.start);
    movie->atEnd = false;
    return ReadAhead(movie, reason);
}

bool Fill(GStreamerMovie* movie, GStreamerFrameRec* frame, std::string* reason)
{
    if (!movie->mapped) {
        if (!gst_video_frame_map(&movie->frame, &movie->shown.info, movie->shown.buffer, GST_MAP_READ)) {
            *reason = "its picture could not be read";
            return false;
        }
        movie->mapped = true;
    }
    frame->pixels = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&movie->frame, 0));
    frame->rowBytes = GST_VIDEO_FRAME_PLANE_STRIDE(&movie->frame, 0);
    frame->width = GST_VIDEO_FRAME_WIDTH(&movie->frame);
    frame->height = GST_VIDEO_FRAME_HEIGHT(&movie->frame);
    frame->start = movie->shown.start;
    frame->end = std::min(ShownUntil(movie), movie->info.duration);
    return true;
}

// The display size of the first frame: non-square pixels widen (or narrow) the picture.
bool MeasureFirstFrame(GStreamerMovie* movie, std::string* reason)
{
    GstSample* sample = gst_app_sink_try_pull_preroll(movie->sink, kPullWait);
    if (!sample) {
        *reason = "its first picture did not decode";
        return false;
    }
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    if (!caps || !gst_video_info_from_caps(&info, caps)) {
        gst_sample_unref(sample);
        *reason = "its pictures are of no size";
        return false;
    }
    const int64_t w = GST_VIDEO_INFO_WIDTH(&info), h = GST_VIDEO_INFO_HEIGHT(&info);
    const int64_t parN = std::max(GST_VIDEO_INFO_PAR_N(&info), 1), parD = std::max(GST_VIDEO_INFO_PAR_D(&info), 1);
    const int64_t shownWidth = (w * parN + parD / 2) / parD;
    if (w < 1 || h < 1 || shownWidth < 1 || shownWidth > kMaxSide || h > kMaxSide) {
        gst_sample_unref(sample);
        *reason = "its pictures are " + std::to_string(shownWidth) + " x " + std::to_string(h) +
                  " pixels, more than " + std::to_string(kMaxSide) + " a side";
        return false;
    }
    movie->info.width = int32_t(shownWidth);
    movie->info.height = int32_t(h);
    // The first frame shows from the movie's start; it comes again as the first sample pulled, and the
    // frame after it is read ahead once the pipeline plays.
    if (!Take(sample, &movie->shown)) {
        *reason = "its first picture could not be read";
        return false;
    }
    if (movie->shown.start < 0)
        movie->shown.start = 0;
    movie->coverFrom = 0;
    return true;
}

bool ReadDuration(GStreamerMovie* movie, std::string* reason)
{
    gint64 duration = -1;
    if (!gst_element_query_duration(movie->pipeline, GST_FORMAT_TIME, &duration) || duration < 0) {
        *reason = "it does not say how long it runs";
        return false;
    }
    if (duration > kMaxDuration) {
        *reason = "it runs longer than " + std::to_string(kMaxDuration / GST_SECOND / 3600) + " hours";
        return false;
    }
    movie->info.duration = duration;
    return true;
}

void CloseMovie(GStreamerMovie* movie)
{
    if (!movie)
        return;
    DisposeSound(&movie->sound);
    ForgetFrames(movie);
    DisposePipeline(movie->pipeline);
    if (movie->bytes)
        g_bytes_unref(movie->bytes);
    delete movie;
}

// ---- the module's calls ----

bool ModuleStart(std::string* reason)
{
    GError* error = nullptr;
    KeepQuarkArrays();
    const bool started = gst_init_check(nullptr, nullptr, &error);
    KeepQuarkArrays();
    if (!started) {
        *reason = std::string("GStreamer did not start: ") + (error && error->message ? error->message : "no reason given");
        g_clear_error(&error);
        return false;
    }
    for (const char* name : {"giostreamsrc", "decodebin", "videoconvert", "appsink", "fakesink"}) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory) {
            *reason = std::string("GStreamer's base plug-ins are not installed (no ") + name + ")";
            return false;
        }
        gst_object_unref(factory);
    }
    return true;
}

GStreamerMovie* ModuleOpen(const uint8_t* bytes, size_t length, GStreamerMovieInfoRec* info, std::string* reason)
{
    if (!bytes || length == 0) {
        *reason = "the file is empty";
        return nullptr;
    }
    KeepQuarkArrays();   // the demuxers and decoders decodebin finds are loaded next
    auto* movie = new GStreamerMovie;
    movie->bytes = g_bytes_new_static(bytes, length);
    if (!MakeFramePipeline(movie)) {
        *reason = "GStreamer's base plug-ins are not installed";
        CloseMovie(movie);
        return nullptr;
    }
    gst_element_set_state(movie->pipeline, GST_STATE_PAUSED);
    const bool opened = AwaitPreroll(movie->pipeline, kOpenWait, &movie->pads->streamFound, reason) &&
                        MeasureFirstFrame(movie, reason) && ReadDuration(movie, reason);
    if (!opened) {
        CloseMovie(movie);
        return nullptr;
    }
    DrainBus(movie->pipeline, nullptr);
    // From here each pull decodes the next frame, with no clock to wait for.
    gst_element_set_state(movie->pipeline, GST_STATE_PLAYING);
    std::string ahead;
    ReadAhead(movie, &ahead);   // a movie of one frame, or cut short after it, has no frame after it
    movie->info.sound = movie->pads->soundFound.load();
    *info = movie->info;
    KeepQuarkArrays();
    return movie;
}

bool ModuleFrame(GStreamerMovie* movie, int64_t time, GStreamerFrameRec* frame, std::string* reason)
{
    time = std::clamp<int64_t>(time, 0, movie->info.duration);
    DrainBus(movie->pipeline, nullptr);
    if (!Covers(movie, time)) {
        const bool ahead = movie->shown.buffer && time >= movie->coverFrom && time - ShownUntil(movie) < kPullAhead;
        if (!ahead && !SeekTo(movie, time, reason))
            return false;
        while (!Covers(movie, time) && Advance(movie, reason)) {
        }
        if (!movie->shown.buffer || (!Covers(movie, time) && !movie->atEnd)) {
            if (reason->empty())
                *reason = "no picture decodes at that time";
            return false;
        }
    }
    return Fill(movie, frame, reason);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const GStreamerModuleRec* CorvantineMovieModule()
{
    static const GStreamerModuleRec module = {
        .size = sizeof(GStreamerModuleRec),
        .Start = ModuleStart,
        .Open = ModuleOpen,
        .Close = CloseMovie,
        .Frame = ModuleFrame,
        .Sound = PlaySound,
        .SoundVolume = SetSoundVolume,
    };
    return &module;
}
