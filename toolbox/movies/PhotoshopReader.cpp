// PhotoshopReader.cpp - the flattened image of a layered-image ('8BPS') file: the composite the file keeps
// after its layers, which is the picture as its program last showed it. The layers themselves are skipped.
//
// OFFSET SIZE FIELD   (big-endian)
//    0     4  '8BPS'
//    4     2  version: 1, or 2 for the large kind (sides up to 300,000, 4-byte row counts, 8-byte layer length)
//   12     2  channels, 1 to 56
//   14     4  height, 18 4 width (pixels)
//   22     2  bits a channel: 1, 8, 16 (or 32, refused)
//   24     2  colour mode: 0 bitmap, 1 grey, 2 palette, 3 RGB, 4 CMYK, 8 duotone (read as grey); 7
//              multichannel and 9 Lab refused
// Then four sections, each its 4-byte length (the layers' 8 bytes in version 2) and its bytes: colour-mode
// data (a palette's 768 bytes: 256 reds, greens, blues), image resources ('8BIM' blocks; 1005 gives the
// resolution as 16.16 pixels an inch), layers (skipped), and the image: a 2-byte coding (0 raw, 1 run-length;
// the zip codings are refused) and the planes of the channels, each row of each channel after the other
// (run-length: a table of every row's coded bytes first). CMYK inks are stored inverted (255 no ink); a
// bitmap's set bit is black. Channels after the colour ones (alpha, spot colours) are not drawn.
#include "toolbox/movies/GraphicsImportPrivate.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The reader's place in the bytes: every read is checked against what is left.
struct Cursor {
    const unsigned char* p;
    size_t n;
    size_t at;
    bool Has(uint64_t count) const { return at <= n && count <= n - at; }
};

