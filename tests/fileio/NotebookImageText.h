// NotebookImageText.h - a notebook's memory image as text, handle by handle, for comparing a document before a
// save with the one read back: the header and sheet records byte by byte (handle fields and the fields a
// file never stores left out), and every linked handle's contents in their place (element tables by their
// dump, chart lists with their charts' lists).
#pragma once

#include "toolbox/printing/Printing.h"

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "tests/support/ElementDump.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fileio_test {

using Range = std::pair<size_t, size_t>;

// Offsets of the notebook record a file never stores, or that hold handles (compared by contents).
inline const std::vector<Range>& NotebookSkipped()
{
    static const std::vector<Range> ranges = {
        {48, 68},      // colour table (rebuilt), gather and chart lists, a word, calculation list (rebuilt)
        {74, 78},      // the legacy drawing's window
        {86, 94},      // two never-stored words of the legacy drawing
        {126, 130},    // and a third
        {154, 174},    // print records A-E: a common file keeps the print objects instead
        {202, 210},    // movies, split information
        {220, 224},    // info list
        {240, 244},    // the 20-byte array's last 4 bytes
        {318, 326},    // two never-stored words
        {582, 618},    // link locations, extended and spot colours, pictures, print header, the four print
                       // objects (all by contents)
        {618, 1812},   // the id tables and the bytes after them: rebuilt when the document is linked
        {1814, 1838},  // never-stored words, colour list and fonts (by contents)
        {1848, 1868},  // data links, window blocks (made from the open windows at each save), blind data,
                       // drawings, window data
        {1885, 1886},  // the pad bytes of the two page formats
        {1905, 1906},
    };
    return ranges;
}

inline const std::vector<Range>& SheetSkipped()
{
    static const std::vector<Range> ranges = {{1102, 1106}, {1142, 1146}, {1158, 1162}};
    return ranges;
}

inline const std::vector<Range>& DrawingSkipped()
{
    static const std::vector<Range> ranges = {{2, 6}, {14, 22}, {86, 90}, {98, 102}};
    return ranges;
}

inline void DumpBytes(std::ostringstream& out, const uint8_t* p, size_t n, const std::vector<Range>& skipped)
{
    for (size_t i = 0; i < n; ++i) {
        bool skip = false;
        for (const Range& r : skipped)
            skip = skip || (i >= r.first && i < r.second);
        if (skip)
            continue;
        char b[32];
        std::snprintf(b, sizeof b, "%zu:%02x ", i, p[i]);
        out << b;
    }
    out << '\n';
}

inline void DumpHandle(std::ostringstream& out, const char* name, Handle h)
{
    out << name << ' ';
    if (!h) {
        out << "none\n";
        return;
    }
    const Size n = GetHandleSize(h);
    out << n << " bytes ";
    DumpBytes(out, reinterpret_cast<const uint8_t*>(*h), static_cast<size_t>(n), {});
}

inline uint32_t Word(Handle h, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, *h + offset, 4);
    return v;
}

// A chart list item by item: the record without its two handles, then each list's contents.
inline void DumpChartList(std::ostringstream& out, Handle chartList)
{
    if (!chartList) {
        out << "charts none\n";
        return;
    }
    out << "charts " << GetListCount(chartList, 0) << '\n';
    int16_t id = -32768;
    while (GetNextOffset(chartList, 0, &id) != 0 && id != 32767) {
        const int32_t size = GetItemSize(chartList, 0, id);
        if (id == 0 || size == 0)
            continue;
        std::vector<uint8_t> record(static_cast<size_t>(size));
        GetListItem(chartList, 0, id, record.data(), size);
        out << "chart " << id << ' ';
        DumpBytes(out, record.data(), record.size(), {{0, 4}, {20, 24}});
        if (record.size() == 24) {
            uint32_t format = 0, dataTypes = 0;
            std::memcpy(&format, record.data(), 4);
            std::memcpy(&dataTypes, record.data() + 20, 4);
            DumpHandle(out, "  format list", Handle::FromId(format));
            DumpHandle(out, "  data types", Handle::FromId(dataTypes));
        }
    }
}

