// ImportPlacement.cpp - ReplaceCellData and the remembered worksheet name.
#include "document/notebook/ImportPlacement.h"

#include "chart/engine/Dirt.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/SplitWindows.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

// Copies a block of imported cells into a sheet at a remembered origin, so that a later refresh
// lands where the first import did. ReplaceCellData settles the placement, trims the block to the
// sheet, grows the sheet and copies, and only then redraws, tells the charts and sets the
// selection. Its placement record lives in the notebook's list and is read through
// GetImportPlacement. The worksheet name and flag are separate global state that ReplaceCellData
// does not use.
int16_t gNewXL5 = 0;
char gWorksheet[32] = {};

namespace {

// A cell holds something when any flag above the justification bits is set.
bool Holds(Handle block, int16_t row, int16_t column)
{
    CellValueRec v;
    // A cell that CellGet cannot read counts as empty, and so does one that carries nothing but a
    // justification setting.
    return CellGet(block, &v, row, column) == noErr && (v.flags & ~kCellJustMask) != 0;
}

bool RowHoldsAnything(Handle block, int16_t row, int16_t lastColumn)
{
    // lastColumn is itself included, as sizes here are last indexes and not counts.
    for (int16_t c = 0; c <= lastColumn; ++c)
        if (Holds(block, row, c))
            return true;
    return false;
}

bool ColumnHoldsAnything(Handle block, int16_t column, int16_t lastRow)
{
    for (int16_t r = 0; r <= lastRow; ++r)
        if (Holds(block, r, column))
            return true;
    return false;
}

int16_t PlacementMode()
{
    // The stored number is passed on unchecked; one outside the known modes ends in the default
    // case of ReplaceCellData, origin (1, 1). The same origin applies when no preferences are
    // loaded.
    return currentPrefs ? (**currentPrefs).importPlacement : int16_t(kImportPlaceAfterLabels);
}

}  // namespace

bool GetImportPlacement(Handle notebook, int16_t sheetId, ImportPlacementRec* out)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !IsValidHdl(nb->importLinks))
        return false;
    ImportPlacementRec rec{};
    if (GetListItem(nb->importLinks, 0, sheetId, &rec, sizeof rec) != noErr)
        return false;
    // The record may come from a file, so its name is closed with a zero here before anyone reads
    // it as a C string. The origin is not checked here; ReplaceCellData limits it itself.
    rec.worksheet[sizeof rec.worksheet - 1] = 0;
    // A caller that just wants to know whether a record exists may pass null.
    if (out)
        *out = rec;
    return true;
}

