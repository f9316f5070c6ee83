// FileClass.h - the class procedure of the application's file input and output, called by name with a
// null target and a FileParamRec: the byte transfers of an open fork itself, every other file message
// through the file-system class.
//
// | message                                      | action                                    | answer         |
// |----------------------------------------------|-------------------------------------------|----------------|
// | kMsgWrite 34                                 | write byteCount bytes from dataRef at the | 1 done, 0      |
// |                                              | fork's mark; byteCount becomes the bytes  | failed         |
// |                                              | written                                   |                |
// | kMsgRead 35                                  | read byteCount bytes into dataRef (a      | 1 done, 0      |
// |                                              | handle is sized to byteCount first);      | failed         |
// |                                              | byteCount becomes the bytes read          |                |
// | kMsgSetEOF 36, kMsgGetEOF 58                 | set or get the fork's length, logicalEOF  | 1 done, 0      |
// | 29-33, 48, 60, 86-88, 92, 93, 123, 124       | File7Class with the same arguments        | its answer     |
// | any other                                    | none                                      | 0              |
//
// Every transfer leaves its status in LastFileError (File7Class.h). Unless the record is quiet, a failure
// is shown with ShowError in the context of message 3 (read), 4 (write) or 5 (the handle could not be
// sized, or the length could not be set or read). A handle's lock state is as the caller left it after.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"

#include <cstdint>

int16_t FileClass(int16_t message, DocWindow window, void* data);

// The file's bytes from offset on in a new handle, read quietly; null when it cannot be read or holds nothing
// there.
Handle ReadFileFrom(const FSSpec& where, int32_t offset);
