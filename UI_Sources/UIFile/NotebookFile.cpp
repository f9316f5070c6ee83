// NotebookFile.cpp - the notebook the last document read left behind.
#include "UI_Sources/UIFile/NotebookFile.h"

Handle LoadedNoteBook = nullptr;
