// File7Class.cpp - the file-system class over the toolbox File Manager and the file chooser.
#include "UI_Sources/UIFile/File7Class.h"

#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "toolbox/appleevents/AEDataModel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/files/Navigation.h"

#include <algorithm>
#include <cstring>

int16_t LastFileError = 0;

namespace {

constexpr int16_t kOpenErrorContext = 2;   // the alert context of a failed open
constexpr OSErr afpAccessDenied = -5000;

int16_t Result()
{
    return LastFileError == noErr ? 1 : 0;
}

// GetFileFlags: the status of a catalog lookup of spec and, on success, its attribute byte (bit 0: locked).
OSErr GetFileFlags(const FileParamRec* pb, uint8_t* flags)
{
    FSRef ref{};
    OSErr err = FSpMakeFSRef(&pb->spec, &ref);
    if (err != noErr)
        return err;
    FSCatalogInfo info{};
    err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr);
    if (err == noErr)
        *flags = (info.nodeFlags & kFSNodeLockedMask) ? 1 : 0;
    return err;
}

// Fills the record's names of the existing item ref: spec, utf8Name, unicodeName, parentRef.
OSErr DescribeItem(const FSRef& ref, FileParamRec* pb)
{
    HFSUniStr255 name{};
    OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, &pb->spec, &pb->parentRef);
    if (err != noErr)
        return err;
    std::fill(std::begin(pb->unicodeName), std::end(pb->unicodeName), UniChar(0));
    std::copy(name.unicode, name.unicode + std::min<uint16_t>(name.length, 255), pb->unicodeName);
    CFStringRef s = CFStringCreateWithCharacters(nullptr, name.unicode, name.length);
    char utf8[768] = {};
    if (s) {
        CFStringGetCString(s, utf8, sizeof utf8, kCFStringEncodingUTF8);
        CFRelease(s);
    }
    const size_t n = std::min<size_t>(std::strlen(utf8), 255);
    pb->utf8Name[0] = uint8_t(n);
    std::memcpy(pb->utf8Name + 1, utf8, n);
    return noErr;
}

CFStringRef CreatePascalUTF8(const unsigned char* text)
{
    return text[0] ? CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingUTF8, false) : nullptr;
}

void SetDialogTexts(const FileParamRec* pb, NavDialogCreationOptions* options)
{
    NavGetDefaultDialogCreationOptions(options);
    options->optionFlags &= ~NavDialogOptionFlags(kNavAllowMultipleFiles);
    options->message = CreatePascalUTF8(pb->prompt);
    options->saveFileName = CreatePascalUTF8(pb->utf8Name);
}

void ReleaseDialogTexts(NavDialogCreationOptions* options)
{
    if (options->message)
        CFRelease(options->message);
    if (options->saveFileName)
        CFRelease(options->saveFileName);
}

// Runs the dialog and answers the first item of its reply; false when the user cancelled.
bool RunForReply(NavDialogRef dialog, NavReplyRecord* reply, FSRef* item)
{
    if (NavDialogRun(dialog) != noErr || NavDialogGetReply(dialog, reply) != noErr)
        return false;
    DescType type = 0;
    Size size = 0;
    if (!reply->validRecord ||
        AEGetNthPtr(&reply->selection, 1, typeFSRef, nullptr, &type, item, sizeof *item, &size) != noErr) {
        NavDisposeReply(reply);
        return false;
    }
    return true;
}

int16_t GetFileProc(FileParamRec* pb)
{
    pb->good = 0;
    NavTypeListHandle types;
    const int16_t count = std::clamp<int16_t>(pb->typeCount, 0, 16);
    if (count > 0) {
        types = NavTypeListHandle(NewHandleClear(Size(offsetof(NavTypeList, osType) + 4 * count)));
        if (types) {
            (**types).componentSignature = kNavGenericSignature;
            (**types).osTypeCount = count;
            std::memcpy((**types).osType, pb->typeList, 4 * size_t(count));
        }
    }
    NavDialogCreationOptions options{};
    SetDialogTexts(pb, &options);
    if (options.saveFileName) {
        CFRelease(options.saveFileName);
        options.saveFileName = nullptr;
    }
    NavDialogRef dialog = nullptr;
    if (NavCreateGetFileDialog(&options, types, nullptr, nullptr, nullptr, nullptr, &dialog) == noErr) {
        NavReplyRecord reply{};
        FSRef item{};
        if (RunForReply(dialog, &reply, &item)) {
            if (DescribeItem(item, pb) == noErr) {
                FInfo info{};
                if (FSpGetFInfo(&pb->spec, &info) == noErr) {
                    pb->chosenType = info.fdType;
                    pb->chosenFlags = int16_t(info.fdFlags);
                }
                pb->scriptCode = reply.keyScript;
                pb->good = 1;
            }
            NavDisposeReply(&reply);
        }
        NavDialogDispose(dialog);
    }
    ReleaseDialogTexts(&options);
    DisposeHandle(types);
    return pb->good;
}

