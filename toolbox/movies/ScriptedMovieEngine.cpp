// ScriptedMovieEngine.cpp - the scripted movie engine: reads and writes movie scripts, draws each frame as
// a box of its grey, and logs every call.
#include "toolbox/movies/ScriptedMovieEngine.h"

#include "toolbox/memory/Handles.h"
#include "toolbox/movies/Movies.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// Turns a short text script into a movie whose frames are flat greys, and notes engine calls in a
// shared log. Open parses the script into a heap record kept in the media's private pointer;
// Flatten, Poster and DrawFrame read that record until Close frees it, so they need a media that
// opened successfully. The log is one list for all movies and lasts until cleared. Enter, Poster
// and refused opens add no line to it.
constexpr int kMaxSide = 2000, kMaxDuration = 36000, kMaxFrames = 64;
constexpr size_t kMaxScript = 4096;   // bytes: a longer file is no script of ours

struct ScriptRec {
    int width = 0, height = 0, volume = 256, duration = 0;
    std::vector<int> greys;
};

std::vector<std::string> gLog;

bool InRange(long v, long low, long high) { return v >= low && v <= high; }

// Fills out only when the whole script is accepted, so a refused script leaves it untouched.
// Keywords may come in any order after the first line, and a repeated box, volume or duration
// replaces the earlier one.
bool Parse(const uint8_t* bytes, size_t length, ScriptRec* out)
{
    if (!bytes || length == 0 || length > kMaxScript)
        return false;
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), length));
    std::string line;
    if (!std::getline(in, line) || line != "scripted-movie")
        return false;
    ScriptRec s;
    bool box = false;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string key;
        long a = 0, b = 0;
        words >> key;
        if (key == "box" && (words >> a >> b) && InRange(a, 1, kMaxSide) && InRange(b, 1, kMaxSide)) {
            s.width = int(a), s.height = int(b), box = true;
        } else if (key == "volume" && (words >> a) && InRange(a, -256, 256)) {
            s.volume = int(a);
        } else if (key == "duration" && (words >> a) && InRange(a, 0, kMaxDuration)) {
            s.duration = int(a);
        } else if (key == "frame" && (words >> a) && InRange(a, 0, 255) && s.greys.size() < kMaxFrames) {
            // Also reached by an unknown keyword, a missing or out-of-range number, and a 65th
            // frame.
            s.greys.push_back(int(a));
        } else {
            return false;
        }
        // A word left after the numbers refuses the script, so "volume 10 20" fails.
        std::string rest;
        if (words >> rest)
            return false;
    }
    if (!box)
        return false;
    *out = s;
    return true;
}

const ScriptRec& Script(const MovieMediaRec* media) { return *static_cast<const ScriptRec*>(media->media); }

void PaintGrey(const Rect* box, int grey)
{
    RGBColor saved;
    GetForeColor(&saved);
    // Spreads 8 bits over 16 by repeating the byte: 255 gives 65535 and 128 gives 0x8080.
    const uint16_t g = uint16_t(grey * 0x101);
    const RGBColor c = {g, g, g};
    RGBForeColor(&c);
    PaintRect(box);
    RGBForeColor(&saved);
}

OSErr Enter() { return noErr; }

OSErr Open(const uint8_t* bytes, size_t length, MovieMediaRec* media, std::string* why)
{
    ScriptRec s;
    if (!Parse(bytes, length, &s)) {
        *why = "it is no movie script";
        return couldNotResolveDataRef;
    }
    // Top, left, bottom, right: height comes before width. Parse's limit of 2000 keeps both within
    // 16 bits.
    media->naturalBox = {0, 0, int16_t(s.height), int16_t(s.width)};
    media->volume = int16_t(s.volume);
    media->duration = s.duration;
    // The media owns this copy until Close deletes it.
    media->media = new ScriptRec(s);
    gLog.push_back("open " + std::to_string(s.width) + "x" + std::to_string(s.height));
    return noErr;
}

void Close(MovieMediaRec* media)
{
    delete static_cast<ScriptRec*>(media->media);
    media->media = nullptr;
    gLog.push_back("close");
}

OSErr Flatten(const MovieMediaRec* media, Handle h)
{
    const ScriptRec& s = Script(media);
    std::string text = "scripted-movie\nbox " + std::to_string(s.width) + " " + std::to_string(s.height)
                       + "\nvolume " + std::to_string(s.volume) + "\nduration " + std::to_string(s.duration) + "\n";
    for (int grey : s.greys)
        text += "frame " + std::to_string(grey) + "\n";
    // Resizing can move the block, so *h is read only after this succeeds. The text gets no
    // closing zero; its length is the handle's size.
    SetHandleSize(h, int32_t(text.size()));
    if (MemError() != noErr)
        return memFullErr;
    std::memcpy(*h, text.data(), text.size());
    gLog.push_back("flatten");
    return noErr;
}

PicHandle Poster(const MovieMediaRec* media)
{
    const ScriptRec& s = Script(media);
    const Rect frame = media->naturalBox;
    PicHandle pic = OpenPicture(&frame);
    if (!pic)
        return nullptr;
    // Painted while the picture is open, so the box is recorded in it.
    PaintGrey(&frame, s.greys.empty() ? 255 : s.greys.front());
    ClosePicture();
    return pic;
}

void DrawFrame(const MovieMediaRec* media, int32_t time, const Rect* box)
{
    const ScriptRec& s = Script(media);
    gLog.push_back("draw " + std::to_string(time));
    if (s.greys.empty())
        return PaintGrey(box, 255);
    // With 4 frames over 600 ticks, time 150 gives 150 * 4 / 600 = 1, the second frame. Time 600
    // gives 4, which the next line holds to 3, the last. The product is 64-bit so it cannot
    // overflow, and a zero duration shows the first frame.
    size_t i = s.duration > 0 ? size_t(int64_t(time) * int64_t(s.greys.size()) / s.duration) : 0;
    PaintGrey(box, s.greys[std::min(i, s.greys.size() - 1)]);
}

void RateChanged(const MovieMediaRec*, int32_t, int32_t rate, int16_t) { gLog.push_back("rate " + std::to_string(rate)); }

}  // namespace

const MovieEngineRec kScriptedMovieEngine = {
    .name = "scripted",
    .Enter = Enter,
    .Open = Open,
    .Close = Close,
    .Flatten = Flatten,
    .Poster = Poster,
    .DrawFrame = DrawFrame,
    .RateChanged = RateChanged,
};

// Writes the same layout as Flatten without checking ranges: a width of 0 gives text that Parse
// refuses.
std::string ScriptedMovieScript(int width, int height, int volume, int duration, std::initializer_list<int> greys)
{
    std::string text = "scripted-movie\nbox " + std::to_string(width) + " " + std::to_string(height) + "\nvolume "
                       + std::to_string(volume) + "\nduration " + std::to_string(duration) + "\n";
    for (int grey : greys)
        text += "frame " + std::to_string(grey) + "\n";
    return text;
}

// Refers to the live log, so later engine calls and clearing change what the caller sees.
const std::vector<std::string>& ScriptedMovieLog() { return gLog; }
void ClearScriptedMovieLog() { gLog.clear(); }
