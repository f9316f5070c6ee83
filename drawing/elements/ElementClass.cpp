// ElementClass.cpp - the root element class.
#include "drawing/elements/ElementClass.h"

#include "framework/ClassMessages.h"

int16_t ElementClass(int16_t message, DocWindow, void*)
{
    switch (message) {
    case kMsgUsesInvalidation:
    case kMsgCanFlip:
        return 1;
    default:
        return 0;
    }
}
