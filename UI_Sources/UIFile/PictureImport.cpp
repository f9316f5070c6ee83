// PictureImport.cpp - pictures and movies imported into drawing pages (see the header).
#include "UI_Sources/UIFile/PictureImport.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "shell/Shell.h"
#include "toolbox/movies/GraphicsImport.h"

namespace {

int32_t gServiceRequest = 0;
uint8_t gSavePreview = 1;

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kMessageNotImported = 45;   // "“^1” could not be imported: ^2."
constexpr int16_t kMessageBadPicture = 108;
constexpr int16_t kMessagePictureFailed = 109;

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
        return QuickTimeAvail ? ImportMoovDo(window, &record->spec, int32_t(record->chosenType)) : kImportNotHandled;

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

uint8_t GetSavePreviewFlag() { return gSavePreview; }

uint8_t SetSavePreviewFlag(uint8_t value)
{
    const uint8_t previous = gSavePreview;
    gSavePreview = value ? 1 : 0;
    return previous;
}
