// MovieFileList.cpp - the document's movie files: rows from the movie elements, folder paths from the
// file system's catalog, the dialog run.
#include "drawing/elements/placed/MovieFileList.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "shell/Shell.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fills and runs a dialog that shows the file names of the current notebook's movie elements and,
// for the selected one, its folder path. GetQuickTimeInfo opens the dialog, InitQTListers hangs an
// empty row handle on the lister through userData, and BuildQTLister appends a row for each record
// NotebookMovies finds. The drawing and click procedures read the rows back through RowData and
// RowAt. Each row owns a path handle, so the paths must be disposed of before the row handle that
// names them.
constexpr Size kFirstPathSize = 300;
constexpr int kMaxPathDepth = 4096;   // a catalog whose parents loop cannot hold the walk

// The row count follows from the block's size: at 68 bytes a row, 204 bytes are 3 rows. A null or
// invalid handle counts as no rows.
int16_t RowCount(Handle rows)
{
    return rows && IsValidHdl(rows) ? int16_t(GetHandleSize(rows) / Size(sizeof(MovieFileRow))) : 0;
}

Handle RowData(ListerHandle lister)
{
    return lister ? Handle::FromId(uint32_t((**lister).userData)) : Handle();
}

// Rows count from 1, so row 3 is read at byte 136. A number outside the block gives a zeroed row,
// with an empty name and a null path.
MovieFileRow RowAt(Handle rows, int16_t row)
{
    MovieFileRow r{};
    if (row >= 1 && row <= RowCount(rows))
        std::memcpy(&r, *rows + size_t(row - 1) * sizeof r, sizeof r);
    return r;
}

// The movie records of the current notebook's drawings, in row order.
std::vector<MovieHandle> NotebookMovies()
{
    std::vector<MovieHandle> movies;
    Handle notebook = GetCurrentNoteBook();
    if (!notebook)
        return movies;
    for (int16_t i = 0; DrawRec* drawing = NotebookDrawingAt(notebook, i); ++i) {
        const Handle elements = drawing->elements;
        // The element handle can hold a marker value in place of a table, and that must not be
        // dereferenced.
        if (!elements || elements.Id() == kNoWindowMarker)
            continue;
        const ElementTableHandle table(elements);
        if (!IsElementTable(table))
            continue;
        ForEachLinked(table, [&](int16_t k) {
            const ElementRec* e = ElementAt(table, k);
            const MovieHandle record(e->data);
            if (e->type == kDrawingTypeMoov && record && IsValidHdl(record) &&
                GetHandleSize(record) >= Size(sizeof(MovieRec)))
                movies.push_back(record);
        });
    }
    return movies;
}

}  // namespace

OSErr QV_GetFullPath(int32_t dirID, FSVolumeRefNum vRefNum, ConstStr255Param, Handle path)
{
    if (!path || !IsValidHdl(path))
        return paramErr;
    std::string text;   // built from the file's folder up to the root
    int32_t folder = dirID;
    for (int depth = 0; depth < kMaxPathDepth; ++depth) {
        Str63 name{};
        CInfoPBRec pb{};
        pb.dirInfo.ioNamePtr = name;
        pb.dirInfo.ioVRefNum = vRefNum;
        // Index -1 asks for the folder named by ioDrDirID itself; its name is written to the
        // buffer at ioNamePtr.
        pb.dirInfo.ioFDirIndex = -1;
        pb.dirInfo.ioDrDirID = folder;
        if (PBGetCatInfoSync(&pb) != noErr)
            break;
        text.insert(0, std::string(reinterpret_cast<const char*>(name + 1), name[0]) + ":");
        // The root's name is added before the walk stops, so the volume begins the path: first
        // "Movies:", then "Disk:" in front of it.
        if (folder == fsRtDirID || pb.dirInfo.ioDrParID == folder)
            break;
        folder = pb.dirInfo.ioDrParID;
    }
    // Doubling starts from at least 2, since a size of 0 would never grow. For 700 characters a
    // 300-byte handle goes to 600 and then 1200.
    Size size = std::max(GetHandleSize(path), Size(2));
    while (Size(text.size()) + 1 >= size)
        size *= 2;
    if (size != GetHandleSize(path)) {
        SetHandleSize(path, size);
        if (MemError() != noErr)
            return MemError();
    }
    std::memcpy(*path, text.data(), text.size());
    (*path)[text.size()] = 0;
    SetHandleSize(path, Size(text.size()) + 2);
    (*path)[text.size() + 1] = 0;
    return noErr;
}

