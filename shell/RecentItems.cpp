// RecentItems.cpp - menu commands not built yet (see the header's status table).
#include "shell/RecentItems.h"

int16_t ClearRecentItems(uint32_t) { return 0; }
