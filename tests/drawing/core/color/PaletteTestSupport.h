// PaletteTestSupport.h - a current document with a 122-entry grey colour list and its colour table, for the
// colour, device and palette tests.
#pragma once

#include "drawing/core/color/ColorEntries.h"
#include "framework/Utilities.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

namespace palette_test {

inline DocColorsRec& Doc()
{
    static DocColorsRec doc;
    return doc;
}

// A registered current document whose colour index i is the grey 80 i / 10000 (0 white, 1 black).
struct CurrentDocument {
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
    Handle notebook = document.notebook;
    CurrentDocument()
    {
        DocColorsRec& doc = Doc();
        doc = {};
        doc.colorList = THandle<ColorListRec>(NewHandleClear(2 + 16 * kDocumentColorCount));
        (**doc.colorList).count = kDocumentColorCount;
        for (int i = 0; i < kDocumentColorCount; ++i) {
            int16_t v = int16_t(80 * i);
            (**doc.colorList).entries[i] = {v, v, v, 0, 0, 0, int16_t(10000 - v), 0};
        }
        (**doc.colorList).entries[0] = {10000, 10000, 10000, 0, 0, 0, 0, 0};
        (**doc.colorList).entries[1] = {0, 0, 0, 0, 0, 0, 10000, 0};
        (**doc.colorList).entries[5] = {0, 0, 10000, 10000, 10000, 0, 0, 0};   // blue
        SetColorServices({.DocumentColors = [](Handle) { return &Doc(); }});
    }
    void BuildTable()
    {
        if (Doc().colorTable)
            DisposeHandle(Doc().colorTable);
        Doc().colorTable = ColorListToColorTable(Doc().colorList);
    }
    ~CurrentDocument()
    {
        DocColorsRec& doc = Doc();
        DeleteHandle(doc.colorList);
        DeleteHandle(doc.extendedColors);
        DeleteHandle(doc.spotColors);
        DeleteHandle(doc.colorTable);
        doc = {};
        SetColorServices({});
    }
};

}  // namespace palette_test
