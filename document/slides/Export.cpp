// Export.cpp - the exports of drawing-type windows: the shared export core over the PDF and EPS output
// driver, the conversion of a PDF into an image file, and the data exports through temporary files.
#include "document/slides/Export.h"

#include "document/slides/OutputDrivers.h"
#include "document/slides/PdfEpsOutput.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InterfaceUtilities.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int32_t kExportMargin = 512;          // 2 points on every side
constexpr int32_t kUnitScale = 0x00010001;      // 1:1
constexpr OSType kImageCreator = FOUR_CHAR_CODE("prvw");
constexpr OSType kTempCreator = FOUR_CHAR_CODE("????");

enum class Outcome { kNothing, kDone, kFailed };

uint32_t PrefsOptionFlags() { return currentPrefs ? (**currentPrefs).optionFlags : 0; }
int32_t PrefsExportResolution() { return currentPrefs ? (**currentPrefs).exportResolution : 0; }

bool HasBackgroundDrawing(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return false;
    const Handle state = (**info).backgroundState;
    return state && IsElementTable(StateClassData(state));
}

void MakeWindowPortCurrent(DocWindow window)
{
    if (CGrafPtr port = window ? GetWindowPort(window) : nullptr)
        SetPort(port);
}

// The export core of ExportPS and ExportToPDF: the area, the drawing-core state for the output, one run of
// the PDF and EPS driver.
// The world an image export draws its page into, at the export resolution: made once the area's size is
// known, the page drawn straight into it (no document between).
struct ImageWorld {
    double factor = 1;          // pixels a point
    GWorldPtr world = nullptr;  // the page's pixels; owned
    Rect bounds{};              // the world's rectangle: the page scaled, at (0, 0)
    OSErr error = noErr;
    ~ImageWorld()
    {
        if (world)
            DisposeGWorld(world);
    }
};

// Makes image's world for a page of the output's bounds and a context on it whose user space is the
// page's (points, y up, origin at its bottom-left), the world painted white (paper) first; null when no
// world can be made (image->error says why).
CGContextRef BeginImageWorld(ImageWorld* image, const OutputRec& output)
{
    const int width = std::abs(output.bounds.right - output.bounds.left);
    const int height = std::abs(output.bounds.bottom - output.bounds.top);
    const double w = width * image->factor, h = height * image->factor;
    if (width < 1 || height < 1 || w > 32767 || h > 32767) {
        image->error = paramErr;   // beyond what a world's rectangle can hold
        return nullptr;
    }
    image->bounds = {0, 0, int16_t(std::trunc(h)), int16_t(std::trunc(w))};
    if (EmptyRect(&image->bounds) || NewGWorld(&image->world, 32, &image->bounds, nullptr, nullptr, 0) != noErr ||
        !image->world) {
        image->world = nullptr;
        image->error = memFullErr;
        return nullptr;
    }
    CGContextRef context = nullptr;
    if (QDBeginCGContext(image->world, &context) != noErr || !context) {
        image->error = memFullErr;
        return nullptr;
    }
    CGContextSetDrawsAsPDFPage(context, true);
    const double pixelsWide = image->bounds.right, pixelsHigh = image->bounds.bottom;
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, CGRectMake(0, 0, pixelsWide, pixelsHigh));
    CGContextScaleCTM(context, pixelsWide / width, pixelsHigh / height);
    return context;
}

