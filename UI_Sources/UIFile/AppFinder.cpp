// AppFinder.cpp - the creator-code search (see the header: it never finds an application here).
#include "UI_Sources/UIFile/AppFinder.h"

namespace {

// The application registry and each volume's catalogue of applications by creator code: none holds any
// entry on this system.
OSErr LookUpInRegistry(OSType, FSSpec*) { return fnfErr; }
OSErr LookUpOnVolume(FSVolumeRefNum, OSType, FSSpec*) { return kAfpItemNotFound; }

}  // namespace

OSErr FindRunningAppBySignature(OSType, ProcessSerialNumber*, FSSpec*)
{
    return kProcNotFound;
}

OSErr FoundApp(const FSSpec* app, int16_t mode, uint32_t, ProcessSerialNumber*, FSSpec* spec, Boolean*)
{
    if (spec && app)
        *spec = *app;
    return mode == kAppLaunch ? OSErr(fnfErr) : OSErr(noErr);
}

OSErr GetSysVolume(FSVolumeRefNum* vRefNum)
{
    int32_t dirID = 0;
    return FindFolder(kOnSystemDisk, kSystemFolderType, kDontCreateFolder, vRefNum, &dirID);
}

OSErr GetIndVolume(int16_t index, FSVolumeRefNum* vRefNum)
{
    // One volume: the file system's root.
    if (index != 1)
        return nsvErr;
    if (vRefNum)
        *vRefNum = -1;
    return noErr;
}

OSErr SignatureToApp(OSType creator, ConstStringPtr, ProcessSerialNumber* psn, FSSpec* spec, Boolean* launched,
                     int16_t mode, uint32_t launchFlags)
{
    if (launched)
        *launched = false;
    ProcessSerialNumber local{};
    if (!psn)
        psn = &local;
    FSSpec found{};
    OSErr err = FindRunningAppBySignature(creator, psn, spec ? spec : &found);
    if (err == noErr)
        return noErr;   // would be brought to the front unless kAppLaunchDontSwitch is set
    if (err != kProcNotFound || mode == kAppFindRunning)
        return err;

    if (LookUpInRegistry(creator, &found) == noErr && FoundApp(&found, mode, launchFlags, psn, spec, launched) == noErr)
        return noErr;
    FSVolumeRefNum system = 0;
    if (GetSysVolume(&system) == noErr) {
        err = LookUpOnVolume(system, creator, &found);
        if (err == noErr)
            return FoundApp(&found, mode, launchFlags, psn, spec, launched);
        if (err != kAfpItemNotFound)
            return err;
    }
    for (int16_t index = 1;; ++index) {
        FSVolumeRefNum volume = 0;
        err = GetIndVolume(index, &volume);
        if (err == nsvErr || err == kAfpItemNotFound)
            return fnfErr;
        if (err != noErr)
            return err;
        if (volume == system)
            continue;
        err = LookUpOnVolume(volume, creator, &found);
        if (err == noErr)
            return FoundApp(&found, mode, launchFlags, psn, spec, launched);
        if (err != kAfpItemNotFound)
            return err;
    }
}
