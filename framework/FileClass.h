// FileClass.h - the class procedure of the application's file input and output, called by name with a
// null target and a FileParamRec.
//
// | function  | status                                                                  | built by          |
// |-----------|-------------------------------------------------------------------------|-------------------|
// | FileClass | least slice: the routing to File7Class is built; its own transfers      | file class        |
// |           | (kMsgWrite, kMsgRead, kMsgSetEOF, kMsgGetEOF) answer 0, failed          |                   |
//
// 29-33, 48, 60, 86-88, 92, 93, 123 and 124 go to File7Class with the same arguments and answer what it
// answers; every other message answers 0.
#pragma once

#include "core/DocList.h"

#include <cstdint>

int16_t FileClass(int16_t message, DocWindow window, void* data);
