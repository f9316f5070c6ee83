// FileClass.cpp - the file class and its routing to the file-system class.
#include "framework/FileClass.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "framework/ClassMessages.h"

int16_t FileClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgGetFile:
    case kMsgPutFile:
    case kMsgOpenFile:
    case kMsgCloseFile:
    case kMsgCreateFile:
    case kMsgDelete:
    case kMsgExists:
    case kMsgRename:
    case kMsgGetFileInfo:
    case kMsgSetFileInfo:
    case kMsgOpenResFile:
    case kMsgMakeResFile:
    case kMsgFileReserved123:
    case kMsgFileReserved124:
        return File7Class(message, window, data);
    default:
        return 0;
    }
}
