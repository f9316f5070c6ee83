// WindowKinds.h - what kind of view a document window shows, by its class.
//
// | function         | status | built by |
// |------------------|--------|----------|
// | DrawOrBackwindow | built  |          |
// | SlideWindow      | built  |          |
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"

// True when the window shows a drawing page, a background or a layout template.
Boolean DrawOrBackwindow(DocWindow window);
// True for a slide window (the slide view of the sorter).
Boolean SlideWindow(DocWindow window);
