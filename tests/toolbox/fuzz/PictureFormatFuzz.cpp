// PictureFormatFuzz.cpp - the bytes of one picture format (the build names it: PICTURE_FORMAT) as another
// program may hand them over, in a file or a drop: they give a graphics importer or a refusal with a reason;
// an importer's natural bounds and description agree and are within the limits, its picture (in pixels and
// in points) is real, and it draws into a world. One target per format, each on its own corpus.
//
// Input: the picture's bytes; when they do not begin with one of the format's marks, the first mark is
// written over their start, so that every input reaches the format's reader.
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

struct FormatRec {
    const char* name;
    std::vector<std::string_view> marks;   // at offset 0; the first is written when none is there
    size_t secondAt;                       // a second mark's offset (WebP's), 0 for none
    std::string_view second;
};

const FormatRec& Format()
{
    using namespace std::string_view_literals;
    static const FormatRec kFormats[] = {
        {"tiff", {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv}, 0, {}},
        {"gif", {"GIF89a"sv, "GIF87a"sv}, 0, {}},
        {"bmp", {"BM"sv}, 0, {}},
        {"ico", {"\0\0\1\0"sv}, 0, {}},
        {"xpm", {"/* XPM */"sv}, 0, {}},
        {"xbm", {"#define "sv}, 0, {}},
        {"tga", {}, 0, {}},
        {"webp", {"RIFF"sv}, 8, "WEBP"sv},
        {"jp2", {"\0\0\0\x0CjP  \r\n\x87\n"sv, "\xFF\x4F\xFF\x51"sv}, 0, {}},
        {"psd", {"8BPS"sv}, 0, {}},
    };
    for (const FormatRec& f : kFormats)
        if (std::strcmp(f.name, PICTURE_FORMAT) == 0)
            return f;
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const FormatRec& format = Format();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bool marked = format.marks.empty();
    for (std::string_view mark : format.marks)
        marked = marked || bytes.compare(0, mark.size(), mark) == 0;
    if (!marked) {
        const std::string_view mark = format.marks.front();
        if (bytes.size() < mark.size())
            bytes.resize(mark.size());
        bytes.replace(0, mark.size(), mark);
    }
    if (!format.second.empty()) {
        if (bytes.size() < format.secondAt + format.second.size())
            bytes.resize(format.secondAt + format.second.size());
        bytes.replace(format.secondAt, format.second.size(), format.second);
    }

    GraphicsImportComponent importer = nullptr;
    const OSErr err = GetGraphicsImporterForBytes(bytes.data(), bytes.size(), &importer);
    if (err != noErr) {
        Check(importer == nullptr && (err == cantFindHandler || err == codecBadDataErr));
        Check(err != codecBadDataErr || !GraphicsImportRefusal().empty());
        return 0;
    }
    Rect natural{};
    Check(GraphicsImportGetNaturalBounds(importer, &natural) == noErr);
    Check(natural.top == 0 && natural.left == 0 && natural.bottom > 0 && natural.right > 0);
    Check(int64_t(natural.bottom) * natural.right <= (int64_t(64) << 20));
    ImageDescriptionHandle description;
    Check(GraphicsImportGetImageDescription(importer, &description) == noErr);
    Check((**description).width == natural.right && (**description).height == natural.bottom);
    Check((**description).hRes >= 0x10000 && (**description).vRes >= 0x10000);
    DisposeHandle(description);
    // Pictures of every allowed size get this far: only small ones are made pictures of, to keep runs fast.
    if (int32_t(natural.bottom) * natural.right <= 128 * 128) {
        for (bool points : {false, true}) {
            PicHandle picture;
            const OSErr made = points ? GraphicsImportGetAsPictureInPoints(importer, &picture)
                                      : GraphicsImportGetAsPicture(importer, &picture);
            Check(made != noErr || bool(picture));
            if (picture)
                KillPicture(picture);
        }
    }
    // Drawn into a small world when it is no larger than a page's picture commonly is: scaling down the
    // largest allowed pictures is cairo's work, and would take most of the run.
    if (int32_t(natural.bottom) * natural.right > 1024 * 1024) {
        CloseComponent(importer);
        return 0;
    }
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        Rect bounds = {0, 0, 32, 32};
        Check(NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0) == noErr);
        return w;
    }();
    Rect dest = {2, 2, 30, 30};
    GraphicsImportSetGWorld(importer, world, nullptr);
    GraphicsImportSetDestRect(importer, &dest);
    Check(GraphicsImportDraw(importer) == noErr);
    CloseComponent(importer);
    return 0;
}