int16_t PutFileProc(FileParamRec* pb)
{
    pb->good = 0;
    NavDialogCreationOptions options{};
    SetDialogTexts(pb, &options);
    NavDialogRef dialog = nullptr;
    if (NavCreatePutFileDialog(&options, pb->fileType, pb->fileCreator, nullptr, nullptr, &dialog) == noErr) {
        NavReplyRecord reply{};
        FSRef folder{};
        if (RunForReply(dialog, &reply, &folder)) {
            // The reply names the folder and the new name: the file itself may not exist yet.
            FSCatalogInfo info{};
            const CFIndex units = reply.saveFileName ? std::min<CFIndex>(CFStringGetLength(reply.saveFileName), 255) : 0;
            Str255 name{};
            char utf8[768] = {};
            if (units > 0 && CFStringGetCString(reply.saveFileName, utf8, sizeof utf8, kCFStringEncodingUTF8) &&
                FSGetCatalogInfo(&folder, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) ==
                    noErr) {
                const size_t n = std::min<size_t>(std::strlen(utf8), 255);
                name[0] = uint8_t(n);
                std::memcpy(name + 1, utf8, n);
                const OSErr err = FSMakeFSSpec(info.volume, int32_t(info.nodeID), name, &pb->spec);
                if (err == noErr || err == fnfErr) {
                    std::memcpy(pb->utf8Name, name, n + 1);
                    std::fill(std::begin(pb->unicodeName), std::end(pb->unicodeName), UniChar(0));
                    CFStringGetCharacters(reply.saveFileName, CFRange{0, units}, pb->unicodeName);
                    pb->parentRef = folder;
                    pb->replacing = reply.replacing ? 1 : 0;
                    pb->scriptCode = reply.keyScript;
                    pb->good = 1;
                }
            }
            NavDisposeReply(&reply);
        }
        NavDialogDispose(dialog);
    }
    ReleaseDialogTexts(&options);
    return pb->good;
}

int16_t OpenFileProc(FileParamRec* pb)
{
    SInt8 permission = fsRdWrPerm;
    uint8_t flags = 0;
    if (GetFileFlags(pb, &flags) == noErr && (flags & 1)) {
        pb->readOnly = 1;
        permission = fsCurPerm;
    }
    FSIORefNum refNum = 0;
    LastFileError = FSpOpenDF(&pb->spec, permission, &refNum);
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
    return Result();
}

int16_t CloseFileProc(FileParamRec* pb)
{
    LastFileError = FSClose(pb->refNum);
    return Result();
}

int16_t CreateFileProc(FileParamRec* pb)
{
    if (FileClass(kMsgExists, 0, pb) == 1)
        FileClass(kMsgDelete, 0, pb);
    LastFileError = noErr;
    if (pb->unicodeName[0] != 0) {
        UniCharCount length = 0;
        while (length < 255 && pb->unicodeName[length] != 0)
            length++;
        FSRef made{};
        LastFileError = FSCreateFileUnicode(&pb->parentRef, length, pb->unicodeName, 0, nullptr, &made, &pb->spec);
    } else {
        if (pb->spec.name[0] == 0)
            return 0;
        LastFileError = FSpCreate(&pb->spec, pb->fileCreator, pb->fileType, pb->scriptCode);
    }
    if (LastFileError == noErr) {
        FInfo info{};
        info.fdType = pb->fileType;
        info.fdCreator = pb->fileCreator;
        FSpSetFInfo(&pb->spec, &info);   // a volume that keeps no Finder information still has the file
    }
    return Result();
}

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
        LastFileError = DescribeItem(ref, pb);
    return Result();
}

int16_t SetFileInfoProc(FileParamRec* pb)
{
    LastFileError = FSpSetFInfo(&pb->spec, &pb->finderInfo);
    return Result();
}

}   // namespace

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
    default:
        return 0;
    }
}
