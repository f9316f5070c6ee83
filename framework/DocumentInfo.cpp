// DocumentInfo.cpp - the document information dialog: what it shows, how it is counted, and the removal of
// unused backgrounds and layouts from it (which changes the document at once; closing does not undo it).
#include "framework/DocumentInfo.h"

#include "UI_Sources/UIFile/File7Class.h"   // FileParamRec
#include "core/DocList.h"
#include "core/LocaleFormatter.h"
#include "core/UnicodeText.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DrawingPages.h"
#include "drawing/elements/placed/MovieFileList.h"
#include "framework/Utilities.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/SaveCommands.h"
#include "text/FontInfoDialog.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Builds the document information dialog in three stages: DocumentInfoDo opens it and attaches the
// button handlers, FillDocumentInfo writes title, path and dates, and UpdateExtendedDocumentInfo
// writes size and counts from a record that GetExtendedDocumentInfo tallies. The removal handlers
// go through RemoveUnused, which runs the last stage again so that the figures and button states
// match the changed notebook. File facts come from the path that DocumentPath resolves and FactsOf
// inspects, and are looked up afresh for each fill. The handlers share one notebook variable owned
// by DocumentInfoDo, so they may run only while that call is active.
constexpr int16_t kOutlinerAndSorter = 2;        // sheets every notebook has beside its data and text sheets
constexpr uint32_t kSecondsFrom1904To1970 = 2082844800u;
constexpr EventTypeSpec kHitEvents[1] = {{kEventClassControl, kEventControlHit}};

// The document's file as its data window keeps it: its POSIX path, or nothing for a never-saved document
// or one whose file cannot be named.
std::optional<std::string> DocumentPath(FSSpec* spec)
{
    FileParamRec record;
    GetFileStuffFromNotebook(&record);
    // The spec is handed over before the file is looked for, so a caller gets it even when the
    // answer is nothing.
    if (spec)
        *spec = record.spec;
    FSRef ref{};
    if (FSpMakeFSRef(&record.spec, &ref) != noErr)
        return std::nullopt;
    // A path that does not fit in 4096 bytes with its closing zero makes FSRefMakePath fail, and
    // the document then counts as having no path.
    UInt8 path[4096] = {};
    if (FSRefMakePath(&ref, path, sizeof path) != noErr)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(path));
}

// What the file system says about one file. The other fields mean something only when found is
// true, and size only when sized is true as well; a default record stands for a file that is
// missing.
struct FileFacts {
    bool found = false;
    bool sized = false;
    uint64_t size = 0;
    std::optional<int64_t> created;    // Unix seconds: the birth time, where the file system keeps one
    int64_t modified = 0;
};

// Asks statx rather than stat because only statx reports a birth time. A failed call returns the
// default record with found false; callers test that instead of an error code.
FileFacts FactsOf(const std::string& path)
{
    FileFacts facts;
    struct statx st{};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return facts;
    facts.found = true;
    // The kernel sets a mask bit for each field it really filled in, which need not be all those
    // asked for. Without these tests a zero could pass for a size, or for a creation date in 1970.
    facts.sized = (st.stx_mask & STATX_SIZE) != 0;
    facts.size = st.stx_size;
    if (st.stx_mask & STATX_BTIME)
        facts.created = st.stx_btime.tv_sec;
    facts.modified = st.stx_mtime.tv_sec;
    // The resource fork of a file copied from another system lives in its AppleDouble companion.
    const std::filesystem::path p(path);
    struct stat companion{};
    // For /a/plan the companion is /a/._plan. With 1000 bytes in the file and 200 in the companion
    // the size becomes 1200; a companion that is absent or not a regular file adds nothing.
    if (stat((p.parent_path() / ("._" + p.filename().string())).c_str(), &companion) == 0 && S_ISREG(companion.st_mode))
        facts.size += uint64_t(companion.st_size);
    return facts;
}

