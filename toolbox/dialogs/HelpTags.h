// HelpTags.h - help tags: a short text in a pale box shown beside a hot rectangle while the mouse stays
// over it, from a content record (HMDisplayTag) or from a control's help-content callback.
//
// A tag is drawn in a popup window (frameless, above every window, outside the window list) just below
// its hot rectangle, or above it when there is no room below on the screen. One tag shows at a time. While
// it shows, the mouse leaving the hot rectangle (a moved or dragged mouse event outside it) hides it, as does
// the window it tells of hiding or going.
// While a control with a help-content callback or help content of its own exists, a mouse that rests over
// it for the tag delay (HMSetTagDelay; the time runs on the event loop's clock, moves within the control do
// not restart it, leaving the control drops it) shows its tag: the callback is asked for content
// (kHMSupplyContent), which is shown and then disposed of by the callback (kHMDisposeContent); a control
// without a callback, or whose callback provides none, shows its own content. HMDisplayTag shows its tag at
// once.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"

#include <string>

enum : int32_t { kMacHelpVersion = 3 };
using HMTagDisplaySide = int16_t;
enum : HMTagDisplaySide {
    kHMDefaultSide = 0,     // below the hot rectangle, or above it when there is no room below
    kHMOutsideTopSide = 1,  // above it
};
using HMContentType = uint32_t;
enum : HMContentType {
    kHMNoContent = FOUR_CHAR_CODE("none"),
    kHMCFStringContent = FOUR_CHAR_CODE("cfst"),
    kHMPascalStrContent = FOUR_CHAR_CODE("pstr"),
    kHMStringResContent = FOUR_CHAR_CODE("str#"),   // string index of a 'STR#'
    kHMStrResContent = FOUR_CHAR_CODE("str "),      // a 'STR ' resource
};
struct HMStringResType {
    int16_t hmmResID;
    int16_t hmmIndex;   // 1-based
};
struct HMHelpContent {
    HMContentType contentType;
    union {
        CFStringRef tagCFString;   // the caller's reference
        Str255 tagString;          // Mac Roman, length-prefixed
        HMStringResType tagStringRes;
        int16_t tagStrRes;
    } u;
};
enum { kHMMinimumContentIndex = 0, kHMMaximumContentIndex = 1 };
struct HMHelpContentRec {
    int32_t version;          // kMacHelpVersion
    Rect absHotRect;          // global
    HMTagDisplaySide tagSide;
    HMHelpContent content[2];   // the minimum (shown) and maximum texts
};

enum : OSStatus { hmHelpManagerNotInited = -855, hmNoBalloonUp = -862 };

// Shows the tag (replacing one that shows): paramErr for a null record, another version, an empty hot
// rectangle or a minimum content that gives no text (a missing string list or index).
OSStatus HMDisplayTag(const HMHelpContentRec* inContent);
// Hides the tag that shows: noErr, or hmNoBalloonUp when none shows.
OSStatus HMHideTag();
// The window hides or goes (the window list calls it): the tag that tells of it hides with it (a tag of one
// of its controls, or one HMDisplayTag showed over it).
void HMWindowHidden(WindowRef window);

using Duration = int32_t;                                   // milliseconds
enum : Duration { kHMDefaultTagDelay = 500 };
// How long the mouse rests over a control before its callback's tag shows: 0 shows it at once; paramErr
// for a negative delay.
OSStatus HMSetTagDelay(Duration inDelay);
OSStatus HMGetTagDelay(Duration* outDelay);

using HMContentRequest = int16_t;
enum : HMContentRequest { kHMSupplyContent = 0, kHMDisposeContent = 1 };
using HMContentProvidedType = int16_t;
enum : HMContentProvidedType { kHMContentProvided = 0, kHMContentNotProvided = 1, kHMContentNotProvidedDontPropagate = 2 };
using HMControlContentProcPtr = OSStatus (*)(ControlRef inControl, Point inGlobalMouse, HMContentRequest inRequest,
                                             HMContentProvidedType* outContentProvided, HMHelpContentRec* ioHelpContent);
using HMControlContentUPP = HMControlContentProcPtr;
inline HMControlContentUPP NewHMControlContentUPP(HMControlContentProcPtr p) { return p; }
inline void DisposeHMControlContentUPP(HMControlContentUPP) {}
// Sets (null: removes) control's help-content callback; paramErr for an invalid control.
OSStatus HMInstallControlContentCallback(ControlRef inControl, HMControlContentUPP inContentUPP);
OSStatus HMGetControlContentCallback(ControlRef inControl, HMControlContentUPP* outContentUPP);
// Gives control help content of its own (null or kHMNoContent as the minimum content: none), kept until the
// control goes. An empty hot rectangle stands for the control's bounds wherever it lies when the tag shows.
// paramErr for an invalid control or a record of another version.
OSStatus HMSetControlHelpContent(ControlRef inControl, const HMHelpContentRec* inContent);
// The control's own help content (a record with kHMNoContent when it has none); paramErr for an invalid
// control or a null record.
OSStatus HMGetControlHelpContent(ControlRef inControl, HMHelpContentRec* outContent);

// What shows now, for tests and the display: false when no tag shows.
struct HMShownTagRec {
    WindowRef window = 0;   // the popup window
    Rect hotRect{};         // global
    std::string text;       // UTF-8, the minimum content
    std::string maximum;    // UTF-8, the maximum content ("" when it gives none)
};
bool HMGetShownTag(HMShownTagRec* shown);
