// PictureImport.cpp - pictures and movies imported into drawing pages (see the header).
#include "UI_Sources/UIFile/PictureImport.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "shell/Shell.h"
#include "toolbox/events/Events.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

int32_t gServiceRequest = 0;
uint8_t gSavePreview = 1;

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kMessageNotImported = 45;   // "“^1” could not be imported: ^2."
constexpr int16_t kMessageBadPicture = 108;
constexpr int16_t kMessagePictureFailed = 109;

// The picture's size in points at its resolution, when a side passes the 32,767 points a page's coordinates
// reach: the reason it is refused; else empty.
std::string PastThePage(const ImageDescription& d)
{
    const auto points = [](int32_t pixels, Fixed resolution) {
        return std::llround(double(pixels) * 72.0 / (resolution > 0 ? resolution / 65536.0 : 72.0));
    };
    const long long width = points(d.width, d.hRes), height = points(d.height, d.vRes);
    if (width <= 32767 && height <= 32767)
        return {};
    return "at its resolution the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
           " points, more than the 32,767 a page reaches";
}

}  // namespace

int32_t SetImExService(int32_t service)
{
    const int32_t pending = gServiceRequest;
    gServiceRequest = service;
    return pending;
}

int16_t QTImportEntry(int32_t service, DocWindow window, const FileParamRec* record)
{
    const int32_t pending = SetImExService(0);
    if (pending >= 1)
        service = pending;
    // Text, workbooks, EPS and PDF are read by the import command itself.
    if ((service >= kImportTab && service <= 9) || service == kImportExcelXML || service == kImportEPS ||
        service == kImportPDF)
        return kImportNotHandled;
    if (!record)
        return kImportNotHandled;
    // Movies need the movie toolbox; the graphics importers are always there.
    if (service == kImportMovie)
        return QuickTimeAvail ? ImportMovieFile(window, record->spec) : kImportNotHandled;

    GraphicsImportComponent importer = nullptr;
    if (OSErr err = GetGraphicsImporterForFile(&record->spec, &importer)) {
        // A picture known by its bytes but damaged (or too large) is the user's to hear of; a file that is
        // no picture of these is left to the other readers without a word.
        if (err == codecBadDataErr)
            AlertNamingFile(kMessageNotImported, record->spec, GraphicsImportRefusal());
        return err;
    }
    ImageDescriptionHandle description;
    OSErr err = GraphicsImportGetImageDescription(importer, &description);
    if (err == noErr) {
        if (const std::string reason = PastThePage(**description); !reason.empty()) {
            AlertNamingFile(kMessageNotImported, record->spec, reason);
            DisposeHandle(description);
            CloseComponent(importer);
            return codecBadDataErr;
        }
    }
    PicHandle picture;
    if (err == noErr)
        err = GraphicsImportGetAsPicture(importer, &picture);
    if (picture) {
        if (!MakePictureObject(window, picture, nullptr, (**description).hRes, (**description).vRes))
            err = memFullErr;   // the element's slot or its copy of the picture could not be had
        KillPicture(picture);
    }
    if (err != noErr)
        OKAlert(err == memFullErr ? kMessageNoMemory : err == codecBadDataErr ? kMessageBadPicture : kMessagePictureFailed);
    if (description)
        DisposeHandle(description);
    CloseComponent(importer);
    return err;
}

int32_t PlacedServiceOfContent(const FSSpec& file)
{
    FSIORefNum ref = 0;
    if (FSpOpenDF(&file, fsRdPerm, &ref) != noErr)
        return 0;
    unsigned char head[4200] = {};
    int32_t count = sizeof head;
    FSRead(ref, &count, head);
    FSClose(ref);
    using namespace std::string_view_literals;
    const auto at = [&](int32_t offset, std::string_view mark) {
        return count >= offset + int32_t(mark.size()) && std::memcmp(head + offset, mark.data(), mark.size()) == 0;
    };
    if (at(0, "%PDF-"sv))
        return kImportPDF;
    const std::string firstLine(reinterpret_cast<const char*>(head), size_t(std::min<int32_t>(count, 80)));
    if ((at(0, "%!PS-Adobe-"sv) && firstLine.substr(0, firstLine.find('\n')).find("EPSF") != std::string::npos) ||
        at(0, "\xC5\xD0\xD3\xC6"sv))
        return kImportEPS;
    if (GraphicsImportKindOfBytes(head, size_t(count)) != 0)
        return kImportPicture;   // a damaged one too: its import says why
    // A picture file: 512 bytes of its own, then a picture of version 2 or 1.
    if (at(522, "\x00\x11\x02\xFF"sv) || at(522, "\x11\x01"sv))
        return kImportPicture;
    if (IsMovieFileData(head, size_t(std::max<int32_t>(count, 0))))
        return kImportMovie;
    return 0;
}

