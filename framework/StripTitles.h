// StripTitles.h - the titles of the scroll-bar strip's text buttons as strings fitted to their width.
#pragma once

#include "framework/ScrollBarButtons.h"
#include "toolbox/cf/CFString.h"

// The button's length-prefixed title (UTF-8 first, else the encoding its bytes suggest), shortened with an
// ellipsis at the end to the button's width; a new string, null without a title or when none can be made.
CFStringRef CreateFittedTitle(const ButtonRec& button);
