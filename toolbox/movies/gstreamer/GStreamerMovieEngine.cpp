// GStreamerMovieEngine.cpp - the engine record over the module: loading it at the first movie, the frames
// drawn into ports and pictures, the bytes kept for flattening, and the sound told of each start and stop.
//
// Owns the loaded module (kept for the process's life: GStreamer's threads and registry outlive any movie)
// and, per movie, a GStreamerMedia record: the file's bytes (which the module reads in place), the module's
// movie, and its natural box. No GStreamer header is read here; the module is the only code that calls it.
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"

#include "toolbox/movies/gstreamer/GStreamerModule.h"

#include "toolbox/memory/Handles.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/movies/Movies.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr int64_t kNanosecondsASecond = 1'000'000'000;
constexpr double kFullVolume = 0x100;
constexpr Fixed kScreenResolution = 72 << 16;   // the poster picture: 72 dots per inch, one pixel a point

struct GStreamerMedia {
    std::vector<uint8_t> bytes;   // the file as read: the module decodes these, Flatten gives them back
    GStreamerMovie* movie = nullptr;
    GStreamerMovieInfoRec info;
};

// The module, once loaded; the reason it could not be, once it failed (the first failure sticks).
const GStreamerModuleRec* gModule = nullptr;
std::string gFailure;
bool gStarted = false;

std::string ModulePath(std::string* reason)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *reason = "cannot find the running program's folder: " + ec.message();
        return std::string();
    }
    return (exe.parent_path() / ".." / "lib" / "corvantine" / kMovieModuleFile).lexically_normal().string();
}

// Loads the module and starts GStreamer; null with gFailure set when either cannot be done.
const GStreamerModuleRec* Module()
{
    if (gModule || !gFailure.empty())
        return gModule;
    const std::string path = ModulePath(&gFailure);
    if (path.empty())
        return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        gFailure = "cannot load the movie module: " + std::string(why ? why : path.c_str());
        return nullptr;
    }
    using Entry = const GStreamerModuleRec* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, CORVANTINE_MOVIE_MODULE_ENTRY));
    const GStreamerModuleRec* module = entry ? entry() : nullptr;
    if (!module || module->size != sizeof(GStreamerModuleRec) || !module->Start || !module->Open ||
        !module->Close || !module->Frame || !module->Sound || !module->SoundVolume) {
        dlclose(handle);
        gFailure = "the movie module " + path + " does not belong to this program";
        return nullptr;
    }
    std::string why;
    if (!module->Start(&why)) {
        gFailure = why;   // GStreamer's libraries stay loaded: they cannot be unloaded once started
        return nullptr;
    }
    gStarted = true;
    gModule = module;
    return gModule;
}

GStreamerMedia& Media(const MovieMediaRec* media) { return *static_cast<GStreamerMedia*>(media->media); }

// Ticks and nanoseconds both ways, exactly: tick t is the instant t / 60 seconds, rounded down to a nanosecond.
int64_t Nanoseconds(int32_t ticks) { return int64_t(ticks) * kNanosecondsASecond / 60; }
int32_t Ticks(int64_t nanoseconds) { return int32_t(nanoseconds * 60 / kNanosecondsASecond); }
int32_t TicksUp(int64_t nanoseconds) { return int32_t((nanoseconds * 60 + kNanosecondsASecond - 1) / kNanosecondsASecond); }

double VolumeOf(int16_t volume) { return volume <= 0 ? 0.0 : volume / kFullVolume; }

// A pixel map over the frame's pixels (rows of B, G, R, x: the toolbox's native 32-bit order).
PixMap FrameBits(const GStreamerFrameRec& frame)
{
    PixMap pm{};
    pm.baseAddr = reinterpret_cast<Ptr>(const_cast<uint8_t*>(frame.pixels));
    // Rows wider than rowBytes can say are read as exactly the width: the frames' rows are (BGRx is
    // always packed to whole pixels).
    pm.rowBytes = int16_t(0x8000 | (frame.rowBytes <= 0x3FFF ? frame.rowBytes : 0));
    pm.bounds = {0, 0, int16_t(frame.height), int16_t(frame.width)};
    pm.pixelType = 16;
    pm.pixelSize = 32;
    pm.cmpCount = 3;
    pm.cmpSize = 8;
    pm.pixelFormat = k32BGRAPixelFormat;
    pm.hRes = pm.vRes = kScreenResolution;
    return pm;
}

// Copies the frame into box of the current port, scaled, clipped as the port clips a copy.
void CopyFrame(const GStreamerFrameRec& frame, const Rect* box)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port || EmptyRect(box))
        return;
    const PixMap bits = FrameBits(frame);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    ForeColor(blackColor);   // a colour copy maps black..white onto the fore and back colours
    BackColor(whiteColor);
    CopyBits(reinterpret_cast<const BitMap*>(&bits), GetPortBitMapForCopyBits(port), &bits.bounds, box, srcCopy,
             nullptr);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

