// AxisRoute.h - the sheet of the value-axis route, shared by its headless and desktop tests: three series
// over ten categories (names in row 0, categories in column 0), values up to 92 so that the automatic value
// axis runs from 0 to 100, and the whole block selected.
#pragma once

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/windows/Toolbars.h"

#include <cstdio>
#include <cstring>

namespace route_test {

// The window's picture below its toolbar and its information bar, which tells where the pointer last was.
constexpr int kInfoBarRows = kToolbarStripHeight + 30;
// The zoom at which the whole chart shows in the route's window: 75 %.
constexpr uint32_t kRouteScale = 0x00030004;
inline render_support::Picture PageOf(const render_support::Picture& window)
{
    return render_support::Cropped(window, 0, kInfoBarRows, window.width, window.height - kInfoBarRows);
}

constexpr int16_t kRouteRows = 11, kRouteColumns = 4;   // with the names' row and the categories' column

// Fills the current sheet of the window's notebook and selects it: 0 when every cell was stored. The sheet
// is looked up again after the cells are stored, which may move the notebook.
inline OSErr FillAxisRouteSheet(DocWindow window)
{
    if (!WindowSheet(window))
        return paramErr;
    const Handle content = WindowSheet(window)->content;
    static const double kValues[10][3] = {{12, 30, 45}, {18, 34, 52}, {25, 41, 60}, {31, 47, 66}, {38, 52, 71},
                                          {44, 58, 77}, {50, 63, 82}, {57, 70, 86}, {63, 74, 90}, {70, 80, 92}};
    static const char* const kSeries[3] = {"North", "South", "West"};
    auto set = [&](int16_t row, int16_t column, const CellValueRec& value) -> OSErr {
        if (OSErr err = CellExpandSize(content, row, column))
            return err;
        return CellSet(content, &value, row, column);
    };
    for (int16_t c = 0; c < 3; ++c) {
        CellValueRec name{};
        name.flags = kCellText;
        std::strncpy(name.text, kSeries[c], 255);
        if (OSErr err = set(0, int16_t(c + 1), name))
            return err;
    }
    for (int16_t r = 0; r < 10; ++r) {
        CellValueRec category{};
        category.flags = kCellText;
        std::snprintf(category.text, sizeof category.text, "Week %d", r + 1);
        if (OSErr err = set(int16_t(r + 1), 0, category))
            return err;
        for (int16_t c = 0; c < 3; ++c) {
            CellValueRec value{};
            value.flags = kCellNumber;
            value.n.number = kValues[r][c];
            if (OSErr err = set(int16_t(r + 1), int16_t(c + 1), value))
                return err;
        }
    }
    SheetRec* sheet = WindowSheet(window);
    sheet->selection = {0, 0, int16_t(kRouteRows - 1), int16_t(kRouteColumns - 1)};
    sheet->currentCell = {0, 0};
    return noErr;
}

}  // namespace route_test
