// File7Class.cpp - the file-system class over the toolbox File Manager and the file chooser.
#include "UI_Sources/UIFile/File7Class.h"

#include "UI_Sources/UIFile/NavDialogs.h"
#include "UI_Sources/UIFile/Naturalize.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

// Shared result of the latest file operation: most handlers below store their File Manager or
// Resource Manager error here, and Result() turns it into the answer. The two dialog handlers
// leave it alone, and some early refusals, such as an empty new name, return 0 without setting it,
// so a 0 answer need not come with a fresh error code.
int16_t LastFileError = 0;

namespace {

constexpr int16_t kOpenErrorContext = 2;   // the alert context of a failed open
constexpr OSErr afpAccessDenied = -5000;
constexpr OSType kDocumentType = FOUR_CHAR_CODE("QVU7");
constexpr OSType kDocumentType6 = FOUR_CHAR_CODE("QVU6");
constexpr OSType kLibraryType = FOUR_CHAR_CODE("LBR7");
constexpr OSType kLibraryType6 = FOUR_CHAR_CODE("LBR6");
// 66 years with 17 leap days are 24107 days, and 24107 * 86400 gives this number.
constexpr uint32_t kSecondsTo1970 = 2082844800;   // from 1 January 1904

// Maps the shared error to the class's answer: 1 for noErr, 0 for any error.
int16_t Result()
{
    return LastFileError == noErr ? 1 : 0;
}

// Converts a length-prefixed string: the bytes 3, 'a', 'b', 'c' become "abc".
std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The POSIX path of the item spec names, existing or not ("" when its folder is unknown).
std::string PathOf(const FSSpec& spec)
{
    // FSpMakeFSRef succeeds only for an item that exists, so a missing one falls through to its
    // parent's path plus the name. "/a/b" and "c" give "/a/b/c"; the root already ends in a slash
    // and gets no second one.
    FSRef ref{};
    UInt8 path[4096];
    if (FSpMakeFSRef(&spec, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr)
        return reinterpret_cast<const char*>(path);
    FSRef parent{};
    if (spec.name[0] == 0 || GetParentRefFromFSSpec(&parent, &spec) != noErr ||
        FSRefMakePath(&parent, path, sizeof path) != noErr)
        return std::string();
    std::string folder = reinterpret_cast<const char*>(path);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + Text(spec.name);
}

}  // namespace

// Takes the spec, the parent folder and the name from one catalog call, so that they describe the
// same item. On an error neither name in the record is written.
OSErr FillFileNames(const FSRef& ref, FileParamRec* pb)
{
    HFSUniStr255 name{};
    OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, &pb->spec, &pb->parentRef);
    if (err != noErr)
        return err;
    // The whole array is cleared because CreateFileProc finds the name's length by looking for the
    // first zero; the tail of a longer earlier name would otherwise be read as part of this one.
    std::fill(std::begin(pb->unicodeName), std::end(pb->unicodeName), UniChar(0));
    std::copy(name.unicode, name.unicode + std::min<uint16_t>(name.length, 255), pb->unicodeName);
    CFStringRef s = CFStringCreateWithCharacters(nullptr, name.unicode, name.length);
    std::string utf8 = CFStringToUTF8(s);
    if (s)
        CFRelease(s);
    // The length prefix is one byte, so 255 is the most it can hold. utf8[n] is the first byte
    // dropped: when a three-byte character occupies bytes 254 to 256, byte 255 is a continuation
    // byte, n steps back to 254, and the character is left out whole.
    size_t n = std::min<size_t>(utf8.size(), 255);
    while (n > 0 && n < utf8.size() && (uint8_t(utf8[n]) & 0xC0) == 0x80)
        --n;   // cut on a character boundary
    pb->utf8Name[0] = uint8_t(n);
    std::memcpy(pb->utf8Name + 1, utf8.data(), n);
    return noErr;
}

