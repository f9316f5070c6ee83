// StringsStartup.h - installs the start-up steps of the number formats, the scanners and the token
// strings into the calculation core's start-up table (GutsInit).
#pragma once

void InstallStringGutsSteps();
