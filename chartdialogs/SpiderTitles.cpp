// SpiderTitles.cpp - the titles of a spider chart's axis dialogs, which name the spoke's category.
#include "chartdialogs/AxisTitles.h"

#include "chart/types2d/SpiderCharts.h"
#include "chartdialogs/DialogDriver.h"
#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "toolbox/memory/Handles.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Appends bytes to a length-prefixed string, as many as fit in 255.
void Append(unsigned char* s, const unsigned char* bytes, size_t n)
{
    n = std::min<size_t>(n, 255 - s[0]);
    std::memcpy(s + 1 + s[0], bytes, n);
    s[0] = uint8_t(s[0] + n);
}

}  // namespace

void SpiderDialogTitle(const unsigned char* title, int16_t titleIndex, int16_t dialogWidth, unsigned char* out)
{
    std::memcpy(out, title, size_t(title[0]) + 1);
    int16_t count = 0;
    Handle names = SpiderCats(&count);
    if (!names || count <= 0) {
        DisposeHandle(names);
        return;
    }
    // Category n of the zero-terminated names (the first for n 1 or less).
    const std::string all(*names, size_t(GetHandleSize(names)));
    DisposeHandle(names);
    size_t at = 0;
    for (int16_t n = 2; n <= gl_currentOrientation && n <= count; ++n) {
        const size_t end = all.find('\0', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    std::string name = all.substr(at, all.find('\0', at) == std::string::npos ? std::string::npos : all.find('\0', at) - at);
    const size_t room = titleIndex == 6 ? 25 : 11;
    if (name.size() + room >= 255)
        return;
    auto compose = [&](const std::string& shown, bool cut) {
        out[0] = 0;
        Append(out, reinterpret_cast<const unsigned char*>(shown.data()), shown.size());
        if (cut) {
            unsigned char mark[256] = {};
            QVGetIndString(mark, 4021, 23);
            Append(out, mark + 1, mark[0]);
        }
        Append(out, reinterpret_cast<const unsigned char*>(" "), 1);
        Append(out, title + 1, title[0]);
    };
    compose(name, false);
    const int16_t limit = int16_t(dialogWidth - 40);
    while (!name.empty() && UTF8StringWidth(out) > limit) {
        // One character off the end: a UTF-8 sequence is never split.
        size_t cut = name.size() - 1;
        while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
        compose(name, true);
    }
}

