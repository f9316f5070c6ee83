// NotebookFile.h - reading and writing whole documents: the notebook the last read left behind.
//
// | function / global | status                                              | built by                 |
// |-------------------|-----------------------------------------------------|--------------------------|
// | LoadedNoteBook    | partial: the global; nothing reads documents yet   | reading and writing docs |
#pragma once

#include "toolbox/memory/Handles.h"

// The notebook of the last successful read, until the next one; the window creation and the re-linking
// after a read take it over.
extern Handle LoadedNoteBook;
