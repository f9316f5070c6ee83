// CoreFoundation.h - every Core Foundation header of the toolbox, for code that uses several.
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFError.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"
