// ScriptingSuite.cpp - the scripting events (see the header).
#include "shell/scripting/ScriptingSuite.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "chart/objects/ChartObjects.h"
#include "core/DocList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/EditCommands.h"
#include "shell/SaveCommands.h"
#include "shell/scripting/ScriptedCharts.h"
#include "shell/scripting/ScriptingDefaults.h"
#include "shell/scripting/ScriptingParameters.h"
#include "toolbox/appleevents/SuspendedEvents.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <initializer_list>
#include <cstring>
#include <new>
#include <string>
#include <utility>

// Installs and carries out the scripting events. Several chart events only store settings in the
// shared ScriptData record, such as the output, the data, the axes and the font; 'PLOT' then hands
// that record to ExecuteScript, so a script sends its settings before the plot. The chart and cell
// handlers first turn the event away if a dialog is up, then call Enter to point IACglobals at the
// event and reply, and only then read parameters. Paste and copy go to the edit commands without
// IACglobals. InstallHandlers must come first, since it makes ScriptData and starts the parameter
// layer.
uint32_t gScriptHandlerRuns = 0;

namespace {

constexpr AEEventClass kChartSuite = FOUR_CHAR_CODE("DAZO");
constexpr AEEventClass kCellSuite = FOUR_CHAR_CODE("QVRI");
constexpr AEEventClass kMiscSuite = FOUR_CHAR_CODE("misc");

// The two refusals: kNotHandled when the application's state forbids the event, kNotUsable when
// the event came through but what it needs is not there.
constexpr OSErr kNotHandled = errAEEventNotHandled;
constexpr OSErr kNotUsable = errAEWrongDataType;   // -1703

// The chart handlers ask this before Enter, so an event refused for a dialog leaves ScriptData and
// IACglobals untouched.
bool InOwnDialog() { return inOurDialog != 0 || GetModalLoopWindow() != 0; }

// Must run before any parameter is read, because the parameter calls take the event and reply from
// IACglobals and not as arguments. The const is cast away since that field is also used for
// writing, when the reply stands in for the event.
void Enter(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    ++gScriptHandlerRuns;
    IACglobals.event = const_cast<AppleEvent*>(event);
    IACglobals.reply = reply;
    IACglobals.refcon = int32_t(reinterpret_cast<intptr_t>(refcon));
}

// The guard of the cell and defaults events: busy with a request (a beep), or a dialog up.
bool CellGuard(AppleEvent* reply, OSErr* result)
{
    // gInAEHandler is set while HandlePlotChart or HandleSelectData works. An event arriving then
    // is turned away before Enter could point IACglobals away from the event still being served.
    if (gInAEHandler) {
        SysBeep(1);
        *result = kNotHandled;
        return false;
    }
    if (InOwnDialog()) {
        // Enter has not run yet, so the reply is lent to IACglobals for this one error call and
        // the earlier one put back.
        AppleEvent* const saved = IACglobals.reply;
        IACglobals.reply = reply;
        IACnothandlederror();
        IACglobals.reply = saved;
        *result = kNotHandled;
        return false;
    }
    return true;
}

// The reply's 'errs': why the event failed, in words (its 'errn' is the handler's result).
void ReplyWordsTo(AppleEvent* reply, const std::string& words)
{
    if (reply)
        AEPutParamPtr(reply, keyErrorString, typeIACText, words.data(), Size(words.size()));
}

// Needs Enter to have set the reply. HandlePaste and HandleCopy do without Enter and therefore
// call ReplyWordsTo with their own.
void ReplyWords(const std::string& words) { ReplyWordsTo(IACglobals.reply, words); }

// Copies the bytes out, so the caller may dispose of the handle at once; a null handle gives an
// empty string.
std::string HandleText(Handle h, size_t most)
{
    if (!h)
        return {};
    return std::string(*h, std::min<size_t>(size_t(GetHandleSize(h)), most));
}

// capacity counts the characters without the length byte, so out needs capacity + 1 bytes: 31
// calls for 32. It may not exceed 255, since the length is kept in one byte.
void SetPString(const std::string& text, unsigned char* out, size_t capacity)
{
    const size_t length = std::min(text.size(), capacity);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text.data(), length);
}

