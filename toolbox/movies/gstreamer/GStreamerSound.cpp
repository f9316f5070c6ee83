// GStreamerSound.cpp - a movie's sound: a second pipeline over its bytes, from decodebin's first sound
// stream through a volume element to the machine's audio output (autoaudiosink, which falls back to a
// silent sink on a machine without one).
//
// The sound runs on the output's own clock while the movie toolbox moves the pictures by its ticks: each
// start seeks the sound to the movie's time, so the two meet again whenever the movie starts, loops or turns.
// A pipeline that fails once is dropped and the movie plays silently; no call waits longer than its preroll.
#include "toolbox/movies/gstreamer/GStreamerPrivate.h"

#include <algorithm>

namespace {

constexpr GstClockTime kSoundWait = 5 * GST_SECOND;
constexpr double kMaxVolume = 2.0;   // twice the movie's own loudness, as the movie toolbox's 0x200

void SoundPadAdded(GstElement*, GstPad* pad, gpointer data)
{
    DecoderPads& pads = **static_cast<std::shared_ptr<DecoderPads>*>(data);
    if (PadMediaType(pad).rfind("audio/", 0) == 0 && !pads.linked.exchange(true)) {
        if (GstElement* convert = pads.Input()) {
            GstPad* input = gst_element_get_static_pad(convert, "sink");
            gst_pad_link(pad, input);
            gst_object_unref(input);
            gst_object_unref(convert);
        }
        return;
    }
    if (GstElement* pipeline = pads.Pipeline()) {
        DiscardPad(pipeline, pad);
        gst_object_unref(pipeline);
    }
}

// The sound pipeline, prerolled; false when it cannot be made or does not preroll.
bool MakeSound(GStreamerMovie* movie)
{
    GStreamerSound& sound = movie->sound;
    GstElement* decoder = nullptr;
    KeepQuarkArrays();   // the audio outputs autoaudiosink probes are loaded next
    sound.pipeline = NewMoviePipeline(movie->bytes, &decoder);
    if (!sound.pipeline)
        return false;
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    sound.volume = gst_element_factory_make("volume", nullptr);
    GstElement* output = gst_element_factory_make("autoaudiosink", nullptr);
    if (!convert || !resample || !sound.volume || !output) {
        for (GstElement* e : {convert, resample, sound.volume, output})
            if (e)
                gst_object_unref(e);
        sound.volume = nullptr;
        return false;
    }
    ConnectDecoderPads(decoder, "pad-added", G_CALLBACK(SoundPadAdded),
                       std::make_shared<DecoderPads>(sound.pipeline, convert));
    gst_bin_add_many(GST_BIN(sound.pipeline), convert, resample, sound.volume, output, nullptr);
    if (!gst_element_link_many(convert, resample, sound.volume, output, nullptr))
        return false;
    gst_element_set_state(sound.pipeline, GST_STATE_PAUSED);
    std::string reason;
    const bool prerolled = AwaitPreroll(sound.pipeline, kSoundWait, nullptr, &reason);
    KeepQuarkArrays();
    return prerolled;
}

}  // namespace

void PlaySound(GStreamerMovie* movie, int64_t time, double rate, double volume)
{
    GStreamerSound& sound = movie->sound;
    if (!movie->info.sound || !sound.usable)
        return;
    if (rate <= 0) {
        if (sound.pipeline && sound.playing)
            gst_element_set_state(sound.pipeline, GST_STATE_PAUSED);
        sound.playing = false;
        return;
    }
    if (!sound.pipeline && !MakeSound(movie)) {
        DisposeSound(&sound);
        sound.usable = false;
        return;
    }
    std::string failure;
    DrainBus(sound.pipeline, &failure);
    if (!failure.empty()) {
        DisposeSound(&sound);
        sound.usable = false;
        return;
    }
    SetSoundVolume(movie, volume);
    const int64_t start = std::clamp<int64_t>(time, 0, movie->info.duration);
    gst_element_seek(sound.pipeline, rate, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                     GST_SEEK_TYPE_SET, start, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    gst_element_set_state(sound.pipeline, GST_STATE_PLAYING);
    sound.playing = true;
}

void SetSoundVolume(GStreamerMovie* movie, double volume)
{
    if (movie->sound.volume)
        g_object_set(movie->sound.volume, "volume", std::clamp(volume, 0.0, kMaxVolume), nullptr);
}

void DisposeSound(GStreamerSound* sound)
{
    DisposePipeline(sound->pipeline);
    sound->volume = nullptr;
    sound->playing = false;
}
