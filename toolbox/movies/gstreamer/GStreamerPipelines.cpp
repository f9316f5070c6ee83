// GStreamerPipelines.cpp - the pipelines over a movie's bytes, the threads they stream on, and the reasons
// made from their messages.
//
// A pipeline's streaming tasks (the demuxer's reader, decodebin's queues) run on threads of the pipeline's
// own task pool, one thread a task, which the task's stop joins: once a pipeline has gone to NULL the
// threads that read or decoded its streams have ended (all but a rare one of a damaged file's, which the
// handlers' shared record, GStreamerPrivate.h, is kept for). GStreamer's shared pool would hand its threads
// back to GLib's, where they stay, idle, for half a second and more, waiting for the work of a later
// pipeline, each still holding what the demuxers and decoders it ran left in its thread-local storage
// (which a sanitized run's leak check then scans with the rest of the process).
#include "toolbox/movies/gstreamer/GStreamerPrivate.h"

#include <gio/gio.h>
#include <gst/pbutils/missing-plugins.h>

#include <algorithm>
#include <cstring>

namespace {

// ---- the streaming threads ----

struct MovieTaskPool {
    GstTaskPool parent;
};

struct MovieTaskPoolClass {
    GstTaskPoolClass parent;
};

G_DEFINE_TYPE(MovieTaskPool, movie_task_pool, GST_TYPE_TASK_POOL)

struct TaskStart {
    GstTaskPoolFunction function;
    void* data;
};

gpointer RunTask(gpointer data)
{
    const TaskStart start = *static_cast<TaskStart*>(data);
    delete static_cast<TaskStart*>(data);
    start.function(start.data);
    return nullptr;
}

// No threads wait in the pool: each task gets one of its own.
void PreparePool(GstTaskPool*, GError**) {}
void CleanupPool(GstTaskPool*) {}

// The task's thread is its handle, joined (or, when the task never asks to be joined, let go) below.
gpointer PushTask(GstTaskPool*, GstTaskPoolFunction function, gpointer data, GError** error)
{
    auto* start = new TaskStart{function, data};
    GThread* thread = g_thread_try_new("movie-stream", RunTask, start, error);
    if (!thread)
        delete start;
    return thread;
}

void JoinTask(GstTaskPool*, gpointer id) { g_thread_join(static_cast<GThread*>(id)); }

void DisposeTask(GstTaskPool*, gpointer id) { g_thread_unref(static_cast<GThread*>(id)); }

void movie_task_pool_class_init(MovieTaskPoolClass* klass)
{
    GstTaskPoolClass* pool = GST_TASK_POOL_CLASS(klass);
    pool->prepare = PreparePool;
    pool->cleanup = CleanupPool;
    pool->push = PushTask;
    pool->join = JoinTask;
    pool->dispose_handle = DisposeTask;
}

void movie_task_pool_init(MovieTaskPool*) {}

// Every task a pipeline makes (announced on its bus, in the thread that makes it, before it starts) takes
// the pipeline's pool.
GstBusSyncReply GiveTasksThePool(GstBus*, GstMessage* message, gpointer pool)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_STREAM_STATUS) {
        GstStreamStatusType type;
        GstElement* owner = nullptr;
        gst_message_parse_stream_status(message, &type, &owner);
        const GValue* task = gst_message_get_stream_status_object(message);
        if (type == GST_STREAM_STATUS_TYPE_CREATE && task && G_VALUE_HOLDS(task, GST_TYPE_TASK))
            gst_task_set_pool(GST_TASK(g_value_get_object(task)), GST_TASK_POOL(pool));
    }
    return GST_BUS_PASS;
}