std::string WindowTitle(WindowRef window)
{
    CFStringRef title = nullptr;
    // An untitled or unreadable window gives an empty string. The title is a copy owned here,
    // hence the CFRelease below.
    if (CopyWindowTitleAsCFString(window, &title) != noErr || !title)
        return {};
    char buffer[1024] = {};
    CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(title);
    return buffer;
}

// Case is ignored but accents count: "Sales" matches "SALES", while "Élan" does not match "Elan".
// Only the first 255 bytes of each name are compared.
bool SameName(const std::string& a, const std::string& b)
{
    Str255 pa, pb;
    SetPString(a, pa, 255);
    SetPString(b, pb, 255);
    return EqualString(pa, pb, false, true);
}

// The library path of 'OLIB' and 'CLIB': optional text, else a file.
bool LibraryPathParameter()
{
    Handle text = nullptr;
    // The text form is optional because the path may come as a file parameter instead, which is
    // tried next.
    IACnextparamisoptional();
    if (IACgettextparam(keyDirectObject, &text)) {
        SetPString(HandleText(text, 253), ScriptData->libraryPath, 253);
        DisposeHandle(text);
        return true;
    }
    std::string path;
    // The path is tested too, since a file reference can be made without a path being found for
    // it.
    if (IACGetFileParam(keyDirectObject, nullptr, &path) != kFileParamMade || path.empty())
        return false;
    SetPString(path, ScriptData->libraryPath, 253);
    return true;
}

// Each present long parameter into its field; the missing ones leave theirs as they were.
void OptionalLongs(std::initializer_list<std::pair<AEKeyword, int32_t*>> fields)
{
    for (const auto& [key, field] : fields) {
        // Read into a local first, so that the field is written only after a successful read.
        int32_t value = 0;
        IACnextparamisoptional();
        if (IACgetlongparam(key, &value))
            *field = value;
    }
}

// onError stands for a value that cannot be read as a short, not for a missing one:
// IACgetoptshortparam counts missing as success with 0. HandleSelectData thus passes 0 for an
// absent 'FROW' and -1 for an unreadable one.
int16_t OptionalShortOr(AEKeyword key, int16_t onError)
{
    int16_t value = 0;
    IACnextparamisoptional();
    return IACgetoptshortparam(key, &value) ? value : onError;
}

}  // namespace

OSErr HandlePlotChart(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    // Makes CellGuard refuse cell and defaults events while the request runs; both ways out below
    // must clear it.
    gInAEHandler = 1;
    Enter(event, reply, refcon);
    const int16_t allowWas = gAllowInterrupt;
    gAllowInterrupt = 0;
    // 2. The document in front, when the application is.
    int16_t index = -1;
    SheetRef front{};
    const DocWindow frontWindow = GetCurrentDocumentWindow();
    // index stays -1 when the application is behind others or has no document, and the restoring
    // step at the end is then skipped. front remembers the sheet the user was looking at.
    if (IsApplicationInFront() && frontWindow && GlobalDocList) {
        index = (**GlobalDocList).current;
        GetFrontSheet(frontWindow, &front);
    }
    // 3, 4. The template's name.
    IACglobals.nextparamoptional = false;
    Handle name = nullptr;
    // Without a name nothing is plotted. ShowNoWindows is not changed yet, so only the two globals
    // set above need putting back.
    if (!IACgettextparam(keyDirectObject, &name)) {
        gAllowInterrupt = allowWas;
        gInAEHandler = 0;
        return noErr;
    }
    SetPString(HandleText(name, 31), ScriptData->chartName, 31);
    DisposeHandle(name);
    // 5, 6. The request's windows are never shown.
    const int16_t showWas = ShowNoWindows;
    ShowNoWindows = 1;
    const int16_t result = ExecuteScript(ScriptData, index);
    ShowNoWindows = showWas;
    // 7. The user's document is current again, showing what it showed.
    if (index >= 0 && result >= 0) {
        // SwitchToDoc comes first because the calls after it ask for the current window and the
        // current notebook.
        SwitchToDoc(index);
        if (const DocWindow window = GetCurrentDocumentWindow()) {
            SetFrontSheet(window, GetCurrentNoteBook(), front);
            theInfoList = GetInfoList();
        }
    }
    gAllowInterrupt = allowWas;
    gInAEHandler = 0;
    return noErr;
}

