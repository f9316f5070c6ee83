// Shell.cpp - the start-up globals of the application shell.
#include "shell/Shell.h"

#include "shell/preferences/Preferences.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

namespace {
FeaturesRec gFeatures{};
}  // namespace

FeaturesRec* Features = &gFeatures;
int16_t DefaultFontNumber = 0;
uint8_t QuickTimeAvail = 0;
int32_t startupScript = kNoScript;
int32_t currentScript = kNoScript;
ConfigRec config{};

OSErr LoadConfig()
{
    Handle resource = GetResource(kConfigResourceType, kConfigResourceId);
    if (!resource) {
        OSErr err = ResError();
        return err != noErr ? err : static_cast<OSErr>(resNotFound);
    }
    // A declined flipper hands a resource of the wrong size over as stored: refuse it here.
    if (GetHandleSize(resource) != static_cast<Size>(sizeof(ConfigRec))) {
        ReleaseResource(resource);
        return kFlipperDeclinedErr;
    }
    std::memcpy(&config, *resource, sizeof(ConfigRec));
    ReleaseResource(resource);
    if (currentPrefs)
        config.graphicsMode = ((**currentPrefs).optionFlags & kPrefsDefaultGraphics) != 0 ? 1 : 0;
    return noErr;
}
