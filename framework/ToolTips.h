// ToolTips.h - the application's help tags: the tool tips of the scroll-bar button strip and of the
// template tool palette, shown as the mouse moves over them, and a tag over any rectangle on request.
//
// A tag is the toolbox's help tag (toolbox/dialogs/HelpTags.h) with a text from a string list, both its
// contents alike; the toolbox hides it when the mouse leaves its rectangle.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The string list of the strip's and the template tools' tool tips.
constexpr int16_t kToolTipStrings = 8011;
// The template tools' tool tips in kToolTipStrings, tools 0 to 4.
constexpr int16_t kTemplateToolTips[5] = {85, 86, 88, 90, 91};

// Shows string index of string list id as a help tag over rect (the current port's local coordinates;
// the caller's rectangle stays as it is). Answers 1.
int16_t PopUpInfo(const Rect* rect, int16_t id, int16_t index);
// Converts both corners from the current port's local coordinates to global ones.
void LocalToGlobalRect(Rect* rect);
// For a mouse-moved event over window at where (global): the tool tip of the strip button of the current
// document window, or of the template tool, under the mouse, if any. The current port is kept.
void DoToolTips(DocWindow window, Point where);