// ---- the engine's procedures ----

OSErr Enter()
{
    // The module is looked for, not loaded: loading it maps GStreamer, which waits for the first movie.
    std::string reason;
    const std::string path = ModulePath(&reason);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) ? OSErr(noErr) : OSErr(movieToolboxUninitialized);
}

OSErr Open(const uint8_t* bytes, size_t length, MovieMediaRec* media, std::string* why)
{
    const GStreamerModuleRec* module = Module();
    if (!module) {
        *why = "movies cannot play: " + gFailure;
        return movieToolboxUninitialized;
    }
    auto* m = new GStreamerMedia;
    m->bytes.assign(bytes, bytes + length);
    m->movie = module->Open(m->bytes.data(), m->bytes.size(), &m->info, why);
    if (!m->movie) {
        delete m;
        return couldNotResolveDataRef;
    }
    media->naturalBox = {0, 0, int16_t(m->info.height), int16_t(m->info.width)};
    media->volume = int16_t(kFullVolume);
    media->duration = Ticks(m->info.duration);
    media->media = m;
    return noErr;
}

void Close(MovieMediaRec* media)
{
    auto* m = static_cast<GStreamerMedia*>(media->media);
    if (!m)
        return;
    gModule->Close(m->movie);
    delete m;
    media->media = nullptr;
}

OSErr Flatten(const MovieMediaRec* media, Handle h)
{
    const std::vector<uint8_t>& bytes = Media(media).bytes;
    SetHandleSize(h, Size(bytes.size()));
    if (MemError() != noErr)
        return memFullErr;
    std::memcpy(*h, bytes.data(), bytes.size());
    return noErr;
}

PicHandle Poster(const MovieMediaRec* media)
{
    GStreamerMedia& m = Media(media);
    GStreamerFrameRec frame;
    std::string why;
    if (!gModule->Frame(m.movie, 0, &frame, &why))
        return PicHandle();
    const Rect box = media->naturalBox;
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &box, CTabHandle(), nullptr, 0) != noErr || !world)
        return PicHandle();
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    CopyFrame(frame, &box);
    SetGWorld(savedPort, savedDevice);
    PicHandle poster = PictureOfWorld(world, &box, kScreenResolution, kScreenResolution);
    DisposeGWorld(world);
    return poster;
}

void DrawFrame(const MovieMediaRec* media, int32_t time, const Rect* box)
{
    GStreamerMedia& m = Media(media);
    GStreamerFrameRec frame;
    std::string why;
    if (gModule->Frame(m.movie, Nanoseconds(time), &frame, &why))
        CopyFrame(frame, box);
}

void RateChanged(const MovieMediaRec* media, int32_t time, int32_t rate, int16_t volume)
{
    gModule->Sound(Media(media).movie, Nanoseconds(time), rate / 65536.0, VolumeOf(volume));
}

void VolumeChanged(const MovieMediaRec* media, int16_t volume)
{
    gModule->SoundVolume(Media(media).movie, VolumeOf(volume));
}

// The frame steps away: the first tick that lies in it (its start rounded up to a whole tick; a frame
// shorter than a tick, its start rounded down).
int32_t StepTime(const MovieMediaRec* media, int32_t time, int32_t steps)
{
    GStreamerMedia& m = Media(media);
    std::string why;
    int32_t at = time;
    for (int32_t i = 0; i < std::abs(steps); ++i) {
        GStreamerFrameRec frame;
        if (!gModule->Frame(m.movie, Nanoseconds(at), &frame, &why))
            break;
        // The next frame starts where this one ends (or a little before, when times are rounded to
        // milliseconds); the one before is the frame that shows just before this one's start.
        GStreamerFrameRec other;
        const int64_t toward = steps > 0 ? frame.end : frame.start - 1;
        if (toward < 0 || toward >= m.info.duration || !gModule->Frame(m.movie, toward, &other, &why) ||
            other.start == frame.start)
            break;
        const int32_t up = TicksUp(other.start);
        at = Nanoseconds(up) < other.end ? up : Ticks(other.start);
    }
    return std::clamp(at, int32_t(0), media->duration);
}

}  // namespace

const MovieEngineRec kGStreamerMovieEngine = {
    .name = "gstreamer",
    .Enter = Enter,
    .Open = Open,
    .Close = Close,
    .Flatten = Flatten,
    .Poster = Poster,
    .DrawFrame = DrawFrame,
    .RateChanged = RateChanged,
    .VolumeChanged = VolumeChanged,
    .StepTime = StepTime,
};

bool GStreamerMovieEngineStarted() { return gStarted; }
