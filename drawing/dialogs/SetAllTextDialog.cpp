// SetAllTextDialog.cpp - the set-all-text dialog (see the header's status).
#include "drawing/dialogs/SetAllTextDialog.h"

int16_t SetAllTextDialog(DocWindow, AttribChangeRec*, int32_t, Boolean) { return 0; }
