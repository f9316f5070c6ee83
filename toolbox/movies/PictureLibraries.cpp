// PictureLibraries.cpp - loading the picture codecs by their shared-object names, as the build found them.
#include "toolbox/movies/PictureLibraries.h"
#include "toolbox/SharedObjects.h"

#include <dlfcn.h>

namespace {

// The library of that name, loaded for the process's life; null when it cannot be.
void* Open(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// The leading && lets a call list expand into one chain after true, which stops at the first
// symbol that does not resolve. It expects variables named library and calls where it is expanded.
#define CORVANTINE_RESOLVE_CALL(name) &&ResolveSymbol(library, #name, &calls.name)

template <typename Calls, typename Resolve>
const Calls* Load(const char* soname, Resolve resolve)
{
    void* library = Open(soname);
    if (!library)
        return nullptr;
    // One table exists for each instantiation, and it is static so that the returned pointer stays
    // valid. A table left half filled by a failed resolve is not handed out.
    static Calls calls;
    return resolve(library, calls) ? &calls : nullptr;
}

}  // namespace

const JpegLibraryRec* JpegLibrary()
{
    // The static is initialised once, even with several threads calling, and a null result is kept
    // too: a library that failed to load is not tried again in this process.
    static const JpegLibraryRec* const calls = Load<JpegLibraryRec>(CORVANTINE_JPEG_SONAME,
        [](void* library, JpegLibraryRec& calls) { return true CORVANTINE_JPEG_CALLS(CORVANTINE_RESOLVE_CALL); });
    return calls;
}

const OpenJpegLibraryRec* OpenJpegLibrary()
{
    static const OpenJpegLibraryRec* const calls = Load<OpenJpegLibraryRec>(CORVANTINE_OPENJPEG_SONAME,
        [](void* library, OpenJpegLibraryRec& calls) {
            return true CORVANTINE_OPENJPEG_CALLS(CORVANTINE_RESOLVE_CALL);
        });
    return calls;
}

const TiffLibraryRec* TiffLibrary()
{
    static const TiffLibraryRec* const calls = Load<TiffLibraryRec>(CORVANTINE_TIFF_SONAME,
        [](void* library, TiffLibraryRec& calls) { return true CORVANTINE_TIFF_CALLS(CORVANTINE_RESOLVE_CALL); });
    return calls;
}

const WebPLibraryRec* WebPLibrary()
{
    static const WebPLibraryRec* const calls = Load<WebPLibraryRec>(CORVANTINE_WEBP_SONAME,
        [](void* library, WebPLibraryRec& calls) {
            void* const demuxer = Open(CORVANTINE_WEBP_DEMUX_SONAME);
            // Both libraries must load and resolve in full, otherwise the whole record is refused
            // and still images are not read either.
            if (!demuxer || !(true CORVANTINE_WEBP_CALLS(CORVANTINE_RESOLVE_CALL)))
                return false;
            // The macro resolves from whatever library names, so it is pointed at the second
            // handle before the second list expands.
            library = demuxer;   // the container reader's calls
            return true CORVANTINE_WEBP_DEMUX_CALLS(CORVANTINE_RESOLVE_CALL);
        });
    return calls;
}

const PixbufLibraryRec* PixbufLibrary()
{
    static const PixbufLibraryRec* const calls = Load<PixbufLibraryRec>(CORVANTINE_PIXBUF_SONAME,
        [](void* library, PixbufLibraryRec& calls) {
            return true CORVANTINE_PIXBUF_CALLS(CORVANTINE_RESOLVE_CALL);
        });
    return calls;
}
