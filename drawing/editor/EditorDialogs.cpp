// EditorDialogs.cpp - the drawing editor's dialogs not built yet (see the header).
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

int16_t AttribDialog(DocWindow) { return Record("AttribDialog"); }
int16_t FillDialog(DocWindow, GraphicElement*, AttribChangeMask*, int16_t) { return Record("FillDialog"); }
int16_t DashDialog(uint8_t*, int16_t) { return Record("DashDialog"); }
int16_t ShadowDialog(GraphicElement*, int16_t, int16_t) { return Record("ShadowDialog"); }
int16_t AlignDialog(int16_t*) { return Record("AlignDialog"); }
