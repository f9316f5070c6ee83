// ChartRequests.cpp - chart requests through the clipboard (see the header).
#include "chart/objects/ChartRequests.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "core/DocList.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/PageGrowth.h"
#include "framework/WindowEvents.h"
#include "shell/DataMenus.h"
#include "shell/EditCommands.h"
#include "shell/EditItems.h"
#include "shell/FileCommands.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// Carries out a chart request that arrives as a header and a block of cells. ProcessExternData
// copies the header into XData, which the other functions read, and holds a RequestState while
// RunRequest works. RunRequest applies font and library, picks the template, pastes the cells into
// a new data sheet, builds the chart on a new drawing page and puts the result on the clipboard.
// The order matters: templates are collected after the library is opened, and the frame must be
// final before the 3D options are derived from it.
int16_t ChartRequestsAllowed = 0;
ExternChartRequestRec XData = {};

namespace {

constexpr int16_t kMaxPoints = 32767;

// A C string of at most 63 bytes into a length-prefixed one.
void ToPascal(const char* text, Str255 out)
{
    // The length byte comes first and no zero is added at the end: "Bar" becomes 3, 'B', 'a', 'r'.
    const size_t n = strnlen(text, 63);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text, n);
}

// What a request changes, put back however it ends.
class RequestState {
public:
    // Takes the copies before RunRequest writes the requested font into the live preferences;
    // without preferences both copies are skipped.
    RequestState() : fillMode_(config.graphicsMode)
    {
        if (currentPrefs)
            std::memcpy(&prefs_, *currentPrefs, sizeof prefs_);
        ICLInProgress = true;
    }
    ~RequestState()
    {
        config.graphicsMode = fillMode_;
        if (currentPrefs)
            std::memcpy(*currentPrefs, &prefs_, sizeof prefs_);
        ICLInProgress = false;
        ShowNoWindows = 0;
    }

private:
    uint8_t fillMode_;
    PrefsRec prefs_{};
};

bool DataSheetInFront()
{
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    return sheet && !(sheet->flags & kSheetFlagsNotData);
}

bool AnyDocumentDirty()
{
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) {
        // Asking a document whether it is dirty needs it to be current. PopDoc comes before the
        // early return so that the caller's document is current again either way.
        PushDoc();
        SwitchToDoc(i);
        const bool dirty = CheckIfDirty();
        PopDoc();
        if (dirty)
            return true;
    }
    return false;
}

// Steps 4 to 9: 1 made, 0 failed (beep), -1 nothing asked for or no such template (no beep).
int16_t RunRequest(Handle cells)
{
    // The preference holds a signed byte, so a requested size of 200 is stored as 127; zero or
    // less keeps the user's size.
    if (XData.fontSize > 0 && currentPrefs)
        (**currentPrefs).chartText.size = int8_t(std::min<int16_t>(XData.fontSize, 127));
    if (XData.fontName[0] && currentPrefs) {
        Str255 name{};
        ToPascal(XData.fontName, name);
        int16_t family = 0;
        // An unknown font name leaves the preferred font in place and does not fail the request.
        if (GetFontNumber(name, &family))
            (**currentPrefs).chartText.font = family;
    }
    if (XData.library[0]) {
        // Only a plain file name of the share folder's library folder: the request comes from outside.
        std::string path;
        if (!ChartRequestLibraryPath(XData.library, &path) || !OpenALibraryAt(path.c_str()))
            return 0;
    }
    if (!XData.templateName[0])
        return -1;
    Str255 name{};
    ToPascal(XData.templateName, name);
    if (!CollectAllChartTemplates(FilterText, 0))
        return 0;
    TemplateDesc chosen{};
    // Once templates are collected, each way out tosses them. The match is copied into chosen and
    // then into NewChartToPlot, so it does not depend on the collection.
    if (!ICLScanChartNames(name, &chosen)) {
        TossAllTemplates();
        return -1;
    }
    NewChartToPlot = chosen;
    int16_t made = 0;
    // A document first when none is open (a closed document leaves no current notebook behind).
    const bool open = NextDocIndex(-1) >= 0 && GetCurrentDocumentWindow();
    // Each step works on what the one before left in front, and the first failure skips the rest.
    // A new document is made only when none is open, and the check for a data sheet comes before
    // the paste so that the cells do not land on another kind of sheet.
    if ((open || NewItemDo(kNewCommand)) && AddSheetDo(0) && DataSheetInFront() && PasteData(cells, false, false) &&
        SelectAllItemDo()) {
        Handle notebook = GetCurrentNoteBook();
        const DocWindow window = GetCurrentDocumentWindow();
        if (window && MakeNewDrawingWindow(notebook, 0, kPageKindDrawing)) {
            const NoteBookRec* nb = NotebookHeader(notebook);
            AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingMade.id);
            NewChartToPlotOptions = 0;
            const int16_t type = NewChartToPlot.chartType;
            // The default frame is set first and the request then overrides its right and bottom.
            // MakeDef3DOptions takes the finished frame, and the requested box size is laid over
            // its result.
            MakeDefPlotFrame(window, type, &NewChartsPlotFrame);
            MakeUserRequestPlotFrame(type, &NewChartsPlotFrame);
            if (MakeDef3DOptions(window, type, &NewChartsPlotFrame) == noErr) {
                if (NewCharts3dOptions)
                    MakeUserRequest3D(reinterpret_cast<Options3dRec*>(*NewCharts3dOptions));
                DisplayToken(SheetToken(NotebookHeader(notebook)->lastDrawingMade));
                if (GenerateChart()) {
                    made = 1;
                    if (!(XData.flags & kChartRequestHidden))
                        ShowWindow(window);
                    // The old clipboard contents are dropped only when the new drawing holds
                    // something to copy; a failed chart leaves them alone.
                    if (JustSelectAll(window, WindowDrawingTable(window))) {
                        KillScraps();
                        PutPDFScrap(window);
                        MakePicture(window);
                    }
                }
            }
            // Runs also when the options or the chart failed. The global is cleared so that the
            // next chart does not pick up a disposed handle.
            DeleteHandle(NewCharts3dOptions);
            NewCharts3dOptions = nullptr;
        }
    }
    TossAllTemplates();
    return made;
}

}  // namespace

