// LayoutPages.h - layout and background pages as the notebook's document window shows them, the layout
// menu commands and the layout submenu, and small queries over a notebook's layouts and backgrounds.
//
// | function / global                                  | status                                          | built by |
// |----------------------------------------------------|-------------------------------------------------|----------|
// | TemplateWindClass, BackgroundWindClass             | built (DocumentWindows.h)                       |          |
// | (DocumentWindows.h)                                |                                                 |          |
// | TemplateMenuCheck, TemplateMenuDo, TemplateMenuGoTo| built (MenuCommands.h)                          |          |
// | (MenuCommands.h)                                   |                                                 |          |
// | InstallTemplateKeyHandler, RemoveTemplateKeyHandler| built                                           |          |
// | CountTemplatesBackgrounds, AnyTemplatesToSave,     | built                                           |          |
// | getTitleLayoutID                                   |                                                 |          |
// | TempDirtyFlag, HiddenTempTool                      | built                                           |          |
// | SetTemplateFloater                                 | built                                           |          |
//
// A layout or background page is a drawing page in every respect; its class passes what it does not handle
// itself to the drawing page's class (the split window's when the window is split).
#pragma once

#include "core/DocList.h"

#include <cstdint>

// The layout page in front was redrawn after a change since it came to the front.
extern int16_t TempDirtyFlag;
// The user hid the layout tool palette.
extern int16_t HiddenTempTool;

// The drawing page's key handler on a layout page, installed when it comes to the front and removed when
// it goes.
void InstallTemplateKeyHandler(DocWindow window);
void RemoveTemplateKeyHandler(DocWindow window);

// The current notebook's layouts and backgrounds (drawing records with a window state).
void CountTemplatesBackgrounds(int16_t* layouts, int16_t* backgrounds);
int16_t AnyTemplatesToSave();
// The first layout's id in notebook order; without layouts, the notebook's default background id.
int16_t getTitleLayoutID(DocWindow window);
// Shows in the applicator the layout that goes with the window's page: a page's own layout, a layout page
// itself; for a background, a page without layout or another view, the first layout (nothing without one).
void SetTemplateFloater(DocWindow window);