// Seconds since 1904 in local time, as the date formats take them.
double LocalSeconds1904(int64_t unixSeconds)
{
    const time_t t = time_t(unixSeconds);
    struct tm local{};
    localtime_r(&t, &local);
    // The zone offset is the one in force at that moment, so summer time is taken per date. Unix
    // time 0 in a zone one hour ahead of UTC gives 0 + 3600 + 2082844800 = 2082848400, which is
    // past the signed 32-bit range; hence the double.
    return double(unixSeconds + local.tm_gmtoff) + double(kSecondsFrom1904To1970);
}

// Copies a CFString into a UTF-8 std::string without taking over the reference; null gives an
// empty string.
std::string UTF8Of(CFStringRef s)
{
    if (!s)
        return {};
    // The length counts UTF-16 units, and a unit needs at most three bytes in UTF-8, so four per
    // unit plus one for the closing zero always suffices. The surplus is cut off at the first zero
    // byte below.
    std::string out(size_t(CFStringGetLength(s)) * 4 + 1, '\0');
    CFStringGetCString(s, out.data(), CFIndex(out.size()), kCFStringEncodingUTF8);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// The short date, the list separator of the number format, a space, and the time without seconds.
std::string DateAndTime(int64_t unixSeconds)
{
    const double value = LocalSeconds1904(unixSeconds);
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFStringRef date = CreateStringForDateTime(value, locale, CellFormat(kFormatDateBit | kDateStyleShort << 8));
    CFStringRef time = CreateStringForDateTime(value, locale, CellFormat(kFormatDateBit | kTimeStyleShort24 << 12));
    std::string text = UTF8Of(date);
    // The comma stands when the number format resource is missing or too short to hold the
    // separator field.
    char separator = ',';
    if (Handle itl0 = GetIntlResource(0); itl0 && GetHandleSize(itl0) >= Size(sizeof(Intl0Rec)))
        separator = reinterpret_cast<const Intl0Rec*>(*itl0)->listSep;
    text += separator;
    text += ' ';
    text += UTF8Of(time);
    if (date)
        CFRelease(date);
    if (time)
        CFRelease(time);
    CFRelease(locale);
    return text;
}

// Puts text into a static text item, and does nothing when the dialog lacks that item. The control
// takes the CFStringRef itself as its data, so the size is that of the reference and the address
// is that of the parameter.
void SetItemString(DialogDataHandle data, int16_t item, CFStringRef text)
{
    if (const ControlRef control = FindItemControl(data, item))
        SetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text);
}

void SetItemUTF8(DialogDataHandle data, int16_t item, const std::string& text)
{
    // Bytes that are not valid UTF-8 give no string, and the item then keeps its former text.
    CFStringRef s = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    if (!s)
        return;
    SetItemString(data, item, s);
    CFRelease(s);
}

// The localized "Not Applicable", kept for the run.
CFStringRef NotApplicable()
{
    // The static holds the one reference from the copy, so callers must not release the result.
    static CFStringRef text = CFCopyLocalizedString(CFSTR("Not Applicable"), nullptr);
    return text;
}

// The window that holds the control an event was sent to, or 0 when the event carries no control.
WindowRef WindowOfHit(EventRef event)
{
    ControlRef control = 0;
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr,
                          &control) != noErr)
        return 0;
    return GetControlOwner(control);
}

// Common body of the two removal buttons. userData is the address of the notebook handle, not the
// handle itself, and is read at the time of the click. Every path answers noErr, so a click with
// nothing to remove still counts as handled.
OSStatus RemoveUnused(EventRef event, void* userData, bool layouts)
{
    Handle* place = static_cast<Handle*>(userData);
    if (!place || !IsValidHdl(*place))
        return noErr;
    // A zero answer means nothing was removed: the dialog then needs no refresh and the document
    // must not be marked as changed.
    const int16_t done = layouts ? RemoveUnusedLayouts(*place, 1) : RemoveUnusedBackgrounds(*place, 1);
    if (!done)
        return noErr;
    if (const WindowRef window = WindowOfHit(event))
        UpdateExtendedDocumentInfo(*place, window);
    SetDirty(1);
    return noErr;
}

}  // namespace

