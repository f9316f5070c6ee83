// Clipboard.cpp - the scrap transfer; see the header for what is built.
#include "document/notebook/Clipboard.h"

void ScrapToClip() {}

void ClipToScrap(int16_t) {}