inline std::string NotebookImageText(Handle notebook)
{
    std::ostringstream out;
    NoteBookRec nb;
    std::memcpy(&nb, *notebook, sizeof nb);
    out << "notebook ";
    DumpBytes(out, reinterpret_cast<const uint8_t*>(*notebook), sizeof nb, NotebookSkipped());
    DumpHandle(out, "gather", nb.gatherList);
    DumpChartList(out, nb.chartList);
    DumpHandle(out, "link locations", nb.importLinks);
    DumpHandle(out, "extended colours", nb.customColors);
    DumpHandle(out, "spot colours", nb.spotColors);
    if (nb.printHeader && GetHandleSize(nb.printHeader) == 356) {
        // Its value is a cell: the bytes past an empty cell's flags, or past a number and its format, are not stored.
        const bool empty = (*nb.printHeader)[4] == 0;
        out << "print header ";
        DumpBytes(out, reinterpret_cast<const uint8_t*>(*nb.printHeader), 356, {{empty ? 6u : 18u, 262u}});
    } else {
        DumpHandle(out, "print header", nb.printHeader);
    }
    // The print objects by their stored forms (their ids are made anew by each read).
    for (uint32_t id : {nb.dataPrintSettings.Id(), nb.dataPageFormat.Id(), nb.drawPrintSettings.Id(),
                        nb.drawPageFormat.Id()}) {
        CFDataRef data = nullptr;
        if (PMPrintSettingsCreateDataRepresentation(PMPrintSettings::FromId(id), &data) != noErr)
            PMPageFormatCreateDataRepresentation(PMPageFormat::FromId(id), &data);
        out << "print object " << (data ? std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                                                      size_t(CFDataGetLength(data)))
                                        : std::string("none"))
            << '\n';
        if (data)
            CFRelease(data);
    }
    DumpHandle(out, "colour list", nb.colorList);
    DumpHandle(out, "fonts", nb.fontList);
    DumpHandle(out, "data links", nb.links);
    const Size sheetBytes = GetHandleSize(notebook) - static_cast<Size>(sizeof nb);
    out << "sheet records " << sheetBytes / static_cast<Size>(sizeof(SheetRec)) << " rest "
        << sheetBytes % static_cast<Size>(sizeof(SheetRec)) << '\n';
    for (int16_t i = 0; i < nb.sheetCount && (i + 1) * sizeof(SheetRec) <= static_cast<size_t>(sheetBytes); ++i) {
        const size_t at = sizeof nb + sizeof(SheetRec) * static_cast<size_t>(i);
        out << "sheet " << i << ' ';
        DumpBytes(out, reinterpret_cast<const uint8_t*>(*notebook) + at, sizeof(SheetRec), SheetSkipped());
        const Handle content = Handle::FromId(Word(notebook, at + 1102));
        uint32_t flags = 0;
        std::memcpy(&flags, *notebook + at + 66, 4);
        if (content && (flags & kSheetFlagsNotData) == 0) {
            // A cell block's free space is not part of its cells: compared as the block compacted.
            Handle copy = content;
            HandToHand(&copy);
            CellCompact(copy);
            DumpHandle(out, "  cells", copy);
            DisposeHandle(copy);
        } else if (content && (flags & kSheetFlagSorter) != 0 && GetHandleSize(content) >= 4) {
            // The transition list's records (100 bytes after a 4-byte head) have pad bytes in their memory
            // form after the name (33) and at the end of the sound (81), written 0xFB.
            std::vector<Range> pads;
            for (Size k = 4; k + 100 <= GetHandleSize(content); k += 100)
                for (size_t pad : {33, 81})
                    pads.push_back({static_cast<size_t>(k) + pad, static_cast<size_t>(k) + pad + 1});
            out << "  transitions ";
            DumpBytes(out, reinterpret_cast<const uint8_t*>(*content), static_cast<size_t>(GetHandleSize(content)), pads);
        } else {
            DumpHandle(out, "  content", content);
        }
        const Handle extra = Handle::FromId(Word(notebook, at + 1142));
        if (extra && (flags & (kSheetFlagText | kSheetFlagOutliner)) != 0 && GetHandleSize(extra) >= 26) {
            // The outline's text handles (the editing text, the items' texts) are built when it is shown.
            std::vector<Range> handles = {{14, 22}};
            for (Size k = 26; k + 22 <= GetHandleSize(extra); k += 22)
                handles.push_back({static_cast<size_t>(k + 18), static_cast<size_t>(k + 22)});
            out << "  outline ";
            DumpBytes(out, reinterpret_cast<const uint8_t*>(*extra), static_cast<size_t>(GetHandleSize(extra)), handles);
        } else if (extra && (flags & kSheetFlagSorter) != 0) {
            // The sorter record's memory form has a pad byte at 271 (written 0xFB).
            out << "  sorter ";
            DumpBytes(out, reinterpret_cast<const uint8_t*>(*extra), static_cast<size_t>(GetHandleSize(extra)),
                      {{271, 272}});
        } else {
            DumpHandle(out, "  extra", extra);
        }
    }
    if (nb.drawings) {
        const Size n = GetHandleSize(nb.drawings) / static_cast<Size>(sizeof(DrawRec));
        out << "drawings " << n << " of " << nb.drawingCount << '\n';
        for (Size i = 0; i < n; ++i) {
            const size_t at = sizeof(DrawRec) * static_cast<size_t>(i);
            out << "drawing " << i << ' ';
            DumpBytes(out, reinterpret_cast<const uint8_t*>(*nb.drawings) + at, sizeof(DrawRec), DrawingSkipped());
            const Handle elements = Handle::FromId(Word(nb.drawings, at + 14));
            if (elements && elements.Id() != kNoWindowMarker)
                out << test_support::DumpElements(ElementTableHandle(elements));
            const Handle info = Handle::FromId(Word(nb.drawings, at + 18));
            if (info.Id() != kNoWindowMarker)
                DumpHandle(out, "  draw data", info);
        }
    } else {
        out << "drawings none\n";
    }
    return out.str();
}

// The first line where two images differ, or "" when they are the same.
inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string lx, ly;
    for (int line = 1;; ++line) {
        const bool gx = static_cast<bool>(std::getline(x, lx));
        const bool gy = static_cast<bool>(std::getline(y, ly));
        if (!gx && !gy)
            return "";
        if (!gx || !gy || lx != ly) {
            size_t k = 0;
            while (k < lx.size() && k < ly.size() && lx[k] == ly[k])
                ++k;
            const size_t from = k > 60 ? k - 60 : 0;
            return "line " + std::to_string(line) + " (" + lx.substr(0, 24) + "):\n  before: " + lx.substr(from, 200) +
                   "\n  after:  " + ly.substr(from, 200);
        }
    }
}

}  // namespace fileio_test
