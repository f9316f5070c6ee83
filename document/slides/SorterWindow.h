// SorterWindow.h - the slide-sorter window class's list view (SorterClass, in Slides.h), which also answers
// for the slide view every message the slide view's class leaves: menu commands, keys, attributes,
// printing, scrolling and closing; the view's keys and the deletion of slides.
//
// | function                                        | status                                  | built by |
// |-------------------------------------------------|-----------------------------------------|----------|
// | SorterClass, HandleSorterKeys,                  | built                                   |          |
// | InstallSorterKeyHandler, RemoveSorterKeyHandler |                                         |          |
// | SorterViewKey, InstallViewKeyHandler            | built                                   |          |
// | DeleteSorterItems, DeleteOneSorterItem          | built                                   |          |
// | the print procedure                             | built: what the print choice asks       |          |
// |                                                 | (PrintSorterJob, SlidePrinting.h)       |          |
#pragma once

#include "core/DocList.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstdint>

// The list view's keys: Delete deletes the selected slides, the arrows select the slide before or after
// the active one. noErr when handled, eventNotHandledErr for every other key.
OSStatus HandleSorterKeys(EventHandlerCallRef call, EventRef event, void* window);
// Installs HandleSorterKeys for window's raw keys (an earlier handler of the window state removed first).
void InstallSorterKeyHandler(DocWindow window);
// Removes the key handler the window state holds, if any.
void RemoveSorterKeyHandler(DocWindow window);
// The keys both sorter views take: Delete deletes the selected slides, the arrows select the slide before or
// after the active one, highlighted inset pixels inside its frame. noErr when handled, eventNotHandledErr for
// every other key.
OSStatus SorterViewKey(DocWindow window, uint32_t key, int16_t inset);
// Installs handler for window's events of type, with the window as its data, as the window state's key
// handler (an earlier one removed first).
void InstallViewKeyHandler(DocWindow window, EventHandlerUPP handler, const EventTypeSpec& type);

// Deletes the selected slides through the outline (with at least two selected), else the current slide;
// one slide always stays. The document is marked changed unless the outline refused a multiple delete. 0.
int16_t DeleteSorterItems(DocWindow window);
// Deletes slide index through the outline; nothing when the outline refuses or no slide exists.
void DeleteOneSorterItem(DocWindow window, int16_t index, bool listView);

// The list view's text size change: size (a step when step is set) applied to a list size, held between 6
// and 127 points; beeps once when it had to be held.
uint8_t StepListSize(uint8_t size, int8_t change, bool step);
