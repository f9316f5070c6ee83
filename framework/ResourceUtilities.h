// ResourceUtilities.h - resources of one given resource file, leaving the current resource file as it was.
#pragma once

#include "toolbox/resources/Resources.h"

// The resource from the file refNum alone (no search down the chain); the current resource file is
// restored. Null when that file has none.
Handle ReadInResource(ResType type, int16_t refNum, int16_t id);
// Removes that resource from the file refNum and disposes of its handle; nothing when it is missing.
void DisposeAResource(ResType type, int16_t refNum, int16_t id);
// The country code (bytes 4 and 5, big-endian) of 'vers' 1 found from refNum down the resource chain; -1
// when there is none or it is too short to hold one.
int16_t GetCountryCode(int16_t refNum);
