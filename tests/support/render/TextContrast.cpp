// TextContrast.cpp - the contrast of each drawn text with what it lies on.
#include "tests/support/render/TextContrast.h"

#include "core/SparseList.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace render_support {

namespace {

// A pixel counts as the text's own colour when no channel is further than this from it: the glyphs'
// solid middles, not their anti-aliased edges.
constexpr int kOwnColour = 40;
// A box with less than this share of other pixels shows nothing but the text's colour.
constexpr double kLeastGround = 0.05;

// The linear-light value of one sRGB channel. Only the low byte counts, so a caller can pass a
// whole colour shifted down without masking it. Channels up to 10 take the straight part of the
// curve (10 / 255 = 0.039) and 11 and up the power part; 0x80 gives about 0.216.
double Linear(uint32_t channel)
{
    const double c = double(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Compares the three colour bytes and leaves out the top one, so alpha has no say. The tolerance
// holds for each channel on its own, not for their sum.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// The array starts as opaque black, which is the answer if GetColorData leaves it alone.
// Components are pinned to 0..1 before scaling, so that one out of range cannot spill into the
// next channel's byte.
uint32_t ColourOf(int16_t index)
{
    CGFloat c[5] = {0, 0, 0, 1, 1};
    bool spot = false;
    char name[64] = {};
    GetColorData(index, false, c, &spot, name);
    auto byte = [](CGFloat v) { return uint32_t(std::lround(std::clamp(double(v), 0.0, 1.0) * 255.0)); };
    return byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

// A list item holds 20 bytes ahead of its characters: an item of 26 bytes gives 6 characters, one
// of 20 or fewer gives "". The text also ends at its first zero byte.
std::string TextOf(ElementTableHandle table, const ElementRec& e)
{
    Handle texts = (*table)->textList;
    const int16_t id = e.attr.text.labelTextId;
    const Ptr item = texts ? GetListItemPtr(texts, 0, id, 20) : nullptr;
    if (!item)
        return "";
    const int32_t length = GetItemSize(texts, 0, id);
    std::string text(item + 20, size_t(length > 20 ? length - 20 : 0));
    if (const size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// The colour most of the box shows besides the text's own; the text's colour when nothing else shows.
uint32_t GroundOf(const Picture& picture, int left, int top, int right, int bottom, uint32_t text)
{
    // Counts exact colours, so a flat ground outweighs the many shades of the glyph edges. A
    // ground within 40 of the text in each channel is taken for text: #000000 on #202020 counts no
    // other pixel and the text's own colour comes back.
    std::map<uint32_t, long> counts;
    long all = 0, other = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t p = picture.RGB(x, y);
            ++all;
            if (Near(p, text, kOwnColour))
                continue;
            ++other;
            ++counts[p];
        }
    }
    // In a box of 200 pixels, 9 others are too few to be a ground. The test for an empty map also
    // keeps the dereference below off the end iterator.
    if (counts.empty() || double(other) < kLeastGround * double(all))
        return text;
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

}  // namespace

// The weights add up to 1, so white gives 1. Bits above each channel are dropped in Linear.
double RelativeLuminance(uint32_t rgb)
{
    return 0.2126 * Linear(rgb >> 16) + 0.7152 * Linear(rgb >> 8) + 0.0722 * Linear(rgb);
}

// The 0.05 keeps the divisor above zero for black. #777777 on white gives 1.05 / 0.234, about
// 4.48, just under the default minimum.
double ContrastRatio(uint32_t a, uint32_t b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> TextContrasts(DocWindow window, ElementTableHandle table, const Picture& picture)
{
    std::vector<TextContrast> out;
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return out;
    do {
        // Refers to the element the loop stands on, so it is used up before NextInLoop. A continue
        // in this do loop still runs the NextInLoop condition and so moves on.
        const ElementRec& e = *loop.element;
        if (e.type != kDrawingTypeLabel)
            continue;
        // The corners are put in order after mapping and cut to the picture, because GroundOf
        // reads pixels without a bounds check; right and bottom are exclusive.
        Point topLeft{}, bottomRight{};
        LargeToLocal(window, e.bounds.top, e.bounds.left, &topLeft);
        LargeToLocal(window, e.bounds.bottom, e.bounds.right, &bottomRight);
        const int left = std::max(0, int(std::min(topLeft.h, bottomRight.h)));
        const int right = std::min(picture.width, int(std::max(topLeft.h, bottomRight.h)));
        const int top = std::max(0, int(std::min(topLeft.v, bottomRight.v)));
        const int bottom = std::min(picture.height, int(std::max(topLeft.v, bottomRight.v)));
        if (left >= right || top >= bottom)
            continue;
        TextContrast t;
        t.index = loop.index;
        t.partId = e.partId;
        t.series = e.series;
        t.category = e.category;
        t.text = TextOf(table, e);
        t.textColor = ColourOf(e.attr.text.color);
        t.ground = GroundOf(picture, left, top, right, bottom, t.textColor);
        t.ratio = ContrastRatio(t.textColor, t.ground);
        out.push_back(t);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return out;
}

std::string UnreadableTexts(DocWindow window, ElementTableHandle table, const Picture& picture, double minimum)
{
    std::ostringstream out;
    for (const TextContrast& t : TextContrasts(window, table, picture)) {
        if (t.ratio >= minimum)
            continue;
        // The buffer takes just the numbers and colours; the label's text goes straight to the
        // stream, so a long one is not cut.
        char line[160];
        std::snprintf(line, sizeof line, "part %d series %d category %d: #%06X on #%06X, ratio %.2f: ",
                      int(t.partId), int(t.series), int(t.category), unsigned(t.textColor), unsigned(t.ground),
                      t.ratio);
        out << line << '"' << t.text << "\"\n";
    }
    return out.str();
}

}  // namespace render_support
