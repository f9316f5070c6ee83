// ElementClass.h - the root of the drawing element classes.
//
// | function     | status                                                      | built by                     |
// |--------------|-------------------------------------------------------------|------------------------------|
// | ElementClass | least slice: kMsgUsesInvalidation and kMsgCanFlip answer 1, | drawing element classes (the |
// |              | every other message 0                                       | element protocol)            |
//
// Every element class hands what it does not handle to its parent and, at the end of the chain, here;
// kMsgUpdatePublisher is answered 0 by every class.
#pragma once

#include "core/DocList.h"

#include <cstdint>

int16_t ElementClass(int16_t message, DocWindow window, void* data);
