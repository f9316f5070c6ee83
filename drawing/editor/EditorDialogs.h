// EditorDialogs.h - the drawing editor's dialogs the Draw menu opens that are not built yet: object
// attributes, gradient fill, dashes, shadow and alignment.
//
// | function                                               | status                              | built by       |
// |--------------------------------------------------------|-------------------------------------|----------------|
// | AttribDialog, FillDialog, DashDialog, ShadowDialog,    | least slice: records its call       | drawing editor |
// | AlignDialog                                            | (LastEditorDialog), shows nothing,  | (dialogs)      |
// |                                                        | answers cancelled                   |                |
//
// A dialog answers 1 for OK with its results stored through its arguments, 0 for Cancel.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/AttributeChanges.h"

#include <cstdint>
#include <string>

// The attribute dialog of the window's selection; it applies what the user sets itself.
int16_t AttribDialog(DocWindow window);
// The gradient-fill dialog from graphic: the chosen fill in graphic and the attributes it sets in *mask.
int16_t FillDialog(DocWindow window, GraphicElement* graphic, AttribChangeMask* mask, int16_t flag);
// The dash dialog from a dash code and pen width: the chosen dash in *dash.
int16_t DashDialog(uint8_t* dash, int16_t penWidth);
// The shadow dialog from graphic's shadow fields (text: the selection is text; second: it is a text block
// whose box casts the shadow).
int16_t ShadowDialog(GraphicElement* graphic, int16_t text, int16_t second);
// The alignment dialog: the chosen alignment in *choice.
int16_t AlignDialog(int16_t* choice);

// None of the dialogs above opens yet: the Draw menu keeps the commands that reach only them disabled.
constexpr bool kEditorDialogsOpen = false;

// The last call of one of the dialogs above: its name; count counts every call since start-up.
struct EditorDialogCall {
    std::string name;
    uint32_t count = 0;
};
const EditorDialogCall& LastEditorDialog();
