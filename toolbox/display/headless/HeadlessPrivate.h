// HeadlessPrivate.h - what the headless backend's files share: the failure report and the input queues.
#pragma once

#include "toolbox/display/DisplayInput.h"
#include "toolbox/menus/Menus.h"

#include <string>
#include <vector>

// Reports message to the failure procedure (or stderr).
void HeadlessReportFailure(const std::string& message);
// Puts inputs, in their order, ahead of every queued input, due now.
void HeadlessPostInputFirst(const std::vector<DisplayInputRec>& inputs);
// Puts choices, in their order, ahead of every queued pop-up answer.
void HeadlessScriptPopupChoicesFirst(const std::vector<MenuItemIndex>& choices);
// The RunFileChooser slot (HeadlessChooser.cpp).
struct NavChooserRec;
OSErr HeadlessRunFileChooser(NavChooserRec* chooser);
// The DropOutside slot, and its reset (HeadlessDrag.cpp).
struct OpaqueDragRef;
Boolean HeadlessDropOutside(OpaqueDragRef* drag, Point where, std::string* folder);
void HeadlessResetDrops();