OSErr HandleOpenLibrary(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    // ScriptData->libraryPath is the only carrier of the path between the helper and this handler.
    if (!LibraryPathParameter())
        return noErr;
    const std::string path(reinterpret_cast<const char*>(ScriptData->libraryPath + 1), ScriptData->libraryPath[0]);
    // Only an absolute path is opened. A bare name stays stored in libraryPath and opens nothing.
    if (!path.empty() && path[0] == '/')
        OpenALibraryAt(path.c_str());   // a failure is not reported; an open library stays as it is
    return noErr;
}

OSErr HandleCloseLibrary(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    if (!LibraryPathParameter())
        return noErr;
    const std::string name(reinterpret_cast<const char*>(ScriptData->libraryPath + 1), ScriptData->libraryPath[0]);
    // The script may give a path where the window's title shows only the file name, so both are
    // tried: "/Lib/Shapes" gives the leaf "Shapes", and a name without a slash is its own leaf.
    const std::string leaf = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const WindowRef window = (*Windows)[i].window;
        // The table keeps slots that are free, empty or name a window no longer valid; these must
        // be passed over before the window's state is asked for.
        if (window == kFreeWindowSlot || !window || !IsValidWindowRef(window))
            continue;
        WStateHandle state = GetWindowState(window);
        // Keeps a document window that happens to have the same title from being closed.
        if (!state || (**state).classProc != ProcedureID(LibClass))
            continue;
        const std::string title = WindowTitle(window);
        if (SameName(title, name) || SameName(title, leaf)) {
            CloseALibrary(window);
            // One event closes at most one library, and the table is not walked further once a
            // window has gone from it.
            break;
        }
    }
    // Emptied whether or not a window matched, so the name of a library to be closed does not stay
    // behind as the stored path.
    ScriptData->libraryPath[0] = 0;
    return noErr;
}

OSErr HandleSetAxisLengths(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    OptionalLongs({{FOUR_CHAR_CODE("XAXS"), &ScriptData->xAxisLength},
                   {FOUR_CHAR_CODE("YAXS"), &ScriptData->yAxisLength},
                   {FOUR_CHAR_CODE("ZAXS"), &ScriptData->zAxisLength}});
    return noErr;
}

OSErr HandleSetOutputTo(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    IACglobals.nextparamoptional = false;
    OSType code = 0;
    // A kind that cannot be read ends the event here, with the earlier output settings still in
    // force.
    if (!IACgetoptenumparam(keyDirectObject, &code))
        return noErr;
    static const struct {
        OSType code;
        uint8_t kind;
    } kinds[] = {{FOUR_CHAR_CODE("8BPS"), 6},  {FOUR_CHAR_CODE("BMPf"), 7}, {FOUR_CHAR_CODE("CLPB"), 8},
                 {FOUR_CHAR_CODE("EGO1"), 4},  {FOUR_CHAR_CODE("EPSF"), 2}, {FOUR_CHAR_CODE("EPST"), 1},
                 {FOUR_CHAR_CODE("JPEG"), 5},  {FOUR_CHAR_CODE("PDF "), 9}, {FOUR_CHAR_CODE("PICT"), 0},
                 {FOUR_CHAR_CODE("PNGf"), 12}, {FOUR_CHAR_CODE("TIFF"), 11}, {FOUR_CHAR_CODE("jp2 "), 10}};
    // The fallback for a code that is not in the table, and for a missing one, which arrives as 0.
    ScriptData->outputKind = kScriptOutputClipboard;
    for (const auto& k : kinds)
        if (k.code == code)
            ScriptData->outputKind = k.kind;
    // Each 'SOTY' that gets this far starts again from the reply, with no file and no refusal, so
    // nothing lingers from an earlier one. A missing 'TFIL' leaves it so.
    ScriptData->outputDestination = kScriptToReply;
    ScriptData->outputFile.clear();
    ScriptData->outputRefused.clear();
    std::string path, refused;
    const int16_t file = IACGetFileParam(FOUR_CHAR_CODE("TFIL"), nullptr, &path, &refused);
    if (file == kFileParamMade && !path.empty()) {
        ScriptData->outputFile = path;
        ScriptData->outputDestination = kScriptToFile;
    } else if (file == kFileParamUnresolved) {
        // A file was asked for: the chart goes nowhere else, and requests say why until another 'SOTY'.
        ScriptData->outputRefused = refused.empty() ? "the output file cannot be used" : refused;
        ScriptData->outputDestination = kScriptToFile;
    }
    return noErr;
}

