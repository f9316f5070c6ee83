// TypeOptionDialogs.cpp - the option dialogs not built yet (see the header).
#include "chartdialogs/TypeOptionDialogs.h"

namespace {

TypeOptionDialogCall gLast;

int16_t Record(const char* name, int16_t flag, int16_t overlay)
{
    gLast.name = name;
    gLast.flag = flag;
    gLast.overlay = overlay;
    ++gLast.count;
    return 0;
}

}  // namespace

const TypeOptionDialogCall& LastTypeOptionDialog() { return gLast; }

#define TYPE_OPTIONS_DIALOG(name) \
    int16_t name(int16_t flag, DocWindow, int16_t overlay) { return Record(#name, flag, overlay); }
TYPE_OPTIONS_DIALOG(Column3DOptionsDialog)
TYPE_OPTIONS_DIALOG(Line3DOptionsDialog)
TYPE_OPTIONS_DIALOG(Ribbon3DOptionsDialog)
TYPE_OPTIONS_DIALOG(WireFrame3DOptionsDialog)
TYPE_OPTIONS_DIALOG(Scatter3DOptionsDialog)
TYPE_OPTIONS_DIALOG(ScatterLine3DOptionsDialog)
TYPE_OPTIONS_DIALOG(FreeContourOptionsDialog)
TYPE_OPTIONS_DIALOG(Contour3DOptionsDialog)
TYPE_OPTIONS_DIALOG(ContourFillOptionsDialog)
                                    
#undef TYPE_OPTIONS_DIALOG

bool TypeOptionsDialogBuilt(int16_t chartType)
{
    static const int16_t kBuilt[] = {1,  2,  3,  4,  9,  10, 11, 14, 17, 18, 19, 20, 22, 26, 27, 28, 38,
                                     39, 41, 49, 54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
                                     72, 73, 75, 76, 30, 42, 40, 47, 43, 44, 50, 45, 46, 53, 74, 21, 31};
    for (int16_t type : kBuilt)
        if (type == chartType)
            return true;
    return false;
}

int16_t RotationDialog(int16_t flag, DocWindow) { return Record("RotationDialog", flag, 0); }