Outcome ExportArea(DocWindow window, ExportRequest* request, CFStringRef format, ImageWorld* image = nullptr)
{
    const bool pageBounds = (PrefsOptionFlags() & kPrefsExportPageBounds) != 0;
    MakeWindowPortCurrent(window);
    ElementTableHandle table = WindowDrawingTable(window);
    LargeRectRec area{};
    if (request->useBounds) {
        area = request->bounds;
    } else if (pageBounds && !Slide_Pict && HasBackgroundDrawing(window)) {
        if (!GetBkGrndBounds(window, table, &area, request->selectedOnly))
            return Outcome::kNothing;
    } else if (!IsElementTable(table) || ObjectsBound(window, table, &area, request->selectedOnly) < 0) {
        return Outcome::kNothing;
    }
    InsetLRect(&area, -kExportMargin, -kExportMargin);

    WStateHandle state = GetWindowState(window);
    const int32_t scaleWas = state ? (**state).scale : kUnitScale;
    if (state)
        (**state).scale = kUnitScale;
    MakingPicture = -1;
    NeedFullText = 0;
    Recalcing = 0;
    // A print run leaves the origin at the last page it printed; the export maps from (0, 0).
    PrintingOrigin = LargeZero;

    OutputRec output;
    output.destFile = request->file;
    output.docFormat = format;
    output.withLayers = pageBounds ? 1 : 0;
    output.selectedOnly = request->selectedOnly;
    LargeRectToRect(window, &area, &output.bounds);
    output.pageFrame = area;
    int16_t failed = 0;
    if (image) {
        output.drawInto = BeginImageWorld(image, output);
        failed = output.drawInto ? OutputPDFOrEPS(window, &output) : int16_t(1);
        if (output.drawInto)
            QDEndCGContext(image->world, &output.drawInto);
    } else {
        failed = OutputPDFOrEPS(window, &output);
    }

    if ((state = GetWindowState(window)))
        (**state).scale = scaleWas;
    MakingPicture = 0;
    NeedFullText = 0;
    Recalcing = 0;
    if (failed)
        request->error = output.lastError ? output.lastError : OSErr(ioErr);
    return failed ? Outcome::kFailed : Outcome::kDone;
}

// The image formats the export dialog offers, in its pop-up's order.
struct ImageFormat {
    OSType type;
    CFStringRef name;
};
const ImageFormat kImageFormats[] = {{FOUR_CHAR_CODE("PNG "), CFSTR("PNG")}, {FOUR_CHAR_CODE("PICT"), CFSTR("PICT")}};
constexpr ControlID kFormatPopupID = {FOUR_CHAR_CODE("EOTR"), 1};

// The export dialog's format pop-up, made in the chooser's custom area, and the format chosen (from 1).
struct FormatChoice {
    ControlRef popup = 0;
    int32_t chosen = 1;
};

void FormatChoiceEvents(NavEventCallbackMessage selector, NavCBRec* parms, void* data)
{
    auto* choice = static_cast<FormatChoice*>(data);
    switch (selector) {
    case kNavCBCustomize:
        if (parms->customRect.bottom == 0 && parms->customRect.right == 0) {
            parms->customRect.bottom = int16_t(parms->customRect.top + 32);
            parms->customRect.right = int16_t(parms->customRect.left + 260);
        }
        break;
    case kNavCBStart: {
        const Rect& area = parms->customRect;
        const Rect bounds = {int16_t(area.top + 6), int16_t(area.left + 8), int16_t(area.top + 26),
                             int16_t(area.left + 250)};
        if (CreatePopupButtonControl(parms->window, &bounds, CFSTR("Format:"), &choice->popup) != noErr)
            break;
        MenuRef menu = GetControlPopupMenuHandle(choice->popup);
        for (const ImageFormat& format : kImageFormats)
            AppendMenuItemTextWithCFString(menu, format.name, 0, 0, nullptr);
        SetControl32BitMaximum(choice->popup, int32_t(std::size(kImageFormats)));
        SetControl32BitValue(choice->popup, choice->chosen);
        SetControlID(choice->popup, &kFormatPopupID);
        NavCustomControl(parms->context, kNavCtlAddControl, reinterpret_cast<void*>(uintptr_t(choice->popup)));
        break;
    }
    case kNavCBEvent: {
        // A click in the custom area: on the pop-up, its menu is tracked and the choice shown.
        const auto* event = static_cast<const EventRecord*>(parms->eventData.eventDataParms);
        Rect content{};
        if (!event || !choice->popup || GetWindowBounds(parms->window, kWindowContentRgn, &content) != noErr)
            break;
        const Point local = {int16_t(event->where.v - content.top), int16_t(event->where.h - content.left)};
        ControlRef hit = 0;
        if (FindControl(local, parms->window, &hit) && hit == choice->popup)
            TrackControl(choice->popup, local, nullptr);
        break;
    }
    case kNavCBAccept:
        if (choice->popup)
            choice->chosen = GetControl32BitValue(choice->popup);
        break;
    default:
        break;
    }
}

