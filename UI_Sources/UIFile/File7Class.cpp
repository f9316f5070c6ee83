// File7Class.cpp - the file-system class.
#include "UI_Sources/UIFile/File7Class.h"

int16_t File7Class(int16_t, DocWindow, void*) { return 0; }
