// ForkPermission.h - the access an open data fork allows, in the File Manager's permission codes.
#pragma once

#include <cstdint>

namespace QVIO {

// The access the open fork forkRef (a File Manager reference number) allows: 4 when it was opened for
// shared reading and writing, 1 when opened without write access or on a read-only volume, else 3. On
// failure (not an open fork: -51) the byte is left unchanged and the code returned.
int16_t GetPermission(int16_t forkRef, uint8_t& permission);

}  // namespace QVIO
