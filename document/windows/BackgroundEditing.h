// BackgroundEditing.h - ending the editing of a background: which background the pages use from then on.
//
// | function            | status      | built by                                                      |
// |---------------------|-------------|---------------------------------------------------------------|
// | CheckBackgroundLink | built       |                                                               |
// | UpdateBackLinks     | built       |                                                               |
//
// The editing state is EditingBackground, BackgroundID and fromSheet (DocumentWindows.h). It ends when the
// background page is left for a view that is no background, and before New, Open, Revert and Close. The
// background in front then is the one the question is about: when it is not the background the editing
// was about, the user is asked whether the pages should use it.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// Ends background editing before id (of kindFlag: DisplaySheet's kind argument, bit 0x8000 a drawing) is
// shown. Moving to another background asks nothing and changes nothing: 0. Otherwise, when the background
// in front is not the one the editing was about (EditingBackground 3: the notebook's default; 1 and 2:
// BackgroundID), the user is asked whether to use it: as the notebook's default (3), for the layout's
// pages (2) or for the page (1). No: the page button is lit again and 1 (the caller stays). Yes, or no
// question: the links are set, the editing ends (EditingBackground and BackgroundID 0), fromSheet is
// shown when show is non-zero, and 0.
int16_t CheckBackgroundLink(int16_t id, int16_t kindFlag, int16_t show);
// Every page (no background, no layout, with a window state) whose layout is layoutId and whose background
// is oldId takes background newId with window state newState.
void UpdateBackLinks(int16_t layoutId, int16_t oldId, int16_t newId, Handle newState);
