// EditorDialogs.h - the gate of the Draw menu's Align command. The alignment (AlignObjects, ElementTables.h)
// and its dialog (drawing/dialogs/AlignDialog.h) are built; the command stays disabled until its check is
// given the selection rule of its own.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>
#include <string>

// The Draw menu keeps the Align command disabled while this is false.
constexpr bool kEditorDialogsOpen = false;

// The last call recorded here: its name; count counts every call since start-up.
struct EditorDialogCall {
    std::string name;
    uint32_t count = 0;
};
const EditorDialogCall& LastEditorDialog();
