// ForkPermission.cpp - GetPermission from the fork's and its volume's information.
#include "fileio/streams/ForkPermission.h"

#include "toolbox/files/Files.h"

namespace QVIO {

int16_t GetPermission(int16_t forkRef, uint8_t& permission)
{
    FSForkInfo fork{};
    if (const OSErr err = FSGetForkCBInfo(forkRef, 0, nullptr, nullptr, &fork, nullptr, nullptr))
        return err;
    if (fork.permissions == fsRdWrShPerm) {
        permission = 4;
        return noErr;
    }
    if (fork.permissions != fsWrPerm && fork.permissions != fsRdWrPerm) {
        permission = 1;
        return noErr;
    }
    // The volume's answer decides only when it can be had; its failure is not this call's.
    FSVolumeInfo volume{};
    const bool locked = FSGetVolumeInfo(fork.volume, 0, nullptr, kFSVolInfoFlags, &volume, nullptr, nullptr) == noErr &&
                        (volume.flags & kFSVolFlagLockedMask) != 0;
    permission = locked ? 1 : 3;
    return noErr;
}

}  // namespace QVIO
