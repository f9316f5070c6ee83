// EditorDialogs.cpp - the alignment of the selection, not built yet (see the header).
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

void AlignObjects(DocWindow, int16_t) { Record("AlignObjects"); }