// One row of a channel, decoded into byte channel of every pixel of row y: false when the coded bytes run
// short or past the row.
bool PutRow(const unsigned char* row, size_t length, bool packed, uint32_t width, uint16_t bits, int channel,
            unsigned char* pixels, int stride, uint32_t y, unsigned char* scratch, size_t rowBytes)
{
    const unsigned char* plain = row;
    if (packed) {
        size_t at = 0, out = 0;
        while (at < length && out < rowBytes) {
            const int header = int(int8_t(row[at++]));
            if (header >= 0) {
                const size_t count = size_t(header) + 1;
                if (count > length - at || count > rowBytes - out)
                    return false;
                std::memcpy(scratch + out, row + at, count);
                at += count;
                out += count;
            } else if (header != -128) {
                const size_t count = size_t(1 - header);
                if (at >= length || count > rowBytes - out)
                    return false;
                std::memset(scratch + out, row[at++], count);
                out += count;
            }
        }
        if (out != rowBytes)
            return false;
        plain = scratch;
    } else if (length < rowBytes) {
        return false;
    }
    unsigned char* line = pixels + size_t(y) * size_t(stride);
    for (uint32_t x = 0; x < width; ++x) {
        uint8_t v;
        if (bits == 1)
            v = (plain[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;   // a set bit is black
        else
            v = plain[size_t(x) * (bits / 8)];   // the high byte of a 16-bit sample (big-endian)
        line[4 * size_t(x) + size_t(channel)] = v;
    }
    return true;
}

}  // namespace

PictureRead ReadPhotoshop(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 4 || std::memcmp(p, "8BPS", 4) != 0)
        return PictureRead::None;
    const auto refuse = [why](std::string reason) {
        *why = std::move(reason);
        return PictureRead::Refused;
    };
    Cursor c{p, bytes.size(), 26};
    if (bytes.size() < 26)
        return refuse(Damaged("layered-image"));
    const uint16_t version = Big16(p + 4), channels = Big16(p + 12), bits = Big16(p + 22), mode = Big16(p + 24);
    const uint32_t height = Big32(p + 14), width = Big32(p + 18);
    if ((version != 1 && version != 2) || channels < 1 || channels > 56)
        return refuse(Damaged("layered-image"));
    if (mode == 7 || mode == 9)
        return refuse(std::string("its ") + (mode == 7 ? "multichannel" : "Lab") + " colours are not read");
    if (bits == 32)
        return refuse("its 32-bit channels are not read");
    int colours = 0;
    switch (mode) {
    case 0: colours = bits == 1 ? 1 : 0; break;
    case 1: case 2: case 8: colours = bits == 8 || (bits == 16 && mode != 2) ? 1 : 0; break;
    case 3: colours = bits == 8 || bits == 16 ? 3 : 0; break;
    case 4: colours = bits == 8 || bits == 16 ? 4 : 0; break;
    default: break;
    }
    if (colours == 0 || channels < colours)
        return refuse(Damaged("layered-image"));
    if (!PictureSizeAllowed(width, height))
        return refuse(width && height ? TooLarge(width, height) : Damaged("layered-image"));
    // Colour-mode data: a palette's 768 bytes.
    if (!c.Has(4))
        return refuse(Damaged("layered-image"));
    const uint32_t modeLength = Big32(p + c.at);
    c.at += 4;
    if (!c.Has(modeLength) || (mode == 2 && modeLength < 768))
        return refuse(Damaged("layered-image"));
    const unsigned char* palette = p + c.at;
    c.at += modeLength;
    // Image resources: the resolution, when the file gives it.
    if (!c.Has(4))
        return refuse(Damaged("layered-image"));
    const uint32_t resourcesLength = Big32(p + c.at);
    c.at += 4;
    if (!c.Has(resourcesLength))
        return refuse(Damaged("layered-image"));
    for (size_t at = c.at, end = c.at + resourcesLength; end - at >= 12 && std::memcmp(p + at, "8BIM", 4) == 0;) {
        const uint16_t id = Big16(p + at + 4);
        size_t name = 1 + p[at + 6];
        name += name & 1;
        if (end - at - 6 < name + 4)
            break;
        const uint32_t size = Big32(p + at + 6 + name);
        const size_t data = at + 6 + name + 4;
        if (size > end - data)
            break;
        if (id == 1005 && size >= 12) {
            picture->hRes = FixedOfDotsPerInch(Big32(p + data) / 65536.0);
            picture->vRes = FixedOfDotsPerInch(Big32(p + data + 8) / 65536.0);
        }
        at = data + size + (size & 1);
        if (at > end)
            break;
    }
    c.at += resourcesLength;
    // Layers and masks: skipped whole.
    const size_t layerField = version == 2 ? 8 : 4;
    if (!c.Has(layerField))
        return refuse(Damaged("layered-image"));
    const uint64_t layersLength = version == 2 ? uint64_t(Big32(p + c.at)) << 32 | Big32(p + c.at + 4) : Big32(p + c.at);
    c.at += layerField;
    if (!c.Has(layersLength))
        return refuse(Damaged("layered-image"));
    c.at += size_t(layersLength);
    // The flattened image.
    if (!c.Has(2))
        return refuse(Damaged("layered-image"));
    const uint16_t coding = Big16(p + c.at);
    c.at += 2;
    if (coding == 2 || coding == 3)
        return refuse("its image is zip-coded, which is not read");
    if (coding > 1)
        return refuse(Damaged("layered-image"));
    const bool packed = coding == 1;
    const size_t rowBytes = (size_t(width) * bits + 7) / 8;
    const size_t countBytes = version == 2 ? 4 : 2;
    const uint64_t rows = uint64_t(channels) * height;
    // Every row's bytes are in the file: raw, whole; coded, the table and at least a byte a row.
    if (packed ? !c.Has(rows * countBytes + rows) : !c.Has(uint64_t(colours) * height * rowBytes))
        return refuse(Damaged("layered-image"));
    cairo_surface_t* image = NewPictureSurface(int(width), int(height), false);
    if (!image)
        return refuse(TooLarge(width, height));
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::string scratch(rowBytes, '\0');
    const size_t table = c.at;
    size_t at = packed ? c.at + size_t(rows) * countBytes : c.at;
    bool ok = true;
    for (int channel = 0; channel < colours && ok; ++channel)
        for (uint32_t y = 0; y < height && ok; ++y) {
            size_t length = rowBytes;
            if (packed) {
                const size_t entry = table + (size_t(channel) * height + y) * countBytes;
                length = countBytes == 4 ? Big32(p + entry) : Big16(p + entry);
                if (!c.Has(0) || length > bytes.size() - at) {
                    ok = false;
                    break;
                }
            }
            ok = PutRow(p + at, length, packed, width, bits, channel, pixels, stride, y,
                        reinterpret_cast<unsigned char*>(scratch.data()), rowBytes);
            at += length;
        }
    if (!ok) {
        cairo_surface_destroy(image);
        return refuse(Damaged("layered-image"));
    }
    // The channels' bytes into colours.
    for (uint32_t y = 0; y < height; ++y) {
        unsigned char* line = pixels + size_t(y) * size_t(stride);
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* v = line + 4 * size_t(x);
            uint32_t r = v[0], g = v[0], b = v[0];
            if (mode == 2) {
                r = palette[v[0]];
                g = palette[256 + v[0]];
                b = palette[512 + v[0]];
            } else if (mode == 3) {
                g = v[1];
                b = v[2];
            } else if (mode == 4) {
                // Stored inverted: each byte is the paper left by its ink, so the colour is their product.
                r = uint32_t(v[0]) * v[3] / 255u;
                g = uint32_t(v[1]) * v[3] / 255u;
                b = uint32_t(v[2]) * v[3] / 255u;
            }
            PutPixel(pixels, stride, int(x), int(y), r, g, b, 255u);
        }
    }
    cairo_surface_mark_dirty(image);
    picture->image = image;
    picture->kind = FOUR_CHAR_CODE("8BPS");
    return PictureRead::Read;
}
