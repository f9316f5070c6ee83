// MovieFixtures.cpp - the movie fixtures, made by a GStreamer pipeline run to its end.
#include "tests/support/movies/MovieFixtures.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace test_support {

namespace {

// The pipeline in gst-launch syntax. The muxer is named mux in each of the three forms, so that
// the sound branch, written after the picture branch, can link to it with "mux.".
std::string Pipeline(const std::string& path, const MovieSpec& spec)
{
    std::ostringstream p;
    const char* encode = spec.kind == MovieKind::kWebM  ? "vp8enc deadline=1 ! webmmux name=mux"
                         : spec.kind == MovieKind::kOgg ? "theoraenc ! oggmux name=mux"
                                                        : "jpegenc ! qtmux name=mux";
    const char* soundEncode = spec.kind == MovieKind::kQuickTime ? "audioconvert ! audio/x-raw,format=S16LE"
                                                                 : "audioconvert ! vorbisenc";
    p << "videotestsrc num-buffers=" << spec.frames << " pattern=" << spec.pattern << " ! video/x-raw,width="
      << spec.width << ",height=" << spec.height << ",framerate=30/1 ! " << encode << " ! filesink location=\""
      << path << "\"";
    // Enough whole buffers to cover the pictures: 30 frames last 44100 samples, 44100 / 1024 gives
    // 43, and the added one makes 44 buffers, or 45056 samples.
    if (spec.sound)
        p << " audiotestsrc num-buffers=" << spec.frames * 44100 / 30 / 1024 + 1
          << " samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=1 ! " << soundEncode << " ! mux.";
    return p.str();
}

}  // namespace

// Blocks until the pipeline reports its end or an error, or a minute has passed. why is written
// only on failure, and must not be null.
bool MakeMovieFile(const std::string& path, const MovieSpec& spec, std::string* why)
{
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        *why = error ? error->message : "GStreamer did not start";
        g_clear_error(&error);
        return false;
    }
    GstElement* pipeline = gst_parse_launch(Pipeline(path, spec).c_str(), &error);
    // gst_parse_launch can return a pipeline and set an error as well; that counts as a failure
    // here, and the partial pipeline is released.
    if (!pipeline || error) {
        *why = error ? error->message : "the fixture's pipeline could not be made";
        g_clear_error(&error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Encoding a second of small pictures takes a fraction of this.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // message is null when the wait timed out; the general text below then stands as the reason.
    bool made = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!made) {
        *why = "the fixture's pipeline did not finish";
        if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            gst_message_parse_error(message, &error, nullptr);
            *why = error->message;
            g_clear_error(&error);
        }
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // GStreamer wants an element back in the NULL state before its last reference goes; this also
    // makes the sink close its file.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return made;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Movie MovieOfFile(const std::string& path, OSErr* err)
{
    // The toolbox takes a Pascal string: the length in byte 0, then the characters. A path longer
    // than 255 bytes is cut to fit.
    Str255 name;
    name[0] = uint8_t(std::min<size_t>(path.size(), 255));
    std::memcpy(name + 1, path.data(), name[0]);
    FSSpec file{};
    FSMakeFSSpec(0, 0, name, &file);
    int16_t ref = 0;
    OSErr e = OpenMovieFile(&file, &ref, fsRdPerm);
    Movie movie = 0;
    if (e == noErr) {
        e = NewMovieFromFile(&movie, ref, nullptr, nullptr, 0, nullptr);
        // The file is closed whether or not a movie was made from it; e keeps the result of
        // NewMovieFromFile.
        CloseMovieFile(ref);
    }
    if (err)
        *err = e;
    return movie;
}

std::string WithUnknownCodec(const std::string& quickTimeBytes)
{
    std::string bytes = quickTimeBytes;
    // The sample description names the codec by four characters: JPEG pictures are 'jpeg'.
    const size_t at = bytes.find("jpeg");
    // The new code has the same four-byte length, so sizes and offsets stored in the file still
    // hold. Only the first "jpeg" is replaced; bytes without one come back unchanged.
    if (at != std::string::npos)
        bytes.replace(at, 4, "zzzz");
    return bytes;
}

}  // namespace test_support
