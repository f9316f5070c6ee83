// BenchDocuments.h - documents for the data-sheet benchmarks: the application's start-up steps a document
// needs, and new documents (made as the New command makes them, on the headless display) whose sheet holds
// numbers.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/CellBlock.h"
#include "core/MemReserve.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "framework/DialogDescription.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowTable.h"
#include "shell/Shell.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"


#include <memory>

namespace bench_documents {

constexpr int16_t kFullWidth = 255;   // columns 1-255 hold values

// The application's start-up steps a document needs.
inline bool Ready()
{
    static const bool ready = [] {
        const int16_t resources = OpenApplicationResFile();
        if (resources < 0)
            return false;
        UseResFile(resources);
        initQuartzCFMDrawing();
        if (InstallDrawingFlippers() != noErr || InstallChartFlippers() != noErr || InstallDialogFlippers() != noErr)
            return false;
        SetupBeziers();
        if (!CreateHitPort() || LoadConfig() != noErr)
            return false;
        InitDashes();
        InitPatterns();
        InitTheColors();
        if (GutsInit() != noErr)
            return false;
        InitChartGlobals();
        InitPolyBuilder();
        return InitWindowStorage() == 1;
    }();
    return ready;
}

// A new document whose data sheet holds numbers in rows 1 to rows of columns 1 to lastColumn; typed: with
// format 0, as numbers typed or pasted into empty cells are stored.
inline std::unique_ptr<test_support::DataDocumentFixture> Document(int16_t rows, int16_t lastColumn,
                                                                   bool typed = false)
{
    auto doc = std::make_unique<test_support::DataDocumentFixture>();
    Handle cells = doc->Cells();
    CellSetSize(cells, rows, lastColumn);
    for (int16_t column = 1; column <= lastColumn; ++column)
        for (int16_t row = 1; row <= rows; ++row) {
            CellValueRec cell{};
            cell.flags = typed ? kCellNumber | kCellFormatted : kCellNumber;
            cell.n.number = row * 0.5 + column;
            CellSet(doc->Cells(), &cell, row, column);
        }
    return doc;
}

}  // namespace bench_documents
