// StringsStartup.cpp - the string, number-format and scanner steps of GutsInit.
#include "core/StringsStartup.h"

#include "core/DateScan.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/NumberFormat.h"

void InstallStringGutsSteps() {
    SetGutsStep(kGutsMyFormatInit, MyFormatInit);
    SetGutsStep(kGutsStrDataInit, StrDataInit);
    SetGutsStep(kGutsSKeyInit, SKeyInit);
    SetGutsStep(kGutsNPartsInit, NPartsInit);
}
