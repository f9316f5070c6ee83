// Shell.cpp - the start-up globals of the application shell.
#include "shell/Shell.h"

namespace {
FeaturesRec gFeatures{};
}  // namespace

FeaturesRec* Features = &gFeatures;
int16_t DefaultFontNumber = 0;