namespace {

constexpr ResType kPreviewNote = FOUR_CHAR_CODE("pnot");
constexpr ResType kPicture = FOUR_CHAR_CODE("PICT");
constexpr unsigned char kPreviewName[] = "\x07Preview";

uint32_t Big32At(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Removes the resource of type and id from the current file, when there is one.
void RemovePreviewPart(ResType type, int16_t id)
{
    if (Handle part = Get1Resource(type, id)) {
        RemoveResource(part);
        DisposeHandle(part);
    }
}

// The preview the current file has: the resources its 'pnot' 0 names, then the 'pnot' itself.
void RemoveOldPreview()
{
    Handle note = Get1Resource(kPreviewNote, 0);
    if (!note)
        return;
    const Size size = GetHandleSize(note);
    std::vector<unsigned char> bytes(size_t(std::max<Size>(size, 0)));
    std::memcpy(bytes.data(), *note, bytes.size());
    if (bytes.size() >= 12)
        RemovePreviewPart(Big32At(&bytes[6]), int16_t(bytes[10] << 8 | bytes[11]));
    if (bytes.size() > 13) {
        // Further entries, as many as the count says and only while the fields read lie inside the record.
        const int count = bytes[12] << 8 | bytes[13];
        for (int i = 0; i < count; ++i) {
            const size_t entry = 14 + 20 * size_t(i);
            if (entry + 14 > bytes.size())
                break;
            RemovePreviewPart(Big32At(&bytes[entry + 8]), int16_t(bytes[entry + 12] << 8 | bytes[entry + 13]));
        }
    }
    RemoveResource(note);
    DisposeHandle(note);
}

}  // namespace

OSErr AddThumbnailPicture(PicHandle picture, int16_t refNum)
{
    if (refNum == -1 || !picture || !*Handle(picture))
        return paramErr;
    const int16_t was = CurResFile();
    UseResFile(refNum);
    if (OSErr err = ResError())
        return err;
    RemoveOldPreview();
    OSErr err = noErr;
    // The map takes a copy: the picture stays the caller's.
    Handle copy = NewHandle(GetHandleSize(picture));
    const int16_t id = Unique1ID(kPicture);
    if (!copy) {
        err = MemError();
    } else {
        std::memcpy(*copy, *Handle(picture), size_t(GetHandleSize(picture)));
        AddResource(copy, kPicture, id, kPreviewName);
        err = ResError();
        if (err != noErr)
            DisposeHandle(copy);
    }
    if (err == noErr) {
        Handle note = NewHandleClear(14);
        if (!note) {
            err = MemError();
        } else {
            uint32_t now = 0;
            GetDateTime(&now);
            auto* b = reinterpret_cast<unsigned char*>(*note);
            for (int i = 0; i < 4; ++i) {
                b[i] = uint8_t(now >> (24 - 8 * i));
                b[6 + i] = uint8_t(kPicture >> (24 - 8 * i));
            }
            b[10] = uint8_t(uint16_t(id) >> 8);
            b[11] = uint8_t(id);
            AddResource(note, kPreviewNote, 0, kPreviewName);
            err = ResError();
            if (err != noErr)
                DisposeHandle(note);
        }
    }
    UpdateResFile(refNum);
    if (err == noErr)
        err = ResError();
    UseResFile(was);
    return err;
}

QTAtom FirstAtomOfType(QTAtomContainer container, QTAtom parent, QTAtomType type)
{
    QTAtom child = 0;
    while (QTNextChildAnyType(container, parent, child, &child) == noErr && child) {
        QTAtomType childType = 0;
        if (QTGetAtomTypeAndID(container, child, &childType, nullptr) == noErr && childType == type)
            return child;
    }
    child = 0;
    while (QTNextChildAnyType(container, parent, child, &child) == noErr && child)
        if (const QTAtom found = FirstAtomOfType(container, child, type))
            return found;
    return 0;
}

uint8_t GetSavePreviewFlag() { return gSavePreview; }

uint8_t SetSavePreviewFlag(uint8_t value)
{
    const uint8_t previous = gSavePreview;
    gSavePreview = value ? 1 : 0;
    return previous;
}
