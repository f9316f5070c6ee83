// EditorState.h - the drawing editor's state that the drawing core reads: whether the colour editor is in
// front, and the blend the fill dialog previews.
//
// | global                         | status                       | built by                              |
// |--------------------------------|------------------------------|---------------------------------------|
// | ColorEditorInFront             | built (set by the colour     |                                       |
// |                                | editor while it runs)        |                                       |
// | AddDialogBlend, DialogGraphic  | built (set by the fill       |                                       |
// |                                | dialog, drawing/dialogs)     |                                       |
#pragma once

#include "drawing/core/ElementTable.h"

// Non-zero while the colour editor window is in front: it then manages the palette itself.
extern int16_t ColorEditorInFront;

// Non-zero while the fill dialog shows a blend in its preview, and the graphic attributes it previews.
extern int16_t AddDialogBlend;
extern GraphicElement DialogGraphic;