OSErr HandleGetDataFrom(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    // ScriptData owns the text handle, and earlier text goes whatever this event brings. An
    // earlier inputFile stays unless new text or a refused file comes.
    DisposeHandle(ScriptData->data);
    ScriptData->data = nullptr;
    ScriptData->inputRefused.clear();
    Handle text = nullptr;
    IACnextparamisoptional();
    // A missing parameter also answers true, but with a null handle, so both tests are needed.
    // Empty text has a handle and counts as given.
    if (IACgetopttextparam(keyDirectObject, &text) && text) {
        // Ownership passes to ScriptData here, so the handle is not disposed of in this handler.
        ScriptData->data = text;
        ScriptData->inputFile.clear();   // text given now replaces an earlier input file
    }
    OSType type = 0;
    IACnextparamisoptional();
    if (!IACgetoptenumparam(FOUR_CHAR_CODE("IDTY"), &type))
        return noErr;
    // A missing type arrives as 0 and, like an unknown code, means tab-separated text.
    ScriptData->inputType = type == FOUR_CHAR_CODE("COMD")   ? kScriptInputComma
                            : type == FOUR_CHAR_CODE("SPCD") ? kScriptInputSpace
                            : type == FOUR_CHAR_CODE("XLSF") ? kScriptInputWorkbook
                                                             : kScriptInputTab;
    std::string path, refused;
    const int16_t file = IACGetFileParam(FOUR_CHAR_CODE("IFYL"), nullptr, &path, &refused);
    if (file == kFileParamMade && !path.empty()) {
        ScriptData->inputFile = path;
    } else if (file == kFileParamUnresolved) {
        // The data were to come from a file: no earlier data stand in for them.
        DisposeHandle(ScriptData->data);
        // Must be null after the dispose, or the next 'GDAT' would dispose of the same handle
        // again.
        ScriptData->data = nullptr;
        ScriptData->inputFile.clear();
        ScriptData->inputRefused = refused.empty() ? "the input file cannot be used" : refused;
    }
    return noErr;
}

OSErr HandleSetInfo3D(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    OptionalLongs({{FOUR_CHAR_CODE("SROT"), &ScriptData->rotation},
                   {FOUR_CHAR_CODE("SELV"), &ScriptData->elevation},
                   {FOUR_CHAR_CODE("SPER"), &ScriptData->perspective}});
    // Set even when none of the three came; the values already stored then count as the given
    // view.
    ScriptData->flags |= kScript3DViewGiven;
    return noErr;
}

OSErr HandleSetOptions(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    OSType style = 0;
    IACnextparamisoptional();
    // A missing 'CSTY' also answers true, with style 0, so the block runs and sets code 1, as it
    // does for an unlisted style. Only an unreadable value leaves the former colour style
    // standing.
    if (IACgetoptenumparam(FOUR_CHAR_CODE("CSTY"), &style)) {
        uint32_t code = 1;
        bool special = false;
        if (style == FOUR_CHAR_CODE("UPAT"))
            code = 2;
        else if (style == FOUR_CHAR_CODE("UCPT"))
            code = 3;
        else if (style == FOUR_CHAR_CODE("USCO"))
            code = 0, special = true;
        // The style bits and the special-colours bit are cleared before the new ones go in, so
        // code 2 after an earlier 3 gives 2 and not a mixture; the other flags are kept.
        ScriptData->flags = (ScriptData->flags & ~(kScriptColorStyleMask | kScriptSpecialColors)) | code |
                            (special ? int(kScriptSpecialColors) : 0);
    }
    // These three speak for this event only and are set again below. The stored font, size and
    // colour themselves are not reset here.
    ScriptData->flags &= ~(kScriptFontGiven | kScriptSizeGiven | kScriptColorGiven);
    Handle font = nullptr;
    IACnextparamisoptional();
    if (IACgetopttextparam(FOUR_CHAR_CODE("FONT"), &font) && font) {
        Str255 name;
        SetPString(HandleText(font, 255), name, 255);
        int16_t family = 0;
        // A name that no font answers to becomes family 0 and still counts as a given font.
        ScriptData->fontNumber = GetFontNumber(name, &family) ? family : 0;
        ScriptData->flags |= kScriptFontGiven;
        DisposeHandle(font);
    }
    int16_t size = 0;
    IACnextparamisoptional();
    if (IACgetoptshortparam(FOUR_CHAR_CODE("SIZE"), &size)) {
        // A missing size arrives as 0 and becomes 12, so 0 must be tested before the lower limit,
        // which would make it 3. The rest are held to 3 through 127: 200 gives 127, while 2 and -5
        // give 3.
        if (size > 127)
            size = 127;
        else if (size == 0)
            size = 12;
        else if (size < 3)
            size = 3;
        ScriptData->fontSize = size;
        ScriptData->flags |= kScriptSizeGiven;
    }
    RGBColor color{};
    IACnextparamisoptional();
    // A missing colour answers true with black and sets the flag too; only an unreadable one
    // leaves it off.
    if (IACgetoptRGBparam(FOUR_CHAR_CODE("TCOL"), &color)) {
        ScriptData->textColor = color;
        ScriptData->flags |= kScriptColorGiven;
    }
    return noErr;
}