// The reason for an error GStreamer reported: a missing decoder names it; damaged data, a file of no kind
// it knows and the rest say so in the words a user reads.
std::string ReasonOfError(const GError* error, const std::string& missing)
{
    if (!missing.empty())
        return "it needs a " + missing + ", which is not installed";
    if (!error)
        return "it could not be decoded";
    if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN)
        return "it needs a decoder that is not installed";
    if (error->domain == GST_STREAM_ERROR) {
        switch (error->code) {
        case GST_STREAM_ERROR_CODEC_NOT_FOUND:
            return "it needs a decoder that is not installed";
        case GST_STREAM_ERROR_TYPE_NOT_FOUND:
        case GST_STREAM_ERROR_WRONG_TYPE:
            return "it is not a movie of a kind this program reads";
        case GST_STREAM_ERROR_DECODE:
        case GST_STREAM_ERROR_DEMUX:
        case GST_STREAM_ERROR_FORMAT:
        case GST_STREAM_ERROR_FAILED:
            return "its data are damaged or cut short";
        default:
            break;
        }
    }
    if (error->domain == GST_RESOURCE_ERROR)
        return "its data could not be read";
    std::string text = error->message ? error->message : "it could not be decoded";
    while (!text.empty() && (text.back() == '.' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// The description of the plug-in a missing-plugin message asks for ("H.264 (Main Profile) decoder").
std::string MissingPlugin(GstMessage* message)
{
    gchar* description = gst_missing_plugin_message_get_description(message);
    std::string text = description ? description : "decoder";
    g_free(description);
    return text;
}

// Whether a demuxer of the pipeline has stopped reading (its task paused: it met an error or the end). A
// demuxer that gives up before making any stream may post an error that decodebin drops (it filters the
// errors of the elements it is still trying), so this is how such a file is told from a slow one.
bool DemuxerStopped(GstElement* pipeline)
{
    bool stopped = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (!stopped && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        const char* klass = factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
        if (klass && std::strstr(klass, "Demux")) {
            GstPad* input = gst_element_get_static_pad(element, "sink");
            stopped = input && GST_PAD_MODE(input) == GST_PAD_MODE_PULL && gst_pad_get_task_state(input) == GST_TASK_PAUSED;
            if (input)
                gst_object_unref(input);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return stopped;
}

}  // namespace

DecoderPads::DecoderPads(GstElement* pipeline, GstElement* input)
{
    g_weak_ref_init(&pipeline_, pipeline);
    g_weak_ref_init(&input_, input);
}

DecoderPads::~DecoderPads()
{
    g_weak_ref_clear(&pipeline_);
    g_weak_ref_clear(&input_);
}

GstElement* DecoderPads::Pipeline() { return static_cast<GstElement*>(g_weak_ref_get(&pipeline_)); }

GstElement* DecoderPads::Input() { return static_cast<GstElement*>(g_weak_ref_get(&input_)); }

void ConnectDecoderPads(GstElement* decoder, const char* signal, GCallback handler,
                        const std::shared_ptr<DecoderPads>& pads)
{
    g_signal_connect_data(decoder, signal, handler, new std::shared_ptr<DecoderPads>(pads),
                          [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<DecoderPads>*>(data); },
                          GConnectFlags(0));
}

GstElement* NewMoviePipeline(GBytes* bytes, GstElement** decoder)
{
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
    GstElement* decode = gst_element_factory_make("decodebin", nullptr);
    if (!pipeline || !source || !decode) {
        for (GstElement* e : {pipeline, source, decode})
            if (e)
                gst_object_unref(e);
        return nullptr;
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, GiveTasksThePool, gst_object_ref_sink(g_object_new(movie_task_pool_get_type(), nullptr)),
                             gst_object_unref);
    gst_object_unref(bus);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_object_set(source, "stream", stream, nullptr);
    g_object_unref(stream);
    gst_bin_add_many(GST_BIN(pipeline), source, decode, nullptr);
    gst_element_link(source, decode);
    *decoder = decode;
    return pipeline;
}

void DiscardPad(GstElement* pipeline, GstPad* pad)
{
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(pipeline), sink);
    gst_element_sync_state_with_parent(sink);
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    gst_pad_link(pad, input);
    gst_object_unref(input);
}

std::string PadMediaType(GstPad* pad)
{
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    std::string type;
    if (caps && gst_caps_get_size(caps) > 0)
        type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    if (caps)
        gst_caps_unref(caps);
    return type;
}

bool AwaitPreroll(GstElement* pipeline, GstClockTime timeout, const std::atomic<bool>* streamFound,
                  std::string* reason)
{
    constexpr GstClockTime kLook = GST_SECOND / 10;   // how often a stopped demuxer is looked for
    constexpr int kStoppedLooks = 5;
    int stoppedLooks = 0;
    GstBus* bus = gst_element_get_bus(pipeline);
    const GstClockTime deadline = gst_util_get_timestamp() + timeout;
    std::string missing;
    bool done = false, failed = false;
    while (!done && !failed) {
        const GstClockTime now = gst_util_get_timestamp();
        if (now >= deadline) {
            *reason = "it did not start to decode within " + std::to_string(timeout / GST_SECOND) + " seconds";
            failed = true;
            break;
        }
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, std::min(deadline - now, kLook),
            GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ELEMENT | GST_MESSAGE_APPLICATION));
        if (!message) {
            // A demuxer pauses for a moment as it sets out (a seek to find a file's length): only one seen
            // stopped, with nothing said on the bus, at kStoppedLooks looks in a row has given up.
            stoppedLooks = streamFound && !streamFound->load() && DemuxerStopped(pipeline) ? stoppedLooks + 1 : 0;
            if (stoppedLooks >= kStoppedLooks) {
                *reason = missing.empty() ? "its data are damaged or cut short" : ReasonOfError(nullptr, missing);
                failed = true;
            }
            continue;
        }
        stoppedLooks = 0;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
            done = true;
            break;
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            *reason = ReasonOfError(error, missing);
            g_clear_error(&error);
            failed = true;
            break;
        }
        case GST_MESSAGE_ELEMENT:
            if (gst_is_missing_plugin_message(message) && missing.empty())
                missing = MissingPlugin(message);
            break;
        case GST_MESSAGE_APPLICATION: {
            const GstStructure* s = gst_message_get_structure(message);
            if (s && gst_structure_has_name(s, kNoPicturesMessage)) {
                *reason = missing.empty() ? "it holds no pictures" : ReasonOfError(nullptr, missing);
                failed = true;
            }
            break;
        }
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    return done;
}

void DrainBus(GstElement* pipeline, std::string* reason)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    while (GstMessage* message = gst_bus_pop(bus)) {
        if (reason && reason->empty() && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            *reason = ReasonOfError(error, "");
            g_clear_error(&error);
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

void DisposePipeline(GstElement*& pipeline)
{
    if (!pipeline)
        return;
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    pipeline = nullptr;
}
