// EditorDialogs.cpp - the record of editor dialog calls (see the header).
#include "drawing/editor/EditorDialogs.h"

namespace {

EditorDialogCall gLast;

int16_t Record(const char* name)
{
    gLast.name = name;
    ++gLast.count;
    return 0;
}

}  // namespace

const EditorDialogCall& LastEditorDialog() { return gLast; }