OSErr HandleReturnNames(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    IACreturnNameList();
    return noErr;
}

OSErr HandleOpenScheme(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    std::string path;
    IACnextparamisoptional();
    const int16_t file = IACGetFileParam(keyDirectObject, nullptr, &path);
    // An earlier schemeFile stays in place when this event brings no usable one.
    if (file != kFileParamMade || path.empty()) {
        if (file != kFileParamUnresolved)   // a refused path said why already
            ReplyWords("no colour scheme file was given: 'OCSM' takes one as its direct parameter");
        return kNotUsable;
    }
    // Only the path is kept here; the file itself is not opened by this handler.
    ScriptData->schemeFile = path;
    return noErr;
}

OSErr HandleCloseFile(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    if (InOwnDialog())
        return kNotHandled;
    Enter(event, reply, refcon);
    Handle text = nullptr;
    IACnextparamisoptional();
    if (!IACgettextparam(keyDirectObject, &text))
        return noErr;
    const std::string name = HandleText(text, 253);
    DisposeHandle(text);
    FSSpec named{};
    // The name may be a path or a plain title. Only an absolute path to an existing file gives a
    // spec to compare; otherwise the match rests on names alone.
    const bool specMade = !name.empty() && name[0] == '/' && FSPathMakeFSSpec(name.c_str(), &named) == noErr;
    int32_t save = 0;
    IACnextparamisoptional();
    // A missing or zero 'SFIL' means that this handler does not save before closing.
    const bool saving = IACgetlongparam(FOUR_CHAR_CODE("SFIL"), &save) && save != 0;
    Handle saveAs = nullptr;
    IACnextparamisoptional();
    IACgettextparam(FOUR_CHAR_CODE("SAVA"), &saveAs);
    DisposeHandle(saveAs);
    if (!GlobalDocList)
        return noErr;
    for (int16_t index = 0; index < (**GlobalDocList).count; ++index) {
        // A copy and not a reference, because the calls below may move the block behind the
        // GlobalDocList handle.
        const DocEntryRec entry = (**GlobalDocList).entries[index];
        if (!entry.notebook || !entry.window || entry.window == kTossedDocWindow)
            continue;
        // CheckIfDirty and SaveItemDo take no document, so the entry has to be current before they
        // run. Documents that do not match are switched to in passing as well.
        SwitchToDoc(index);
        const DocWindow window = entry.window;
        WStateHandle state = GetWindowState(window);
        bool match = false;
        if (state) {
            const FSSpec file = (**state).fileSpec;
            // The strict match wants the same volume, the same folder and the same name, case
            // included. The file name alone then matches without regard to case. Documents with no
            // file name are left to the title test below.
            match = (specMade && file.name[0] > 0 && file.vRefNum == named.vRefNum && file.parID == named.parID &&
                     EqualString(file.name, named.name, true, true)) ||
                    (file.name[0] > 0 && SameName(std::string(reinterpret_cast<const char*>(file.name + 1),
                                                              file.name[0]), name));
        }
        // Reaches documents that have no file yet, which can be named only by their window's
        // title.
        match = match || SameName(WindowTitle(window), name);
        if (!match)
            continue;
        // Saving must come before the close message, while the document is still there, and is
        // skipped when nothing has changed.
        if (saving && CheckIfDirty())
            SaveItemDo(FOUR_CHAR_CODE("save"));
        DataWindClass(kMsgClose, window, nullptr);
        // Closing can change the list being walked, so the loop ends with the first match; of two
        // documents with the same name only the earlier entry is closed.
        break;
    }
    return noErr;
}

