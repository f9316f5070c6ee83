// WebPReader.cpp - WebP pictures through libwebp: the still image, or an animation's first frame on its
// canvas (transparent around the frame). The canvas's and the frame's sizes are checked before anything is
// decoded, and the frame must lie on the canvas.
#include "toolbox/movies/GraphicsImportPrivate.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <string>
#include <vector>

// Bytes without the RIFF and WEBP marks return None with why and picture untouched, while a
// failure after that sets why and returns Refused. Frame 1 is decoded into a tightly packed RGBA
// buffer, then copied pixel by pixel to its offset on a cleared surface of the canvas's size. The
// picture is filled in only once all of this has succeeded.
PictureRead ReadWebP(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0)
        return PictureRead::None;
    const auto refuse = [why](std::string reason) {
        *why = std::move(reason);
        return PictureRead::Refused;
    };
    // Only points at the caller's bytes, so they must stay unchanged until the demuxer is deleted.
    const WebPData data = {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPDemuxer* demux = WebPDemux(&data);
    if (!demux)
        return refuse(Damaged("WebP"));
    const uint32_t width = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH), height = WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
    if (!PictureSizeAllowed(width, height)) {
        WebPDemuxDelete(demux);
        // A canvas with a zero side counts as damaged, not as too large.
        return refuse(width && height ? TooLarge(width, height) : Damaged("WebP"));
    }
    WebPIterator frame{};
    // Frames are numbered from 1; 0 would ask for the last one.
    if (!WebPDemuxGetFrame(demux, 1, &frame)) {
        WebPDemuxDelete(demux);
        return refuse(Damaged("WebP"));
    }
    const uint64_t frameWidth = uint64_t(frame.width), frameHeight = uint64_t(frame.height);
    const uint64_t left = uint64_t(frame.x_offset), top = uint64_t(frame.y_offset);
    // The 64-bit sums cannot wrap: on a canvas 100 wide, a frame 60 wide at left 50 reaches 110
    // and is refused.
    const bool fits = frame.width > 0 && frame.height > 0 && left + frameWidth <= width && top + frameHeight <= height;
    std::vector<uint8_t> rgba;
    bool decoded = false;
    if (fits) {
        rgba.resize(size_t(frameWidth * frameHeight * 4));
        decoded = WebPDecodeRGBAInto(frame.fragment.bytes, frame.fragment.size, rgba.data(), rgba.size(),
                                     int(frameWidth * 4)) != nullptr;
    }
    // An opaque frame smaller than the canvas still needs alpha for the uncovered border.
    const bool alpha = frame.has_alpha || frameWidth != width || frameHeight != height;
    WebPDemuxReleaseIterator(&frame);
    WebPDemuxDelete(demux);
    if (!decoded)
        return refuse(Damaged("WebP"));
    cairo_surface_t* image = NewPictureSurface(int(width), int(height), alpha);
    if (!image)
        return refuse(TooLarge(width, height));
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::memset(pixels, 0, size_t(stride) * height);   // transparent around the frame
    for (uint64_t y = 0; y < frameHeight; ++y)
        for (uint64_t x = 0; x < frameWidth; ++x) {
            const uint8_t* p = rgba.data() + (y * frameWidth + x) * 4;
            PutPixel(pixels, stride, int(left + x), int(top + y), p[0], p[1], p[2], alpha ? p[3] : 255u);
        }
    // Cairo must be told that the pixels were written directly.
    cairo_surface_mark_dirty(image);
    picture->image = image;
    picture->kind = FOUR_CHAR_CODE("WEBP");
    return PictureRead::Read;
}
