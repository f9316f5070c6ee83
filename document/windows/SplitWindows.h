// SplitWindows.h - work on one pane of a document window split into a data pane and a drawing pane.
//
// | function                  | status                                                 | built by          |
// |---------------------------|--------------------------------------------------------|-------------------|
// | PreparePane, UnpreparePane| least slice: no window is ever split yet, so there is  | document windows  |
// |                           | never a pane to prepare                                | (split windows)   |
//
// Callers bracket direct work on a pane's records: info = PreparePane(class, window); ...;
// UnpreparePane(class, window, info).
#pragma once

#include "core/DocList.h"
#include "framework/Utilities.h"

// When the window is split and one of its panes shows class and is not prepared yet: puts that pane's
// window state into the window and answers the split record (the info to give back). Otherwise null.
Handle PreparePane(ProcPtr classProc, DocWindow window);
// Puts the split window back as it was before PreparePane; nothing for a null window or info.
void UnpreparePane(ProcPtr classProc, DocWindow window, Handle info);
