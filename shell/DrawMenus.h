// DrawMenus.h - the Draw menu's commands and the page commands: grouping, stacking, rotating and flipping,
// locking and reshaping the selected elements, their attribute dialogs, the drawing size, the page's view
// toggles and its place in the slide show; and the window tests many commands share.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | AlwaysDrawing, OneItemSelected,            | built                                    |                   |
// | TwoItemSelected, StackItemCheck,           |                                          |                   |
// | EditorDialogItemCheck, ElementTypeSelected,|                                          |                   |
// | GetWindowID, GroupItemDo,                  |                                          |                   |
// | GroupItemSelected, UngroupItemDo,          |                                          |                   |
// | SendItemDo, RotateItemCheck, RotateItemDo, |                                          |                   |
// | LockItemCheck, LockItemDo, UnlockItemCheck,|                                          |                   |
// | UnlockItemDo, EditObjectCheck,             |                                          |                   |
// | EditObjectDo, DrawingSizeCheck,            |                                          |                   |
// | DrawingSizeToOneDo, ShowPaperBoundsCheck,  |                                          |                   |
// | ToggleShowPaperBounds, HideTemplateCheck,  |                                          |                   |
// | HideTemplateDo, HideBackgroundCheck,       |                                          |                   |
// | HideBackgroundDo, IncludeInShowCheck,      |                                          |                   |
// | IncludeInShowDo, DrawingSizeDo,            |                                          |                   |
// | SpecialPenItemCheck, SpecialPenItemDo,     |                                          |                   |
// | ObjectAttributesDo, GradFillItemCheck,     |                                          |                   |
// | GradFillItemDo, ObjectShadowDo             |                                          |                   |
// | AlignObjectsCheck, AlignObjectsDo          | built                                    |                   |
//
// GetWindowID answers the page a window shows: a drawing window's page, the first selected slide's page in
// the sorter and slide views, the hilited (else the open) page item's page in the outline. In the sorter
// views the slide-show commands leave out or take back every selected slide. The view toggles and the
// slide-show membership change what is stored with the document, so each marks it changed.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// True when the window has a selection and a selected element of table (or a part of a selected chart,
// searched recursively) has value as the absolute value of its kind field.
int16_t ElementTypeSelected(DocWindow window, ElementTableHandle table, int16_t value);
// The drawing id of the page the window shows (see above); -1 when none.
int16_t GetWindowID(DocWindow window);

int16_t HideTemplateCheck(MenuRef menu, uint32_t command);
int16_t HideTemplateDo(uint32_t command);
int16_t HideBackgroundCheck(MenuRef menu, uint32_t command);
int16_t HideBackgroundDo(uint32_t command);
int16_t IncludeInShowCheck(MenuRef menu, uint32_t command);
int16_t IncludeInShowDo(uint32_t command);
int16_t DrawingSizeCheck(MenuRef menu, uint32_t command);
int16_t DrawingSizeDo(uint32_t command);
int16_t ShowPaperBoundsCheck(MenuRef menu, uint32_t command);
int16_t ToggleShowPaperBounds(uint32_t command);
int16_t DrawingSizeToOneDo(uint32_t command);
int16_t OneItemSelected(MenuRef menu, uint32_t command);
int16_t ObjectAttributesDo(uint32_t command);
int16_t GradFillItemCheck(MenuRef menu, uint32_t command);
int16_t GradFillItemDo(uint32_t command);
int16_t SpecialPenItemCheck(MenuRef menu, uint32_t command);
int16_t SpecialPenItemDo(uint32_t command);
int16_t ObjectShadowDo(uint32_t command);
int16_t AlignObjectsCheck(MenuRef menu, uint32_t command);
int16_t AlignObjectsDo(uint32_t command);
int16_t RotateItemCheck(MenuRef menu, uint32_t command);
int16_t RotateItemDo(uint32_t command);
// The stacking commands' check: an element selected on a page that holds more than one.
int16_t StackItemCheck(MenuRef menu, uint32_t command);
int16_t SendItemDo(uint32_t command);
// The check of the commands that open an editor dialog (attributes, shadow, alignment): an element
// selected, once the dialogs open.
int16_t EditorDialogItemCheck(MenuRef menu, uint32_t command);
int16_t TwoItemSelected(MenuRef menu, uint32_t command);
int16_t GroupItemDo(uint32_t command);
int16_t GroupItemSelected(MenuRef menu, uint32_t command);
int16_t UngroupItemDo(uint32_t command);
int16_t LockItemCheck(MenuRef menu, uint32_t command);
int16_t LockItemDo(uint32_t command);
int16_t UnlockItemCheck(MenuRef menu, uint32_t command);
int16_t UnlockItemDo(uint32_t command);
int16_t EditObjectCheck(MenuRef menu, uint32_t command);
int16_t EditObjectDo(uint32_t command);
int16_t AlwaysDrawing(MenuRef menu, uint32_t command);