// Frees the paths only. The row block stays with the caller and still holds the old handle values,
// so its paths must not be used again.
void DisposePathNameHandles(int16_t count, Handle rows)
{
    const int16_t n = std::min(count, RowCount(rows));
    for (int16_t i = 1; i <= n; ++i) {
        const MovieFileRow r = RowAt(rows, i);
        if (r.path && IsValidHdl(r.path))
            DeleteHandle(r.path);
    }
}

int16_t BuildQTLister(ListerHandle lister, DialogDataHandle)
{
    Handle rows = RowData(lister);
    if (!rows || !IsValidHdl(rows))
        return 1;
    for (const MovieHandle& record : NotebookMovies()) {
        const int16_t count = RowCount(rows);
        if (count == INT16_MAX)
            break;
        // Cleared memory reads as an empty path if QV_GetFullPath cannot grow the handle; the row
        // is still listed.
        Handle path = NewHandleClear(kFirstPathSize);
        if (!path)
            break;
        const FSSpec file = (**record).file;
        QV_GetFullPath(file.parID, file.vRefNum, file.name, path);
        MovieFileRow row{};
        row.name[0] = std::min<uint8_t>(file.name[0], 63);
        std::memcpy(row.name + 1, file.name + 1, row.name[0]);
        row.path = path;
        SetHandleSize(rows, Size(count + 1) * Size(sizeof row));
        if (MemError() != noErr) {
            // No row owns this path yet, so it is freed here. The rows already added are kept and
            // shown.
            DeleteHandle(path);
            break;
        }
        std::memcpy(*rows + size_t(count) * sizeof row, &row, sizeof row);
    }
    SetListerSize(lister, RowCount(rows));
    if (RowCount(rows) >= 1)
        SetListerHilite(lister, 1);
    return 1;
}

int16_t InitQTListers(DialogDataHandle data)
{
    ListerHandle lister = ListerOf(data, kMovieFilesListItem);
    if (!lister)
        return 0;
    Handle rows = NewHandle(0);
    if (!rows)
        return 0;
    (**lister).drawProc = ProcedureID(DrawQTListItem);
    (**lister).clickProc = ProcedureID(QTListClick);
    (**lister).userData = int32_t(rows.Id());
    return BuildQTLister(lister, data);
}

int16_t DrawQTListItem(ListerHandle lister, int16_t row)
{
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    const MovieFileRow r = RowAt(RowData(lister), row);
    DrawListerText(lister, r.name, row);
    TextFont(systemFont);
    TextSize(12);
    return 1;
}

// Goes by the lister's selection and not by the row passed in, which lets GetQuickTimeInfo call it
// directly to show the first path.
int16_t QTListClick(ListerHandle lister, int16_t)
{
    const int16_t selected = GetFirstSelected(lister);
    if (!selected)
        return 1;
    const MovieFileRow r = RowAt(RowData(lister), selected);
    if (!r.path || !IsValidHdl(r.path))
        return 1;
    const size_t length = strnlen(*r.path, size_t(GetHandleSize(r.path)));
    unsigned char text[256];
    text[0] = uint8_t(std::min<size_t>(length, 255));
    std::memcpy(text + 1, *r.path, text[0]);
    if (DialogDataHandle data = GetDialogData(FrontWindow()))
        SetNewText(data, kMovieFilesPathItem, text, 0);
    return 1;
}

int16_t GetQuickTimeInfo(void*)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef window = 0;
    if (!GetADialog(kMovieFilesDialog, &window, 0) || !window) {
        SetPort(saved);
        return 1;
    }
    DialogDataHandle data = GetDialogData(window);
    if (InitQTListers(data)) {
        ListerHandle lister = ListerOf(data, kMovieFilesListItem);
        // The window is shown before the click procedure runs, because that finds the dialog
        // through FrontWindow.
        ShowADialog(window);
        QTListClick(lister, 1);
        RunDialog(window);
        // The lister is looked up again after the dialog has run, and its rows are freed before
        // the dialog closes.
        lister = ListerOf(data, kMovieFilesListItem);
        if (lister) {
            Handle rows = RowData(lister);
            DisposePathNameHandles(RowCount(rows), rows);
            if (rows && IsValidHdl(rows))
                DeleteHandle(rows);
            (**lister).userData = 0;
        }
    }
    if (const DialogItemRec* item = DialogItem(data, kMovieFilesListItem))
        if (item->control)
            SetControlReference(item->control, 0);
    CloseADialog(window);
    SetPort(saved);
    return 1;
}
