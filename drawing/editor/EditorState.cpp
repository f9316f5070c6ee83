// EditorState.cpp - the colour editor's and the fill dialog's state.
#include "drawing/editor/EditorState.h"

int16_t ColorEditorInFront = 0;
int16_t AddDialogBlend = 0;
GraphicElement DialogGraphic{};
