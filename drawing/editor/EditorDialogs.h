// EditorDialogs.h - the alignment of the selection, which the Draw menu's Align command reaches and which
// is not built yet.
//
// | function                                               | status                              | built by       |
// |--------------------------------------------------------|-------------------------------------|----------------|
// | AlignObjects                                           | least slice: records its call       | drawing editor |
// |                                                        | (LastEditorDialog), moves nothing   |                |
// | AttribDialog, FillDialog, DashDialog, ShadowDialog,    | built (drawing/dialogs)             |                |
// | AlignDialog                                            |                                     |                |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>
#include <string>

// Aligns the window's selected elements as choice says.
void AlignObjects(DocWindow window, int16_t choice);

// The alignment above moves nothing yet: the Draw menu keeps the Align command disabled.
constexpr bool kEditorDialogsOpen = false;

// The last call of the least slice above: its name; count counts every call since start-up.
struct EditorDialogCall {
    std::string name;
    uint32_t count = 0;
};
const EditorDialogCall& LastEditorDialog();
