// ColorPicker.cpp - NPickColor: the record checked, the backend's picker run.
#include "toolbox/color/ColorPicker.h"

#include "toolbox/display/DisplayBackend.h"

OSErr NPickColor(NColorPickerInfo* info)
{
    if (!info)
        return paramErr;
    info->newColorChosen = false;
    return DisplayPickColor(info);
}