OSErr HandleSelectData(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    OSErr refused = noErr;
    if (!CellGuard(reply, &refused))
        return refused;
    Enter(event, reply, refcon);
    Handle page = nullptr;
    IACnextparamisoptional();
    IACgettextparam(FOUR_CHAR_CODE("PAGN"), &page);
    DisposeHandle(page);
    IACnextparamisoptional();
    IACGetFileParam(FOUR_CHAR_CODE("IDOC"), nullptr);
    const int16_t fromRow = OptionalShortOr(FOUR_CHAR_CODE("FROW"), -1);
    const int16_t fromColumn = OptionalShortOr(FOUR_CHAR_CODE("FCOL"), -1);
    const int16_t toRow = OptionalShortOr(FOUR_CHAR_CODE("TROW"), -1);
    const int16_t toColumn = OptionalShortOr(FOUR_CHAR_CODE("TCOL"), -1);
    // Set around the selection alone. The parameters are read by then, and an event arriving
    // during the selection is refused by CellGuard.
    gInAEHandler = 1;
    const int16_t result = SelectDefaultCells(fromRow, fromColumn, toRow, toColumn);
    gInAEHandler = 0;
    // The result is the handler's answer in every case; only the missing sheet gets words of its
    // own here.
    if (result == kScriptNoSheet)
        ReplyWords("there is no data sheet to select cells in");
    return result;
}

OSErr HandleSetDefault(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    OSErr refused = noErr;
    if (!CellGuard(reply, &refused))
        return refused;
    Enter(event, reply, refcon);
    FSSpec document{};
    // A document that is missing or cannot be resolved leaves the default document as it was, and
    // the names below are still handled.
    if (IACGetFileParam(FOUR_CHAR_CODE("DOCU"), &document) == kFileParamMade)
        DefaultDocument(&document, nullptr);
    // Pairs each key with the call that stores its default. They share one signature, so a further
    // default needs only a row here, and its clearing a test in HandleSetNoDefault.
    const struct {
        AEKeyword key;
        OSErr (*store)(ConstStringPtr, StringPtr, int16_t);
    } names[] = {{FOUR_CHAR_CODE("SHEE"), DefaultSheet},
                 {FOUR_CHAR_CODE("PAGE"), DefaultPage},
                 {FOUR_CHAR_CODE("CHRT"), DefaultChart},
                 {FOUR_CHAR_CODE("XLSs"), DefaultExcelSheet}};
    for (const auto& n : names) {
        Handle text = nullptr;
        IACnextparamisoptional();
        // An absent name leaves its default alone; clearing one is the work of HandleSetNoDefault.
        if (IACgettextparam(n.key, &text) && text) {
            Str255 value;
            SetPString(HandleText(text, 255), value, 255);
            n.store(value, nullptr, 0);
        }
        DisposeHandle(text);
    }
    return noErr;
}

OSErr HandleSetNoDefault(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    OSErr refused = noErr;
    if (!CellGuard(reply, &refused))
        return refused;
    Enter(event, reply, refcon);
    // Presence alone decides, here and in the tests below: the parameter's value and type are not
    // looked at, and defaults whose key is absent are kept.
    if (IACgetoptNullparam(FOUR_CHAR_CODE("DOCU")))
        ClearDocument(nullptr);
    if (IACgetoptNullparam(FOUR_CHAR_CODE("SHEE")))
        ClearSheet(nullptr, 0);
    if (IACgetoptNullparam(FOUR_CHAR_CODE("PAGE")))
        ClearPage(nullptr, 0);
    if (IACgetoptNullparam(FOUR_CHAR_CODE("CHRT")))
        ClearChart(nullptr, 0);
    if (IACgetoptNullparam(FOUR_CHAR_CODE("XLSs")))
        ClearExcelSheet(nullptr, 0);
    return noErr;
}