// Asks for the image's file and format with the export dialog: the file record's name (its display name
// when it has one) as the proposed name and its prompt as the message. noErr with *where and *type set; userCanceledErr when cancelled.
OSErr AskForImageFile(const FileParamRec& file, FSSpec* where, OSType* type)
{
    NavDialogCreationOptions options{};
    NavGetDefaultDialogCreationOptions(&options);
    const unsigned char* name = file.utf8Name[0] ? file.utf8Name : file.spec.name;
    options.saveFileName = CFStringCreateWithBytes(nullptr, name + 1, name[0], kCFStringEncodingUTF8, false);
    options.message = CFStringCreateWithBytes(nullptr, file.prompt + 1, file.prompt[0], kCFStringEncodingUTF8, false);
    FormatChoice choice;
    NavDialogRef dialog = nullptr;
    OSErr err = OSErr(NavCreatePutFileDialog(&options, kImageFormats[0].type, kImageCreator, FormatChoiceEvents,
                                             &choice, &dialog));
    if (err == noErr)
        err = OSErr(NavDialogRun(dialog));
    NavReplyRecord reply{};
    bool haveReply = false;
    if (err == noErr) {
        err = NavDialogGetReply(dialog, &reply);
        haveReply = err == noErr;
    }
    FSRef folder{};
    if (err == noErr)
        err = AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, nullptr, &folder, sizeof folder, nullptr);
    UInt8 path[4096];
    char leaf[1024];
    if (err == noErr && (FSRefMakePath(&folder, path, sizeof path) != noErr || !reply.saveFileName ||
                         !CFStringGetCString(reply.saveFileName, leaf, sizeof leaf, kCFStringEncodingUTF8)))
        err = paramErr;
    if (err == noErr) {
        const std::string full = std::string(reinterpret_cast<const char*>(path)) + "/" + leaf;
        Str255 pathName;
        if (full.size() > 255) {
            err = bdNamErr;
        } else {
            pathName[0] = uint8_t(full.size());
            std::memcpy(pathName + 1, full.data(), full.size());
            const OSErr made = FSMakeFSSpec(0, 0, pathName, where);
            err = made == fnfErr ? OSErr(noErr) : made;
        }
        const int32_t chosen = std::clamp<int32_t>(choice.chosen, 1, int32_t(std::size(kImageFormats)));
        *type = kImageFormats[chosen - 1].type;
    }
    if (haveReply)
        NavDisposeReply(&reply);
    if (dialog)
        NavDialogDispose(dialog);
    if (options.saveFileName)
        CFRelease(options.saveFileName);
    if (options.message)
        CFRelease(options.message);
    return err;
}

// The area drawn as the page the PDF export makes, straight into the pixels of the picture at the export
// resolution, and written as the request's image file in the type the file record names (the user is
// asked for the file and format unless noDialog). No document is made between: the page's drawing goes
// into a bitmap context of the picture's size, its user space the page's. 1 when written or when there
// was nothing to export; 0 on failure.
int16_t ExportImage(DocWindow window, ExportRequest* request, uint8_t noDialog)
{
    ImageWorld image;
    image.factor = ExportResolutionFactor(PrefsExportResolution());
    const Outcome outcome = ExportArea(window, request, CFSTR("application/pdf"), &image);
    MakeWindowPortCurrent(window);
    FSpDelete(&request->file->spec);   // no document is kept where the PDF of the page would have gone
    if (outcome == Outcome::kNothing)
        return 1;
    if (outcome == Outcome::kFailed || !image.world) {
        if (request->error == noErr)
            request->error = image.error != noErr ? image.error : OSErr(ioErr);
        return 0;
    }
    FSSpec destination = request->imageFile;
    OSType type = request->file->fileType;
    OSErr err = noErr;
    if (!noDialog)
        err = AskForImageFile(*request->file, &destination, &type);
    const Fixed resolution = Fixed(std::lround(72 * image.factor * 65536));
    if (err == noErr)
        err = GraphicsExportWorldToFile(image.world, &image.bounds, resolution, resolution, type, kImageCreator,
                                        &destination);
    request->error = err;
    return err == noErr ? 1 : 0;
}

