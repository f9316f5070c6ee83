// ResourceUtilities.cpp - resources of one given resource file.
#include "framework/ResourceUtilities.h"

// The three functions save the current resource file, switch to refNum and test CurResFile()
// afterwards: UseResFile leaves the current file unchanged when refNum is not open, and the lookup
// would then run in the wrong file.
Handle ReadInResource(ResType type, int16_t refNum, int16_t id)
{
    const int16_t saved = CurResFile();
    UseResFile(refNum);
    Handle h = CurResFile() == refNum ? Get1Resource(type, id) : Handle();
    UseResFile(saved);
    return h;
}

void DisposeAResource(ResType type, int16_t refNum, int16_t id)
{
    const int16_t saved = CurResFile();
    UseResFile(refNum);
    if (CurResFile() == refNum) {
        if (Handle h = Get1Resource(type, id)) {
            RemoveResource(h);
            // RemoveResource detaches the handle from the map; if it fails, the map still owns the
            // handle, so it is kept.
            if (ResError() == noErr)
                DisposeHandle(h);
        }
    }
    UseResFile(saved);
}

int16_t GetCountryCode(int16_t refNum)
{
    const int16_t saved = CurResFile();
    UseResFile(refNum);
    int16_t code = -1;
    if (CurResFile() == refNum) {
        Handle vers = GetResource(FOUR_CHAR_CODE("vers"), 1);
        if (vers && GetHandleSize(vers) >= 6) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*vers);
            code = int16_t((bytes[4] << 8) | bytes[5]);
        }
    }
    UseResFile(saved);
    return code;
}
