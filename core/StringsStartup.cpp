// StringsStartup.cpp - the string, number-format and scanner steps of GutsInit.
#include "core/StringsStartup.h"

#include "core/CanonFormats.h"
#include "core/DateScan.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"

// Only registers functions as start-up steps; none of them runs here.
void InstallStringGutsSteps() {
    SetGutsStep(kGutsMyFormatInit, MyFormatInit);
    SetGutsStep(kGutsStrDataInit, StrDataInit);
    SetGutsStep(kGutsInitGetAToken, InitGetAToken);
    SetGutsStep(kGutsSKeyInit, SKeyInit);
    SetGutsStep(kGutsNPartsInit, NPartsInit);
    // The lambda supplies the argument 0, because the table takes a step that is called with no
    // arguments.
    SetGutsStep(kGutsGetCoreCanon, [] { return GetCoreCanon(0); });
}