int16_t ReplaceCellData(int16_t sheetId, Handle imported, bool newImport)
{
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    if (window)
        SetPortWindowPort(window);
    SheetRef front{-1, -1};
    GetFrontSheet(window, &front);
    Handle cells = SheetToData(notebook, sheetId);
    SheetRec* sheet = SheetToPtr(notebook, sheetId);
    if (!cells || !sheet || !IsValidHdl(imported))
        return kReplaceNoCells;
    const bool shown = window && front.kind == kSheetData && front.id == sheetId;

    // 2. The placement: made from the preferences for a new import, read back for a refresh.
    ImportPlacementRec place{};
    // A refresh of a sheet without a record is placed like a new import and gets a record now.
    // newImport itself stays false, so the selection is still left alone at the end.
    if (newImport || !GetImportPlacement(notebook, sheetId, &place)) {
        place = ImportPlacementRec{};
        place.mode = PlacementMode();
        switch (place.mode) {
        case kImportPlaceCopyAll:
        case kImportPlaceAtOrigin:
            break;
        case kImportPlaceAtSelection:
            // A negative selection edge is raised to 0, the first row or column.
            place.originRow = std::max<int16_t>(sheet->selection.top, 0);
            place.originColumn = std::max<int16_t>(sheet->selection.left, 0);
            break;
        default:
            place.originRow = place.originColumn = 1;
            break;
        }
        NoteBookRec* nb = NotebookHeader(notebook);
        if (nb && !IsValidHdl(nb->importLinks))
            nb->importLinks = NewListHandle(kListKindBS);
        // If no list can be made the import still goes ahead, just without a stored placement. If
        // a list exists but refuses the record, the function stops here, before any cell is
        // changed.
        if (nb && IsValidHdl(nb->importLinks)) {
            const OSErr err = SetListItem(nb->importLinks, 0, sheetId, &place, sizeof place);
            if (err != noErr)
                return err;
        }
        sheet = SheetToPtr(notebook, sheetId);   // the notebook may have moved
    }
    // A stored record from a file is taken only within the sheet.
    place.originRow = std::clamp<int16_t>(place.originRow, 0, kSheetLastRow);
    place.originColumn = std::clamp<int16_t>(place.originColumn, 0, kSheetLastColumn);

    // 3. The source rectangle.
    const int32_t size = CellGetSize(imported);
    CellRect source{0, 0, int16_t(size & 0xFFFF), int16_t(size >> 16)};
    // A negative last row or column describes no usable rectangle, so it is refused before the
    // scans and sums below rely on it.
    if (source.bottom < 0 || source.right < 0)
        return kReplaceCopyFailed;
    if (place.mode != kImportPlaceCopyAll) {
        // An empty first row is skipped only when another row follows. For a one-row block, top =
        // 1 would lie below bottom = 0 and turn the rectangle inside out.
        if (source.bottom > 0 && !RowHoldsAnything(imported, 0, source.right))
            source.top = 1;
        if (source.right > 0 && !ColumnHoldsAnything(imported, 0, source.bottom))
            source.left = 1;
    }
    // What would go past the sheet's last stored row or column is left out.
    source.bottom = std::min<int16_t>(source.bottom, int16_t(source.top + kSheetLastRow - place.originRow));
    source.right = std::min<int16_t>(source.right, int16_t(source.left + kSheetLastColumn - place.originColumn));

    // 4. The destination, and the sheet grown to hold it.
    const CellRect dest{place.originRow, place.originColumn, int16_t(place.originRow + source.bottom - source.top),
                        int16_t(place.originColumn + source.right - source.left)};
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    if (dest.bottom > lastRow || dest.right > lastColumn) {
        // Taking the larger value in each direction keeps the sheet from shrinking: last row 20
        // and column 2 with a destination ending at row 9, column 4 gives 20 and 4.
        const OSErr err = CellExpandSize(cells, std::max(lastRow, dest.bottom), std::max(lastColumn, dest.right));
        if (err != noErr)
            return err;
    }

    // 5. The copy.
    if (!CellsToCells(imported, cells, &source, CellPos{place.originRow, place.originColumn}, 0))
        return kReplaceCopyFailed;

    // 6. Shown again where the window shows this sheet.
    Handle pane = window ? PreparePane(ProcedureID(DataWindClass), window) : nullptr;
    if (shown) {
        MoveCellToEdit(window);
        UpdateCellsNicely(&dest);
    }
    if (window)
        UnpreparePane(ProcedureID(DataWindClass), window, pane);

    // 7. The charts drawn from these columns.
    NewDirt(sheetId, dest.left, dest.right);

    // 8. A new import selects what it placed.
    if (newImport) {
        // A visible sheet has its selection moved through the window so the screen follows. For a
        // sheet not in front, the selection and current cell are simply written into its record,
        // which is looked up afresh as the earlier steps may have moved it.
        if (shown) {
            MoveCellSelectionTo(&dest, true, true);
            if (WStateHandle state = GetWindowState(window)) {
                const Rect active = (**state).activeRect;
                InvalWindowRect(window, &active);
            }
        } else if ((sheet = SheetToPtr(notebook, sheetId))) {
            sheet->selection = dest;
            sheet->currentCell = CellPos{dest.top, dest.left};
        }
    }
    return noErr;
}

void SetXL5Info(int16_t flag, const unsigned char* name)
{
    gNewXL5 = flag;
    // Clearing the whole buffer first also supplies the closing zero, because at most 31 of the 32
    // bytes are filled below. A name of 40 characters keeps its first 31.
    std::memset(gWorksheet, 0, sizeof gWorksheet);
    if (name && name[0]) {
        const size_t length = std::min<size_t>(name[0], sizeof gWorksheet - 1);
        std::memcpy(gWorksheet, name + 1, length);
    }
}

void GetXL5Info(int16_t* flag, char* name)
{
    // Either pointer may be null when the caller wants just one of the two values.
    if (flag)
        *flag = gNewXL5;
    if (name) {
        // Copies all 32 bytes whatever the name's length, so a shorter buffer would be overrun.
        std::memcpy(name, gWorksheet, sizeof gWorksheet);
        name[sizeof gWorksheet - 1] = 0;
    }
}
