// ElementDump.h - an element table written as text, one line per element of the display list (front first),
// and the comparison of such a dump with a golden file kept under tests/chart/golden/.
//
// A line holds: the index, type, flags, chart info (part id, series, category), defining rectangle and
// bounds (top, left, bottom, right), anchor point (v, h); for a poly-list element its points (v, h); for a
// label its text and the width and height of its label record; for a symbol set the point number and
// centre of each symbol. Coordinates are large coordinates.
//
// Goldens are committed files. A test never writes one that is missing; with CORVANTINE_UPDATE_GOLDENS set
// in the environment the comparison rewrites the golden from the dump instead (and still fails when it
// differed, so a regenerated golden is always looked at).
#pragma once

#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

namespace element_dump {

inline std::string Rect(const LargeRectRec& r)
{
    std::ostringstream out;
    out << '(' << r.top << ',' << r.left << ',' << r.bottom << ',' << r.right << ')';
    return out.str();
}

// The points of poly-list item |offset| in |list| (single form: uint16 count, then v/h pairs; the multi form
// of type 35: int32 size, int32 polygon count, then single-form polygons separated by " |").
inline std::string PolyPoints(Handle list, int32_t offset, int16_t type)
{
    if (!list || offset < 0)
        return " pts=none";
    const int32_t size = GetHandleSize(list);
    const char* base = *list;
    std::ostringstream out;
    auto single = [&](int32_t at) -> int32_t {
        uint16_t n = 0;
        if (at + 2 > size)
            return -1;
        std::memcpy(&n, base + at, 2);
        if (at + 2 + 8 * int32_t(n) > size)
            return -1;
        for (uint16_t i = 0; i < n; ++i) {
            LargePointRec p;
            std::memcpy(&p, base + at + 2 + 8 * i, sizeof p);
            out << " (" << p.v << ',' << p.h << ')';
        }
        return at + 2 + 8 * int32_t(n);
    };
    out << " pts=";
    if (type == kDrawingTypeCMultiPoly) {
        int32_t count = 0;
        if (offset + 8 > size)
            return " pts=bad";
        std::memcpy(&count, base + offset + 4, 4);
        int32_t at = offset + 8;
        for (int32_t k = 0; k < count && at >= 0; ++k) {
            if (k)
                out << " |";
            at = single(at);
        }
        if (at < 0)
            return " pts=bad";
    } else if (single(offset) < 0) {
        return " pts=bad";
    }
    return out.str();
}

// The label record of a label element (keyed by its text id in the table's text list): text, width, height.
inline std::string LabelText(ElementTableHandle table, const ElementRec& e)
{
    Handle texts = (*table)->textList;
    if (!texts)
        return " text=none";
    const int16_t id = e.attr.text.labelTextId;
    const Ptr item = GetListItemPtr(texts, 0, id, 20);
    if (!item)
        return " text=none";
    const int32_t length = GetItemSize(texts, 0, id);
    int32_t width = 0;
    int32_t height = 0;
    std::memcpy(&width, item, 4);
    std::memcpy(&height, item + 4, 4);
    std::string text(item + 20, size_t(length > 20 ? length - 20 : 0));
    if (const size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    std::ostringstream out;
    out << " text=\"" << text << "\" w=" << width << " h=" << height;
    return out.str();
}

// The symbols of a symbol-set element (its data handle: a 4-byte header, then 16 bytes per symbol): the
// point number and centre (v, h) of each.
inline std::string SymbolList(const ElementRec& e)
{
    if (!e.data)
        return " syms=none";
    std::ostringstream out;
    out << " syms=";
    const int32_t size = GetHandleSize(e.data);
    for (int32_t at = 4; at + 16 <= size; at += 16) {
        int16_t point = 0;
        int32_t v = 0, h = 0;
        std::memcpy(&point, *e.data + at + 6, 2);
        std::memcpy(&v, *e.data + at + 8, 4);
        std::memcpy(&h, *e.data + at + 12, 4);
        out << ' ' << point << ":(" << v << ',' << h << ')';
    }
    return out.str();
}

}  // namespace element_dump

// The fields in which element got differs from want, named, "" when none does: type, rotation, flags, the
// three rectangles and points of its place, its attributes byte for byte, its chart info and its type data.
// Links, handles and the class procedure are not compared (a copy has its own).
inline std::string ElementDifferences(const ElementRec& got, const ElementRec& want)
{
    std::ostringstream out;
    auto field = [&](const char* name, bool same, const std::string& a, const std::string& b) {
        if (!same)
            out << name << ' ' << a << " want " << b << "; ";
    };
    auto same = [](const LargeRectRec& a, const LargeRectRec& b) {
        return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
    };
    field("type", got.type == want.type, std::to_string(got.type), std::to_string(want.type));
    field("rotation", got.rotation == want.rotation, std::to_string(got.rotation), std::to_string(want.rotation));
    field("flags", got.flags == want.flags, std::to_string(got.flags), std::to_string(want.flags));
    field("bounds", same(got.bounds, want.bounds), element_dump::Rect(got.bounds), element_dump::Rect(want.bounds));
    field("defRect", same(got.defRect, want.defRect), element_dump::Rect(got.defRect), element_dump::Rect(want.defRect));
    field("origin", got.origin.v == want.origin.v && got.origin.h == want.origin.h,
          std::to_string(got.origin.v) + "," + std::to_string(got.origin.h),
          std::to_string(want.origin.v) + "," + std::to_string(want.origin.h));
    field("attributes", std::memcmp(&got.attr, &want.attr, sizeof got.attr) == 0, "differ", "");
    field("chart info", got.partId == want.partId && got.series == want.series && got.category == want.category,
          std::to_string(got.series), std::to_string(want.series));
    field("typeData", std::memcmp(got.typeData, want.typeData, sizeof got.typeData) == 0, "differ", "");
    return out.str();
}


inline std::string DumpElements(ElementTableHandle table)
{
    std::ostringstream out;
    const OSErr status = ForEachLinked(table, [&](int16_t i) {
        const ElementRec e = *ElementAt(table, i);
        out << i << " type=" << e.type << " flags=0x" << std::hex << e.flags << std::dec << " part=" << e.partId
            << " s=" << e.series << " c=" << e.category << " def=" << element_dump::Rect(e.defRect)
            << " bounds=" << element_dump::Rect(e.bounds) << " anchor=(" << e.origin.v << ',' << e.origin.h << ')';
        if (e.flags & kElemFlagPolyList)
            out << element_dump::PolyPoints(e.subTable ? e.subTable : (*table)->polyList, e.polyOffset, e.type);
        if (e.type == kDrawingTypeLabel || e.type == kDrawingTypeValueLabel)
            out << element_dump::LabelText(table, e);
        if (e.type == kDrawingTypeFSymbol)
            out << element_dump::SymbolList(e);
        out << '\n';
    });
    if (status != noErr)
        out << "damaged table: " << status << '\n';
    return out.str();
}

inline std::string GoldenPath(const std::string& name)
{
    return std::string(CORVANTINE_SOURCE_DIR) + "/tests/chart/golden/" + name + ".txt";
}

// Compares a dump with tests/chart/golden/<name>.txt; a missing golden fails.
inline void ExpectMatchesGolden(const std::string& dump, const std::string& name)
{
    const std::string path = GoldenPath(name);
    std::ifstream in(path, std::ios::binary);
    std::string golden;
    if (in) {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        golden = buffer.str();
    }
    if (std::getenv("CORVANTINE_UPDATE_GOLDENS") && golden != dump) {
        std::ofstream(path, std::ios::binary) << dump;
        ADD_FAILURE() << "golden " << path << " rewritten: look at it and run again";
        return;
    }
    ASSERT_TRUE(in) << "no golden " << path << " (set CORVANTINE_UPDATE_GOLDENS=1 to make it)";
    EXPECT_EQ(dump, golden) << "element dump differs from " << path;
}

}  // namespace test_support
