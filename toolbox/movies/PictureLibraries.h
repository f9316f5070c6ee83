// PictureLibraries.h - the picture codecs (libjpeg, OpenJPEG, libtiff, libwebp and gdk-pixbuf) loaded the
// first time a picture of their kind is read or written, not at start-up.
//
// The codecs and what only they pull in (LERC, JBIG, zstd, lzma and deflate under libtiff; gdk-pixbuf's
// GModule) serve only pictures placed on pages or exported in their formats: a command that draws a chart
// maps none of them. Each library's calls keep its own signatures (taken from its headers), so a mismatch is
// a compile error here; a call its header writes as a macro or an inline function is listed under the name
// it expands to (jpeg_CreateCompress for jpeg_create_compress, WebPDemuxInternal for WebPDemux).
#pragma once

#include <cstddef>
#include <cstdio>   // before jpeglib.h, which uses FILE without including it

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <jpeglib.h>
#include <openjpeg.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <webp/demux.h>

#define CORVANTINE_JPEG_CALLS(X)                                                                              \
    X(jpeg_std_error) X(jpeg_CreateCompress) X(jpeg_CreateDecompress) X(jpeg_destroy_compress)                \
    X(jpeg_destroy_decompress) X(jpeg_mem_dest) X(jpeg_mem_src) X(jpeg_set_defaults) X(jpeg_set_quality)      \
    X(jpeg_start_compress) X(jpeg_write_scanlines) X(jpeg_finish_compress) X(jpeg_read_header)                \
    X(jpeg_start_decompress) X(jpeg_read_scanlines) X(jpeg_finish_decompress)
#define CORVANTINE_OPENJPEG_CALLS(X)                                                                          \
    X(opj_image_create) X(opj_image_destroy) X(opj_set_default_encoder_parameters)                            \
    X(opj_set_default_decoder_parameters) X(opj_stream_create) X(opj_stream_default_create)                   \
    X(opj_stream_destroy) X(opj_stream_set_user_data) X(opj_stream_set_user_data_length)                      \
    X(opj_stream_set_read_function) X(opj_stream_set_write_function) X(opj_stream_set_skip_function)          \
    X(opj_stream_set_seek_function) X(opj_create_compress) X(opj_create_decompress) X(opj_destroy_codec)      \
    X(opj_setup_encoder) X(opj_setup_decoder) X(opj_set_info_handler) X(opj_set_warning_handler)              \
    X(opj_set_error_handler) X(opj_start_compress) X(opj_encode) X(opj_end_compress) X(opj_read_header)       \
    X(opj_set_decoded_components) X(opj_decode) X(opj_end_decompress)
#define CORVANTINE_TIFF_CALLS(X)                                                                              \
    X(TIFFOpenOptionsAlloc) X(TIFFOpenOptionsFree) X(TIFFOpenOptionsSetMaxSingleMemAlloc)                     \
    X(TIFFOpenOptionsSetErrorHandlerExtR) X(TIFFOpenOptionsSetWarningHandlerExtR) X(TIFFClientOpenExt)        \
    X(TIFFClose) X(TIFFGetField) X(TIFFGetFieldDefaulted) X(TIFFIsTiled) X(TIFFScanlineSize64)                \
    X(TIFFReadScanline) X(TIFFRGBAImageOK) X(TIFFRGBAImageBegin) X(TIFFRGBAImageGet) X(TIFFRGBAImageEnd)
#define CORVANTINE_WEBP_CALLS(X) X(WebPDecodeRGBAInto)
#define CORVANTINE_WEBP_DEMUX_CALLS(X)                                                                        \
    X(WebPDemuxInternal) X(WebPDemuxGetI) X(WebPDemuxGetFrame) X(WebPDemuxReleaseIterator) X(WebPDemuxDelete)
#define CORVANTINE_PIXBUF_CALLS(X)                                                                            \
    X(gdk_pixbuf_loader_new_with_type) X(gdk_pixbuf_loader_write) X(gdk_pixbuf_loader_close)                  \
    X(gdk_pixbuf_loader_get_pixbuf) X(gdk_pixbuf_get_width) X(gdk_pixbuf_get_height)                          \
    X(gdk_pixbuf_get_n_channels) X(gdk_pixbuf_get_bits_per_sample) X(gdk_pixbuf_get_colorspace)               \
    X(gdk_pixbuf_get_has_alpha) X(gdk_pixbuf_get_rowstride) X(gdk_pixbuf_read_pixels)

#define CORVANTINE_LIBRARY_CALL(name) decltype(&::name) name;
struct JpegLibraryRec {
    CORVANTINE_JPEG_CALLS(CORVANTINE_LIBRARY_CALL)
};
struct OpenJpegLibraryRec {
    CORVANTINE_OPENJPEG_CALLS(CORVANTINE_LIBRARY_CALL)
};
struct TiffLibraryRec {
    CORVANTINE_TIFF_CALLS(CORVANTINE_LIBRARY_CALL)
};
struct WebPLibraryRec {   // libwebp's decoder and libwebpdemux's container reader
    CORVANTINE_WEBP_CALLS(CORVANTINE_LIBRARY_CALL)
    CORVANTINE_WEBP_DEMUX_CALLS(CORVANTINE_LIBRARY_CALL)
};
struct PixbufLibraryRec {
    CORVANTINE_PIXBUF_CALLS(CORVANTINE_LIBRARY_CALL)
};
#undef CORVANTINE_LIBRARY_CALL

// Each library's calls, loaded on the first call (once for the process, from any thread) and kept loaded:
// what they make may live as long as the process. Null when the library cannot be loaded or lacks one of
// them, which a caller answers as a format it has no reader or writer for.
const JpegLibraryRec* JpegLibrary();
const OpenJpegLibraryRec* OpenJpegLibrary();
const TiffLibraryRec* TiffLibrary();
const WebPLibraryRec* WebPLibrary();
const PixbufLibraryRec* PixbufLibrary();
