// PublisherClass.h - edition elements: publishers (type 37), rectangles marking a published area of the
// page, and subscribers (type 36), placed pictures showing subscribed content. Both draw a thick frame
// around themselves on screen only: not when printing, not into a picture being made, and not while the
// window paints a background behind its page. The frames are drawn in exclusive-or mode (a hit test draws
// the publisher's in copy mode), so drawing one twice without erasing takes its frame away again.
//
// | function                         | status |
// |----------------------------------|--------|
// | PublisherClass, SubscriberClass  | built  |
#pragma once

#include "core/DocList.h"

#include <cstdint>

// kMsgDraw draws the frame only and answers 1; kMsgDrawInContext answers 1; the rest goes to RectClass.
int16_t PublisherClass(int16_t message, DocWindow window, void* data);
// kMsgDraw draws the picture through PictClass, then the frame, and answers 1; everything else, deleting
// included (the element and its picture are freed as a placed picture's are), goes to PictClass.
int16_t SubscriberClass(int16_t message, DocWindow window, void* data);
