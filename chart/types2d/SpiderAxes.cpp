// SpiderAxes.cpp - spider category axes (least slice: none are made).
#include "chart/types2d/SpiderAxes.h"

OSErr MakeSpiderAxisFormats()
{
    return 0;
}
