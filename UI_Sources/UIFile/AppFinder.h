// AppFinder.h - finding another application by its four-character creator code (the Insert Equation
// command's equation editor), bringing it to the front or launching it.
//
// | function                                                  | status |
// |-----------------------------------------------------------|--------|
// | SignatureToApp, FindRunningAppBySignature, FoundApp,      | built  |
// | GetSysVolume, GetIndVolume                                |        |
//
// Applications on this system carry no creator code: no running process, application registry or volume
// catalogue can name one. The search keeps its order (running processes, the registry, the system volume,
// the other volumes) and its answers, so every search ends in "not found": procNotFound (-600) when only
// running processes were asked (mode 0), fnfErr (-43) otherwise. Nothing is ever launched, and the command
// that would use it stays disabled.
#pragma once

#include "toolbox/files/Files.h"

#include <cstdint>

struct ProcessSerialNumber {
    uint32_t highLongOfPSN;
    uint32_t lowLongOfPSN;
};

enum : int16_t {
    kAppFindRunning = 0,   // only look for a running process
    kAppFindFile = 1,      // also search for the application's file
    kAppLaunch = 2,        // and launch it when found
};
enum : uint32_t {
    kAppLaunchDontSwitch = 0x200,   // do not bring the application to the front
    kAppLaunchNoFileFlags = 0x800,  // always added when launching
};
constexpr OSErr kProcNotFound = -600;
constexpr OSErr kAfpItemNotFound = -5012;

// (creator, name (not read), psn, spec, launched, mode, launch flags): 0 found (and in mode 2 launched or
// brought to the front), kProcNotFound when not running in mode 0, fnfErr when searched for and not found.
// Every out-parameter may be null; *launched becomes false first.
OSErr SignatureToApp(OSType creator, ConstStringPtr name, ProcessSerialNumber* psn, FSSpec* spec,
                     Boolean* launched, int16_t mode, uint32_t launchFlags);
// 0 and both filled when a running process has that creator, else kProcNotFound.
OSErr FindRunningAppBySignature(OSType creator, ProcessSerialNumber* psn, FSSpec* spec);
// Copies the application's file to spec (when given); 0 in a mode other than 2. In mode 2 no application is
// launched here: fnfErr, launched left false.
OSErr FoundApp(const FSSpec* app, int16_t mode, uint32_t launchFlags, ProcessSerialNumber* psn, FSSpec* spec,
               Boolean* launched);
// The volume of the system folder; fnfErr when there is none.
OSErr GetSysVolume(FSVolumeRefNum* vRefNum);
// The volume with that index (from 1); nsvErr past the last.
OSErr GetIndVolume(int16_t index, FSVolumeRefNum* vRefNum);