// A new empty file under an unpredictable name in the user's private temporary folder, readable and
// writable by the user alone (later writes over it keep that).
bool NewPrivateFile(const unsigned char* prefix, FSSpec* where)
{
    if (!NewTempFileSpec(prefix, where) || FSpCreate(where, kTempCreator, FOUR_CHAR_CODE("TEMP"), 0) != noErr)
        return false;
    FSRef ref{};
    FSCatalogInfo info{};
    bool ok = FSpMakeFSRef(where, &ref) == noErr && FSGetCatalogInfo(&ref, kFSCatInfoPermissions, &info, nullptr,
                                                                     nullptr, nullptr) == noErr;
    if (ok) {
        FSPermissionInfo permissions;
        std::memcpy(&permissions, info.permissions, sizeof permissions);
        permissions.mode = 0600;
        std::memcpy(info.permissions, &permissions, sizeof permissions);
        ok = FSSetCatalogInfo(&ref, kFSCatInfoPermissions, &info) == noErr;
    }
    if (!ok)
        FSpDelete(where);
    return ok;
}

}  // namespace

double ExportResolutionFactor(int32_t setting)
{
    static const double kFactors[] = {1, 2, 3, 4, 300.0 / 72, 600.0 / 72, 1200.0 / 72};
    return setting >= 0 && setting <= 6 ? kFactors[setting] : 1;
}

int16_t ExportPS(DocWindow window, ExportRequest* request, int16_t)
{
    if (!request)
        return 0;
    SetWatch();
    return ExportArea(window, request, CFSTR("application/postscript")) == Outcome::kFailed ? 0 : 1;
}

int16_t ExportToPDF(DocWindow window, ExportRequest* request, uint8_t convert, uint8_t noDialog)
{
    if (!request || !request->file)
        return 0;
    if (convert)
        Stop_Watch(kThemeArrowCursor);
    else
        SetWatch();
    if (convert)
        return ExportImage(window, request, noDialog);
    const Outcome outcome = ExportArea(window, request, CFSTR("application/pdf"));
    MakeWindowPortCurrent(window);
    return outcome == Outcome::kFailed ? 0 : 1;
}

int16_t GetBkGrndBounds(DocWindow window, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly)
{
    *out = LargeEmptyRect;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    const WStateRec s = **state;
    int16_t any = 0;
    for (int32_t i = 0; i < s.pagesAcross; ++i)
        for (int32_t j = 0; j < s.pagesDown; ++j) {
            const LargeRectRec page = {j * s.pageHeight, i * s.pageWidth, (j + 1) * s.pageHeight,
                                       (i + 1) * s.pageWidth};
            if (!PageNeeded(window, &page, table, selectedOnly))
                continue;
            if (any)
                UnionLRect(&page, out);
            else
                *out = page;
            any = 1;
        }
    return any;
}

Handle MakePSData(DocWindow window, uint8_t selectedOnly)
{
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = selectedOnly;
    if (!NewPrivateFile(reinterpret_cast<const unsigned char*>("\014corvantineps"), &file.spec))
        return nullptr;
    Handle data = ExportPS(window, &request, 0) ? ReadFileFrom(file.spec, 0) : nullptr;
    FSpDelete(&file.spec);   // the copy of the drawing does not outlive the call
    return data;
}

Handle MakePICTData(DocWindow window, uint8_t selectedOnly)
{
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = selectedOnly;
    file.fileType = FOUR_CHAR_CODE("PICT");
    if (!NewPrivateFile(reinterpret_cast<const unsigned char*>("\015corvantinepdf"), &file.spec))
        return nullptr;
    if (!NewPrivateFile(reinterpret_cast<const unsigned char*>("\016corvantinepict"), &request.imageFile)) {
        FSpDelete(&file.spec);
        return nullptr;
    }
    Handle data = nullptr;
    if (ExportToPDF(window, &request, 1, 1))
        data = ReadFileFrom(request.imageFile, 512);   // the picture without the file's header
    FSpDelete(&file.spec);
    FSpDelete(&request.imageFile);
    return data;
}

int16_t ExportAPicture(DocWindow window, ExportRequest* request)
{
    if (request)
        request->pictResult = MakePICTData(window, uint8_t(request->selectedOnly != 0));
    return 0;
}

int16_t ExportPostscript(DocWindow window, ExportRequest* request, int16_t)
{
    if (request)
        request->psResult = MakePSData(window, uint8_t(request->selectedOnly != 0));
    return 0;
}

int16_t ExportAPICT(DocWindow window, ExportRequest* request)
{
    SetWatch();
    if (request)
        request->psResult = nullptr;
    return ExportAPicture(window, request);
}