namespace {

// Finder information with only the type and creator set.
void WriteTypeAndCreator(const FileParamRec* pb)
{
    FInfo info{};
    info.fdType = pb->fileType;
    info.fdCreator = pb->fileCreator;
    FSpSetFInfo(&pb->spec, &info);   // a volume that keeps no Finder information still has the file
}

int16_t GetFileProc(FileParamRec* pb)
{
    // The requested type picks the dialog's filter and event handler. "TEXT" gets only an event
    // handler, "QTP7" gets both, and a type not listed is passed on with neither.
    NavObjectFilterProcPtr filter = nullptr;
    NavEventProcPtr events = nullptr;
    switch (pb->fileType) {
    case FOUR_CHAR_CODE("QVU6"):
    case FOUR_CHAR_CODE("QVP4"):
    case FOUR_CHAR_CODE("QVlt"):
        filter = NSSimpleFileFilter;
        break;
    case FOUR_CHAR_CODE("LBR2"):
    case FOUR_CHAR_CODE("LBR6"):
    case FOUR_CHAR_CODE("LBR7"):
        filter = LibFilesFilesFilter;
        break;
    case FOUR_CHAR_CODE("QTP7"):
        filter = LayoutFilesFilter;
        events = NSPreItemProc;
        break;
    case FOUR_CHAR_CODE("QCRV"):
        filter = CurveFitFilesFilter;
        break;
    case FOUR_CHAR_CODE("TEXT"):
        events = NSLinkItemProc;
        break;
    case FOUR_CHAR_CODE("QVCP"):
        filter = ColorPaletteFilesFilter;
        break;
    default:
        break;
    }
    // The answer is kept so that the watch comes back after the dialog only if it was up before.
    const int16_t watchWasUp = Stop_Watch(0);
    NSGetFile(pb, filter, events, nullptr, nullptr);
    if (watchWasUp)
        Show_Watch();
    return pb->good;
}

// The save dialog; for documents and libraries with the version-6 box, whose final state decides the
// record's type and flag whatever the user did.
int16_t PutFileProc(FileParamRec* pb)
{
    // Cleared first, so that a value left from an earlier dialog cannot pass for a choice made in
    // this one.
    pb->good = 0;
    const bool document = pb->fileType == kDocumentType || pb->fileType == kDocumentType6;
    const bool library = pb->fileType == kLibraryType || pb->fileType == kLibraryType6;
    if (!document && !library) {
        if (pb->fileType == FOUR_CHAR_CODE("QVCP"))
            AddColorPaletteExtension(pb->utf8Name);
        NSPutFile(pb, nullptr, nullptr);
        return pb->good;
    }
    SaveFormatChoiceRec choice{};
    uint8_t* remembered = nullptr;
    if (currentPrefs)
        remembered = document ? &(**currentPrefs).saveDocumentsAsVersion6 : &(**currentPrefs).saveLibrariesAsVersion6;
    // A reference into choice, not a copy: choice is handed to the dialog's callback below, and
    // reading version6 after NSPutFile gives the state the box was left in.
    uint8_t& version6 = document ? choice.documentVersion6 : choice.libraryVersion6;
    // The box starts from the remembered preference, or off when there are no preferences. The
    // proposed name gets its extension from the same value, so name and box agree when the dialog
    // opens.
    version6 = remembered && *remembered ? 1 : 0;
    if (document)
        AddDocumentExtension(pb->utf8Name, version6 != 0);
    else
        AddLibraryExtension(pb->utf8Name, version6 != 0);
    NSPutFile(pb, document ? DocumentSaveCallbackProc : LibrarySaveCallbackProc, &choice);
    const uint32_t flag = document ? kFileSavedVersion6 : kFileLibrarySavedVersion6;
    // Both branches are needed because the request may arrive with either type: a "QVU7" document
    // saved with the box on leaves as "QVU6" with the flag set, and a "QVU6" one with the box off
    // leaves as "QVU7" with it cleared.
    if (version6) {
        pb->fileFlags |= flag;
        pb->fileType = document ? kDocumentType6 : kLibraryType6;
    } else {
        pb->fileFlags &= ~flag;
        pb->fileType = document ? kDocumentType : kLibraryType;
    }
    pb->chosenType = pb->good ? pb->fileType : pb->chosenType;
    // remembered points into a block that may have moved during the dialog, so here it is only
    // tested, never dereferenced.
    if (pb->good && remembered && currentPrefs)   // the preferences may not move meanwhile: read again
        (document ? (**currentPrefs).saveDocumentsAsVersion6 : (**currentPrefs).saveLibrariesAsVersion6) = version6;
    return pb->good;
}

// Opens the data fork for reading and writing if possible, otherwise read-only with readOnly set
// in the record.
int16_t OpenFileProc(FileParamRec* pb)
{
    SInt8 permission = fsRdWrPerm;
    uint8_t flags = 0;
    // A locked file goes straight to the weaker permission. If the flags cannot be read, the open
    // is still tried and reports its own error.
    if (GetFileFlags(pb, &flags) == noErr && (flags & 1)) {
        pb->readOnly = 1;
        permission = fsCurPerm;
    }
    FSIORefNum refNum = 0;
    LastFileError = FSpOpenDF(&pb->spec, permission, &refNum);
    // Only a refusal of write access is retried, and only if writing was asked for. The second
    // result replaces the first, so the alert and the caller see the error of the last attempt.
    if ((LastFileError == afpAccessDenied || LastFileError == wrPermErr || LastFileError == permErr) &&
        permission == fsRdWrPerm) {
        pb->readOnly = 1;
        permission = fsCurPerm;
        LastFileError = FSpOpenDF(&pb->spec, permission, &refNum);
    }
    if (LastFileError != noErr) {
        if (!pb->quiet)
            ShowError(kOpenErrorContext, LastFileError);
        return 0;
    }
    pb->refNum = refNum;
    int32_t eof = 0;
    LastFileError = GetEOF(refNum, &eof);
    pb->logicalEOF = eof;
    // Turns the byte-order conversion on for the open file; CloseFileProc turns it off under the
    // same test. kFileNoByteOrder must therefore keep its value between open and close, or the two
    // calls no longer pair up.
    if (LastFileError == noErr && !(pb->fileFlags & kFileNoByteOrder) && !Naturalization(true))
        LastFileError = memFullErr;
    return Result();
}

// Closes the fork; the byte-order conversion is released even after a failed close.
int16_t CloseFileProc(FileParamRec* pb)
{
    LastFileError = FSClose(pb->refNum);
    if (!(pb->fileFlags & kFileNoByteOrder) && !Naturalization(false))
        LastFileError = memFullErr;
    return Result();
}

int16_t CreateFileProc(FileParamRec* pb)
{
    // An existing file of that name is removed first, through FileClass rather than the handlers
    // here. The delete's answer is not used: LastFileError is reset next and then reports on the
    // creation alone.
    if (FileClass(kMsgExists, 0, pb) == 1)
        FileClass(kMsgDelete, 0, pb);
    LastFileError = noErr;
    // The Unicode name is preferred and is created in parentRef, so both must be filled in. The
    // call also writes pb->spec, which the type and creator step below relies on. A paramErr falls
    // back to creation by spec.
    if (pb->unicodeName[0] != 0) {
        UniCharCount length = 0;
        while (length < 255 && pb->unicodeName[length] != 0)
            length++;
        FSRef made{};
        LastFileError = FSCreateFileUnicode(&pb->parentRef, length, pb->unicodeName, 0, nullptr, &made, &pb->spec);
        if (LastFileError == paramErr)
            LastFileError = FSpCreate(&pb->spec, pb->fileCreator, pb->fileType, pb->scriptCode);
    } else {
        // With neither name there is nothing to create: the answer is 0 while LastFileError stays
        // noErr.
        if (pb->spec.name[0] == 0)
            return 0;
        LastFileError = FSpCreate(&pb->spec, pb->fileCreator, pb->fileType, pb->scriptCode);
    }
    if (LastFileError == noErr)
        WriteTypeAndCreator(pb);
    return Result();
}

// Reads the Finder information only to see whether the file can be reached. Any error counts as
// not existing, and LastFileError keeps the reason.
int16_t ExistsProc(FileParamRec* pb)
{
    FInfo scratch{};
    LastFileError = FSpGetFInfo(&pb->spec, &scratch);
    return Result();
}

int16_t DeleteProc(FileParamRec* pb)
{
    LastFileError = FSpDelete(&pb->spec);
    return Result();
}

// Finder information, then the names and the folder; each step only after the previous one succeeded.
int16_t GetFileInfoProc(FileParamRec* pb)
{
    LastFileError = FSpGetFInfo(&pb->spec, &pb->finderInfo);
    FSRef ref{};
    if (LastFileError == noErr)
        LastFileError = FSpMakeFSRef(&pb->spec, &ref);
    if (LastFileError == noErr)
        LastFileError = FillFileNames(ref, pb);
    return Result();
}

// Writes the record's whole finderInfo, so a caller changing one field should start from what
// GetFileInfoProc read.
int16_t SetFileInfoProc(FileParamRec* pb)
{
    LastFileError = FSpSetFInfo(&pb->spec, &pb->finderInfo);
    return Result();
}

// Renames the file inside its folder; spec then names it under the new name and its modification date
// moves to now. A name that is not valid UTF-8, is empty, holds '/' or is a parent step changes nothing.
int16_t RenameProc(FileParamRec* pb)
{
    if (!pb->newName || pb->newName[0] == 0)
        return 0;
    // The string is made only as a test: creation returns null when the bytes are not valid UTF-8.
    CFStringRef check = CFStringCreateWithBytes(nullptr, pb->newName + 1, pb->newName[0], kCFStringEncodingUTF8, false);
    if (!check)
        return 0;
    CFRelease(check);
    FSRef ref{};
    LastFileError = FSpMakeFSRef(&pb->spec, &ref);
    if (LastFileError == noErr)
        LastFileError = FSpRename(&pb->spec, pb->newName);
    if (LastFileError == noErr) {
        // After the rename the old spec names an item that is gone, so it is looked up again under
        // the new name. Neither this lookup nor the date change affects the answer, because the
        // rename itself is already done.
        FSSpec renamed{};
        if (FSMakeFSSpec(pb->spec.vRefNum, pb->spec.parID, pb->newName, &renamed) == noErr)
            pb->spec = renamed;
        BumpDate(pb->spec.vRefNum, pb->spec.parID, pb->spec.name);
    }
    return Result();
}

// This platform keeps no resource forks: a file's resource map lives in its data fork, so both forks the
// messages name are the data fork. A map is made only in a file that is missing or empty: the data of a
// file whose fork holds something else is never replaced by a map.
int16_t MakeResProc(FileParamRec* pb)
{
    // PathOf also answers for a file that does not exist yet, which is the usual case when a map
    // is to be made.
    const std::string path = PathOf(pb->spec);
    if (path.empty())
        return 0;
    CreateResFile(path);
    LastFileError = ResError();
    if (LastFileError == noErr)
        WriteTypeAndCreator(pb);
    return Result();
}

int16_t OpenResProc(FileParamRec* pb)
{
    FSRef ref{};
    LastFileError = FSpMakeFSRef(&pb->spec, &ref);
    // A missing file is made first. If that fails, LastFileError is still an error, either the
    // original fnfErr or the one from making the map, and the next test returns.
    if (LastFileError == fnfErr && MakeResProc(pb))
        LastFileError = FSpMakeFSRef(&pb->spec, &ref);
    if (LastFileError != noErr)
        return 0;
    UInt8 buffer[4096];
    LastFileError = FSRefMakePath(&ref, buffer, sizeof buffer);
    if (LastFileError != noErr)
        return 0;
    const std::string path = reinterpret_cast<const char*>(buffer);
    // Used once, and a second time if an empty file has been given a map. It follows the same
    // locked-file check and read-only retry as OpenFileProc, and refNum is stored only on success.
    const auto open = [&]() {
        SInt8 permission = fsRdWrPerm;
        uint8_t flags = 0;
        if (GetFileFlags(pb, &flags) == noErr && (flags & 1)) {
            pb->readOnly = 1;
            permission = fsCurPerm;
        }
        int16_t refNum = OpenResFile(path, permission);
        LastFileError = ResError();
        if ((LastFileError == afpAccessDenied || LastFileError == permErr || LastFileError == wrPermErr) &&
            permission == fsRdWrPerm) {
            pb->readOnly = 1;
            refNum = OpenResFile(path, fsCurPerm);
            LastFileError = ResError();
        }
        if (LastFileError == noErr)
            pb->refNum = refNum;
    };
    open();
    if (LastFileError == eofErr) {
        // No map: an empty file gets one, keeping its Finder information.
        FSCatalogInfo info{};
        // The file is replaced only if its catalog entry can be read, its data fork has length
        // zero and it is not locked; otherwise the eofErr stands as the result.
        if (FSGetCatalogInfo(&ref, kFSCatInfoDataSizes | kFSCatInfoFinderInfo | kFSCatInfoNodeFlags, &info, nullptr,
                             nullptr, nullptr) == noErr &&
            info.dataLogicalSize == 0 && !(info.nodeFlags & kFSNodeLockedMask)) {
            FInfo finder{};
            // Copied before the delete, which takes the Finder information away with the file.
            std::memcpy(&finder, info.finderInfo, sizeof finder);
            if (FSpDelete(&pb->spec) == noErr) {
                CreateResFile(path);
                LastFileError = ResError();
                // The old type and creator win if either is set; a file that had neither gets the
                // record's.
                if (finder.fdType || finder.fdCreator)
                    FSpSetFInfo(&pb->spec, &finder);
                else if (LastFileError == noErr)
                    WriteTypeAndCreator(pb);
                if (LastFileError == noErr)
                    open();
            }
        }
    }
    return Result();
}

}   // namespace