int16_t GetExtendedDocumentInfo(Handle notebook, ExtendedDocumentInfoRec* info)
{
    // The record is cleared before the notebook is checked, so after an invalid notebook the
    // caller holds zeros rather than leftovers. A null record is refused before it is touched.
    if (!info)
        return 0;
    *info = ExtendedDocumentInfoRec{};
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    if (!IsNotebookNew(GetCurrentDocumentWindow())) {
        if (const std::optional<std::string> path = DocumentPath(nullptr)) {
            const FileFacts facts = FactsOf(*path);
            if (facts.found && facts.sized) {
                info->sizeKnown = 1;
                // The field is a signed 32-bit number, so larger files are shown at its limit:
                // 3221225472 bytes become 2147483647 instead of a negative number.
                info->fileSize = int32_t(std::min<uint64_t>(facts.size, 0x7FFFFFFF));
            }
        }
    }
    // The header is fetched again because the pointer leads into a relocatable block, which the
    // file calls above may have moved. The current background is copied out before the loop for
    // the same reason.
    nb = NotebookHeader(notebook);
    info->sheetCount = nb->sheetCount - kOutlinerAndSorter;
    const int16_t current = nb->backgroundId;
    // The walk ends at the first index for which there is no drawing.
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        // The background flag is tested first, so a drawing that carries both flags counts as a
        // background only. Each drawing lands in exactly one of the three counts.
        if (d->flags & kDrawRecBackground) {
            ++info->backgroundCount;
            // The current background is spared even when no drawing links to it, since the
            // notebook itself still refers to it.
            if (!IsBackgroundLinked(notebook, d->id) && d->id != current)
                ++info->unusedBackgrounds;
        } else if (d->flags & kDrawRecTemplate) {
            ++info->layoutCount;
            if (!IsLayoutLinked(notebook, d->id))
                ++info->unusedLayouts;
        } else {
            ++info->pageCount;
        }
    }
    return 1;
}

// Recounts from the notebook on each call and keeps nothing between calls, which is why it serves
// both the first fill and the refresh after a removal. Without dialog data or a valid notebook it
// leaves the window untouched.
void UpdateExtendedDocumentInfo(Handle notebook, WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    ExtendedDocumentInfoRec info{};
    if (!data || !GetExtendedDocumentInfo(notebook, &info))
        return;
    auto number = [&](int16_t item, int32_t n) { SetItemUTF8(data, item, std::to_string(uint32_t(n))); };
    if (info.sizeKnown)
        number(kDocInfoSize, info.fileSize);
    else
        SetItemString(data, kDocInfoSize, NotApplicable());
    number(kDocInfoPages, info.pageCount);
    number(kDocInfoBackgrounds, info.backgroundCount);
    number(kDocInfoLayouts, info.layoutCount);
    number(kDocInfoSheets, info.sheetCount);
    number(kDocInfoUnusedBackgrounds, info.unusedBackgrounds);
    number(kDocInfoUnusedLayouts, info.unusedLayouts);
    // A removal button is live only while its count is above zero, so it goes dim once the last
    // unused item is gone.
    EnableAnItem(data, kDocInfoRemoveBackgrounds, info.unusedBackgrounds > 0);
    EnableAnItem(data, kDocInfoRemoveLayouts, info.unusedLayouts > 0);
    DrawControls(window);
}

