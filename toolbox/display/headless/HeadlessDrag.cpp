// HeadlessDrag.cpp - the headless backend's desktop outside the application's windows, for drags: what a
// drop released over no window lands on is scripted (a folder, and whether it takes the drop), and the
// flavours it was offered are kept for the test to read.
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessPrivate.h"
#include "toolbox/drag/Drag.h"

namespace {

std::string gFolder;          // where the next drop outside lands; empty: on nothing
bool gTakes = false;          // whether it takes the drop
HeadlessDropRec gLastDrop;    // what the last drop outside offered

}  // namespace

void HeadlessScriptDropOutside(const char* folder, bool takes)
{
    gFolder = folder ? folder : "";
    gTakes = takes;
}

HeadlessDropRec HeadlessLastDropOutside()
{
    return gLastDrop;
}

void HeadlessResetDrops()
{
    gFolder.clear();
    gTakes = false;
    gLastDrop = HeadlessDropRec{};
}

Boolean HeadlessDropOutside(OpaqueDragRef* drag, Point where, std::string* folder)
{
    gLastDrop = HeadlessDropRec{};
    gLastDrop.dropped = true;
    gLastDrop.where = where;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        uint16_t flavors = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        CountDragItemFlavors(drag, item, &flavors);
        for (uint16_t f = 1; f <= flavors; f++) {
            FlavorType type = 0;
            FlavorFlags flags = 0;
            GetFlavorType(drag, item, f, &type);
            GetFlavorFlags(drag, item, type, &flags);
            if (flags & flavorSenderOnly)
                continue;
            HeadlessDropRec::Flavor offered{item, type, {}};
            // A promised flavour is read only when the drop is taken: the receiver asks for it then.
            Size size = 0;
            if (gTakes && GetFlavorDataSize(drag, item, type, &size) == noErr) {
                offered.data.resize(size_t(size));
                GetFlavorData(drag, item, type, offered.data.data(), &size, 0);
                offered.data.resize(size_t(size));
            }
            gLastDrop.flavors.push_back(std::move(offered));
        }
    }
    *folder = gFolder;
    return gTakes;
}