// Sets bit 0 when the file is locked. flags may be null, and on an error it is not written, so
// callers start it at 0. LastFileError is not touched.
OSErr GetFileFlags(const FileParamRec* pb, uint8_t* flags)
{
    FSRef ref{};
    OSErr err = FSpMakeFSRef(&pb->spec, &ref);
    if (err != noErr)
        return err;
    FSCatalogInfo info{};
    err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr);
    if (err == noErr && flags)
        *flags = (info.nodeFlags & kFSNodeLockedMask) ? 1 : 0;
    return err;
}

// Decides by the Finder type first and by the name's extension if the type differs. The query
// refreshes the record's names, spec and finderInfo, and LastFileError, as a side effect.
bool IsVersion7Library(FileParamRec* pb)
{
    if (!pb || File7Class(kMsgGetFileInfo, 0, pb) != 1)
        return false;
    if (pb->finderInfo.fdType == kLibraryType)
        return true;
    const std::string name = Text(pb->utf8Name);
    // The count includes the dot: in "Book.LB7" the last dot is at 4 and the size is 8, so 4
    // remain and the letters are compared without regard to case. "Book.lb77" leaves 5 and is
    // refused.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return false;
    return std::tolower(uint8_t(name[dot + 1])) == 'l' && std::tolower(uint8_t(name[dot + 2])) == 'b' &&
           name[dot + 3] == '7';
}