OSErr HandlePaste(const AppleEvent*, AppleEvent* reply, SRefCon)
{
    // Counted here because Enter, which does it for the other handlers, is not called.
    ++gScriptHandlerRuns;
    // The command's own check is asked first, so a paste that cannot be done ends with words and
    // kNotUsable and does not reach the command.
    if (!PasteItemCheck(nullptr, FOUR_CHAR_CODE("past"))) {
        ReplyWordsTo(reply, "Paste is not possible now: nothing on the clipboard can go into the front window");
        return kNotUsable;
    }
    PasteItemDo(FOUR_CHAR_CODE("past"));
    return noErr;
}

OSErr HandleCopy(const AppleEvent*, AppleEvent* reply, SRefCon)
{
    ++gScriptHandlerRuns;
    // Same order as in HandlePaste: the check first, the command only when it agrees.
    if (!CopyItemCheck(nullptr, FOUR_CHAR_CODE("copy"))) {
        ReplyWordsTo(reply, "Copy is not possible now: nothing is selected in the front window");
        return kNotUsable;
    }
    CopyItemDo(FOUR_CHAR_CODE("copy"));
    return noErr;
}

// Answers 0 when all is installed, else the number of the first step that failed.
int16_t InstallHandlers()
{
    // An existing record is kept, so calling this again does not lose settings already stored; the
    // stack below is treated likewise.
    if (!ScriptData)
        ScriptData = new (std::nothrow) ScriptDataRec();
    if (!ScriptData)
        return 255;
    if (!IACinit())
        return 255;
    if (!gFIFOStack && InitQVIACStack(&gFIFOStack) != 0)
        return 254;
    // Each handler is wrapped in AnsweredInWords, which takes the alert count before it runs; one
    // entered bare would leave its unshown alerts out of the reply. The failure numbers are not
    // unique: 247 and 252 each stand for three events, so a number may only narrow down which one
    // failed.
    static const struct {
        AEEventClass eventClass;
        AEEventID eventID;
        AEEventHandlerProcPtr handler;
        int16_t failure;
    } kHandlers[] = {
        {kChartSuite, FOUR_CHAR_CODE("PLOT"), AnsweredInWords<HandlePlotChart>, 253},
        {kChartSuite, FOUR_CHAR_CODE("OLIB"), AnsweredInWords<HandleOpenLibrary>, 252},
        {kChartSuite, FOUR_CHAR_CODE("SAXS"), AnsweredInWords<HandleSetAxisLengths>, 251},
        {kChartSuite, FOUR_CHAR_CODE("SOTY"), AnsweredInWords<HandleSetOutputTo>, 250},
        {kChartSuite, FOUR_CHAR_CODE("GDAT"), AnsweredInWords<HandleGetDataFrom>, 249},
        {kChartSuite, FOUR_CHAR_CODE("S3DI"), AnsweredInWords<HandleSetInfo3D>, 248},
        {kChartSuite, FOUR_CHAR_CODE("CLIB"), AnsweredInWords<HandleCloseLibrary>, 247},
        {kChartSuite, FOUR_CHAR_CODE("SPLT"), AnsweredInWords<HandleSetOptions>, 247},
        {kChartSuite, FOUR_CHAR_CODE("GCHL"), AnsweredInWords<HandleReturnNames>, 247},
        {kChartSuite, FOUR_CHAR_CODE("OCSM"), AnsweredInWords<HandleOpenScheme>, 252},
        {kChartSuite, FOUR_CHAR_CODE("CFIL"), AnsweredInWords<HandleCloseFile>, 252},
        {kCellSuite, FOUR_CHAR_CODE("SLCT"), AnsweredInWords<HandleSelectData>, 243},
        {kCellSuite, FOUR_CHAR_CODE("USNG"), AnsweredInWords<HandleSetDefault>, 243},
        {kCellSuite, FOUR_CHAR_CODE("NODF"), AnsweredInWords<HandleSetNoDefault>, 242},
        {kMiscSuite, FOUR_CHAR_CODE("past"), AnsweredInWords<HandlePaste>, 242},
        {kMiscSuite, FOUR_CHAR_CODE("copy"), AnsweredInWords<HandleCopy>, 242},
    };
    // Stops at the first event that cannot be installed; the handlers before it in the table stay
    // installed.
    for (const auto& h : kHandlers)
        if (!IACinstallhandler(h.eventClass, h.eventID, NewAEEventHandlerUPP(h.handler)))
            return h.failure;
    return 0;
}
