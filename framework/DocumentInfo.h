// DocumentInfo.h - menu commands of the document information dialogs.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | window framework  |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: window framework (document information dialogs).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t DocumentInfoDo(uint32_t command);