// Moves the file's content-modification date to now. Errors are returned, not stored in
// LastFileError.
OSErr BumpDate(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name)
{
    FSSpec spec{};
    OSErr err = FSMakeFSSpec(vRefNum, dirID, name, &spec);
    FSRef ref{};
    if (err == noErr)
        err = FSpMakeFSRef(&spec, &ref);
    FSCatalogInfo info{};
    if (err == noErr)
        err = FSGetCatalogInfo(&ref, kFSCatInfoContentMod, &info, nullptr, nullptr, nullptr);
    if (err != noErr)
        return err;
    // The date holds 1/65536 s: the time now to that step, rounded down (a whole second rounded up would lie
    // in the future). A date already at that step moves on by one step, so that the change shows.
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    // Seconds sit above the low 16 bits and the fraction in them: half a second is 500000000 *
    // 65536 / 1000000000 = 32768. In this one number, adding a step to a fraction of 65535 carries
    // into the seconds by itself.
    uint64_t now = (uint64_t(clock.tv_sec) + kSecondsTo1970) << 16 | ((uint64_t(clock.tv_nsec) << 16) / 1000000000u);
    const uint64_t was = (uint64_t(info.contentModDate.highSeconds) << 32 | info.contentModDate.lowSeconds) << 16 |
                         info.contentModDate.fraction;
    if (now == was)
        now += 1;
    // Splits the number back: the top 16 bits, the middle 32 and the low 16, the casts dropping
    // what lies above each part.
    info.contentModDate.highSeconds = uint16_t(now >> 48);
    info.contentModDate.lowSeconds = uint32_t(now >> 16);
    info.contentModDate.fraction = uint16_t(now);
    return FSSetCatalogInfo(&ref, kFSCatInfoContentMod, &info);
}

// Entry point of the class: the message picks the handler, and the record in data carries both the
// request and its results. A null record or an unknown message answers 0.
int16_t File7Class(int16_t message, DocWindow, void* data)
{
    FileParamRec* pb = static_cast<FileParamRec*>(data);
    if (!pb)
        return 0;
    switch (message) {
    case kMsgGetFile:
        return GetFileProc(pb);
    case kMsgPutFile:
        return PutFileProc(pb);
    case kMsgOpenFile:
        return OpenFileProc(pb);
    case kMsgCloseFile:
        return CloseFileProc(pb);
    case kMsgCreateFile:
        return CreateFileProc(pb);
    case kMsgDelete:
        return DeleteProc(pb);
    case kMsgExists:
        return ExistsProc(pb);
    case kMsgGetFileInfo:
        return GetFileInfoProc(pb);
    case kMsgSetFileInfo:
        return SetFileInfoProc(pb);
    case kMsgRename:
        return RenameProc(pb);
    case kMsgOpenResFile:
        return OpenResProc(pb);
    case kMsgMakeResFile:
        return MakeResProc(pb);
    default:
        return 0;
    }
}