bool ChartRequestLibraryPath(const char* name, std::string* path)
{
    // The count stops at 64, which stands for a name that is too long or has no end; 63 bytes is
    // the longest name accepted.
    const size_t n = name ? strnlen(name, 64) : 0;
    if (n == 0 || n >= 64 || name[0] == '.')
        return false;
    const std::string file(name, n);
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        return false;
    // Unsigned, so that the bytes of UTF-8 letters compare as 0x80 and above and are not refused
    // as control characters.
    for (unsigned char c : file)
        if (c < 0x20 || c == 0x7F)
            return false;
    const std::string full = ShareFolderPath() + "/Libraries/" + file;
    struct stat st{};
    if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *path = full;
    return true;
}

int16_t ICLScanChartNames(ConstStr255Param name, TemplateDesc* out)
{
    if (!ChartFiller.handle)
        return 0;
    const TemplateDesc* all = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle);
    // Case is ignored but accents count. With two templates of the same name, the one collected
    // first wins.
    for (int16_t i = 0; i < ChartCount; ++i)
        if (EqualString(all[i].name, name, false, true)) {
            *out = all[i];
            return 1;
        }
    return 0;
}

int16_t MakeUserRequestPlotFrame(int16_t, LargeRectRec* frame)
{
    // Frame coordinates have 256 units to the point: a width of 300 puts right 76800 units after
    // left. Zero or less keeps the default edge.
    if (XData.width > 0)
        frame->right = frame->left + int32_t(std::min<int16_t>(XData.width, kMaxPoints)) * 256;
    if (XData.height > 0)
        frame->bottom = frame->top + int32_t(std::min<int16_t>(XData.height, kMaxPoints)) * 256;
    return 1;
}

int16_t MakeUserRequest3D(Options3dRec* options)
{
    // A request of 200 by 100 points gives the extents 51200, 25600 and 51200.
    if (XData.width > 0)
        options->boxExtent[0] = options->boxExtent[2] = int32_t(XData.width) * 256;
    if (XData.height > 0)
        options->boxExtent[1] = int32_t(XData.height) * 256;
    return 1;
}

int16_t JustSelectAll(DocWindow, ElementTableHandle table)
{
    int16_t any = 0;
    if (!table)
        return 0;
    // The flag is added to those already there. An empty table leaves the answer 0, and RunRequest
    // then keeps off the clipboard.
    ForEachLinked(table, [&](int16_t i) {
        ElementAt(table, i)->flags |= kElemFlagSelected;
        any = 1;
    });
    return any;
}

int16_t ProcessExternData(Handle cells, THandle<ExternChartRequestRec> request)
{
    if (!ChartRequestsAllowed || !request) {
        // The cells belong to this function even when the request is dropped, so they are freed on
        // both ways out.
        if (cells)
            DisposeHandle(cells);
        return 0;
    }
    int16_t made = 0;
    bool quit = false;
    {
        // The enclosing block ends the state's life before the decision to quit, so preferences
        // and fill mode are back by then.
        const RequestState state;
        XData = **request;
        // Every text field ends within its 64 bytes, whatever the sender wrote.
        for (char* text : {XData.templateName, XData.note, XData.fontName, XData.library})
            text[63] = 0;
        if (XData.flags & kChartRequestHidden) {
            ShowNoWindows = 1;
            quit = true;
        }
        config.graphicsMode = (XData.flags & kChartRequestColor) ? 1 : 2;
        const int16_t result = RunRequest(cells);
        // Failure and nothing to do both reach the caller as 0; only the beep tells them apart.
        made = result > 0 ? 1 : 0;
        if (result == 0)
            SysBeep(20);
    }
    if (cells)
        DisposeHandle(cells);
    // Quitting is asked for; a document with unsaved changes keeps the application running.
    if (quit && !AnyDocumentDirty())
        notDone = false;
    return made;
}
