// File7Class.h - the file-system class: choosing, opening, closing, creating, deleting, renaming and
// inspecting files, one FileParamRec per call.
//
// | function   | status                                                    | built by                          |
// |------------|-----------------------------------------------------------|-----------------------------------|
// | File7Class | least slice: answers 0 (failed, or cancelled for the      | the document file class           |
// |            | choosers) to every message                                |                                   |
//
// Answers 1 when the operation succeeded, 0 when it failed or the message is not a file message.
#pragma once

#include "core/DocList.h"

#include <cstdint>

int16_t File7Class(int16_t message, DocWindow window, void* data);