bool FillDocumentInfo(WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    const Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!data || !nb)
        return false;
    // The title is a Pascal string with its length in byte 0. It is copied out at once, before
    // later calls can move the notebook block that nb points into.
    std::string title(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
    const bool saved = !IsNotebookNew(GetCurrentDocumentWindow());
    FileFacts facts;
    std::optional<std::string> path;
    if (saved) {
        FileParamRec record;
        GetFileStuffFromNotebook(&record);
        // A saved document goes by its file name, which replaces the notebook's own title.
        title.assign(reinterpret_cast<const char*>(record.utf8Name + 1), record.utf8Name[0]);
        path = DocumentPath(nullptr);
        facts = path ? FactsOf(*path) : FileFacts{};
        if (!facts.found) {
            // Moved or deleted since it was opened: the dialog still comes, saying so in place of the facts.
            SetItemString(data, kDocInfoCreated, NotApplicable());
            SetItemString(data, kDocInfoModified, NotApplicable());
        }
    }
    // A never-saved document skips this block because its facts were never gathered, so path and
    // dates keep what the dialog already shows.
    if (facts.found) {
        Rect bounds{};
        if (const ControlRef control = FindItemControl(data, kDocInfoPath))
            GetControlBounds(control, &bounds);
        if (const ControlRef control = FindItemControl(data, kDocInfoPath)) {
            const Boolean twoLines = true;
            SetControlData(control, kControlNoPart, kControlStaticTextIsMultilineTag, sizeof twoLines, &twoLines);
        }
        CFStringRef whole = CFStringCreateWithCString(nullptr, path->c_str(), kCFStringEncodingUTF8);
        if (whole) {
            // The text may run over two lines, so it is fitted to twice the item's width: an item
            // 300 pixels wide allows 600. If no fitted string can be made, the whole path is
            // shown.
            CFMutableStringRef fitted = CreateFitCFString(whole, int16_t(2 * (bounds.right - bounds.left)), 3);
            SetItemString(data, kDocInfoPath, fitted ? CFStringRef(fitted) : whole);
            if (fitted)
                CFRelease(fitted);
            CFRelease(whole);
        }
        // A file system that keeps no birth time has no creation date to show.
        if (facts.created)
            SetItemUTF8(data, kDocInfoCreated, DateAndTime(*facts.created));
        else
            SetItemString(data, kDocInfoCreated, NotApplicable());
        SetItemUTF8(data, kDocInfoModified, DateAndTime(facts.modified));
    }
    SetItemUTF8(data, kDocInfoTitle, title);
    UpdateExtendedDocumentInfo(notebook, window);
    return saved ? facts.found : true;
}

// Lists the movies; the answer noErr keeps the click from being passed on to further handlers.
OSStatus QTClickHandler(EventHandlerCallRef, EventRef, void*)
{
    GetQuickTimeInfo(nullptr);
    return noErr;
}

OSStatus FontClickHandler(EventHandlerCallRef, EventRef, void*)
{
    ShowFontInfo();
    return noErr;
}

OSStatus RemoveBackgroundsHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    return RemoveUnused(event, userData, false);
}

OSStatus RemoveLayoutsHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    return RemoveUnused(event, userData, true);
}

// Answers 1 whether or not the dialog could be opened, and restores the caller's port on both
// paths.
int16_t DocumentInfoDo(uint32_t)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef window = 0;
    if (!GetADialog(kDocumentInfoDialog, &window, 0)) {
        SetPort(saved);
        return 1;
    }
    DialogDataHandle data = GetDialogData(window);
    // The removal handlers receive the address of this local, so it must stay in scope until
    // RunDialog has returned.
    Handle notebook = GetCurrentNoteBook();
    auto install = [&](int16_t item, EventHandlerUPP handler, void* userData) {
        if (const ControlRef control = FindItemControl(data, item))
            InstallControlEventHandler(control, handler, 1, kHitEvents, userData, nullptr);
    };
    install(kDocInfoMovies, QTClickHandler, nullptr);
    install(kDocInfoFonts, FontClickHandler, nullptr);
    install(kDocInfoRemoveBackgrounds, RemoveBackgroundsHandler, &notebook);
    install(kDocInfoRemoveLayouts, RemoveLayoutsHandler, &notebook);
    // The items are filled before the window is shown, so it never appears empty. The result is
    // ignored on purpose: a document whose file is gone still gets its dialog.
    FillDocumentInfo(window);
    ShowADialog(window);
    RunDialog(window);
    // Closes the dialog only if its data still exists, so one already closed while it ran is not
    // closed twice.
    if (GetDialogData(window))
        CloseADialog(window);
    SetPort(saved);
    return 1;
}
