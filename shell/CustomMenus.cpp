// CustomMenus.cpp - the application's own menu definitions (see the header).
#include "shell/CustomMenus.h"

// Least slice (see the header): the menu keeps the system's definition and its items.
void MakeGraphicsMenu(MenuRef, CustomMenuDrawProc, CustomMenuCalcProc, CustomMenuEnableProc, CustomMenuHiliteProc,
                      CustomMenuRectProc)
{
}
