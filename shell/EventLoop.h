// EventLoop.h - the application's event loop, and nested loops that code waiting for the user runs inside
// a handler until the private quit event {'appl', 'SQUT'} arrives.
#pragma once

#include "toolbox/events/CarbonEvents.h"

constexpr uint32_t kEventClassQuitSpecialLoop = FOUR_CHAR_CODE("appl");
constexpr uint32_t kEventQuitSpecialLoop = FOUR_CHAR_CODE("SQUT");

// Runs the application event loop until the application quits (or, headless, until no input can come).
void RunApplicationEventLoopWithSpecialEventLoopSupport();
// Runs a nested loop until the next quit event; nested loops stack, and each quit event ends the innermost.
void RunSpecialEventLoopForApplication();
// Posts the quit event (high priority) that ends the innermost nested loop; the status of posting it.
OSStatus QuitSpecialEventLoop();
// The quit handler: sets the byte userData points to when the event is the quit event; always noErr.
OSStatus QuitSpecialEventLoopEventHandler(EventHandlerCallRef call, EventRef event, void* userData);
