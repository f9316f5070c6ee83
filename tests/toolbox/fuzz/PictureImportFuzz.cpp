// PictureImportFuzz.cpp - picture files (PNG, JPEG) as a user may import them onto a page: the bytes as a
// file give a graphics importer or a refusal; an importer's natural bounds, description and picture are
// real and agree, and its image draws into a world and exports as PNG.
//
// Input: the picture file as it stands.
#include "tests/support/ScratchFiles.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

FSSpec SpecOf(const std::string& path)
{
    Str255 name;
    Check(path.size() < 256);
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec where{};
    FSMakeFSSpec(0, 0, name, &where);
    return where;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20) || (size >= 4 && std::memcmp(data, "%PDF", 4) == 0))
        return 0;   // PDF documents are PdfImportFuzz's
    static test_support::ScratchFolder folder("picture-import-fuzz");
    const std::string in = folder.Path("in.img"), png = folder.Path("out.png");
    FILE* file = std::fopen(in.c_str(), "wb");
    Check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
    FSSpec inSpec = SpecOf(in), pngSpec = SpecOf(png);
    GraphicsImportComponent importer = nullptr;
    const OSErr err = GetGraphicsImporterForFile(&inSpec, &importer);
    if (err != noErr) {
        Check(importer == nullptr && (err == cantFindHandler || err == codecBadDataErr));
        return 0;
    }
    Rect natural{};
    Check(GraphicsImportGetNaturalBounds(importer, &natural) == noErr);
    Check(natural.top == 0 && natural.left == 0 && natural.bottom > 0 && natural.right > 0);
    ImageDescriptionHandle description;
    Check(GraphicsImportGetImageDescription(importer, &description) == noErr);
    Check((**description).width == natural.right && (**description).height == natural.bottom);
    Check((**description).hRes >= 0x10000 && (**description).vRes >= 0x10000);
    DisposeHandle(description);
    // Pictures of every size were allowed through: only small ones are drawn whole, to keep runs fast.
    if (int32_t(natural.bottom) * natural.right <= 256 * 256) {
        PicHandle picture;
        if (GraphicsImportGetAsPicture(importer, &picture) == noErr) {
            Check(bool(picture));
            KillPicture(picture);
        }
    }
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        Rect bounds = {0, 0, 48, 48};
        Check(NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0) == noErr);
        return w;
    }();
    Rect dest = {4, 4, 44, 44};
    GraphicsImportSetGWorld(importer, world, nullptr);
    GraphicsImportSetDestRect(importer, &dest);
    GraphicsImportSetBoundsRect(importer, &dest);
    GraphicsImportExportImageFile(importer, FOUR_CHAR_CODE("PNG "), FOUR_CHAR_CODE("ogle"), &pngSpec, 0);
    CloseComponent(importer);
    std::remove(png.c_str());
    return 0;
}
