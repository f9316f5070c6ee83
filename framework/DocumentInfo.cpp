// DocumentInfo.cpp - menu commands not built yet (see the header's status table).
#include "framework/DocumentInfo.h"

int16_t DocumentInfoDo(uint32_t) { return 0; }
