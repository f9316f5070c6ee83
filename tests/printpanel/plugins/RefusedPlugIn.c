/* RefusedPlugIn.c - print-panel plug-ins the print dialog must not load, one fault each: REFUSED_OTHER_ABI
 * answers a record of another version, REFUSED_NO_ENTRY exports no entry, REFUSED_MISSING_CALL leaves a
 * panel's Save out. */
#include "toolbox/printing/PrintPanelPlugIn.h"

#include <stddef.h>

#define EXPORTED __attribute__((visibility("default")))

static int32_t Accept(const char* jobName, char* shown, uint32_t size)
{
    (void)jobName;
    if (size > 0)
        shown[0] = '\0';
    return 1;
}
static void* Open(const PrintPanelHost* host) { return (void*)host; }
static void Nothing(void* panel) { (void)panel; }
static int32_t GetItem(void* panel, uint32_t item)
{
    (void)panel;
    (void)item;
    return 0;
}
static void SetItem(void* panel, uint32_t item, int32_t value)
{
    (void)panel;
    (void)item;
    (void)value;
}
static int32_t Summary(void* panel, uint32_t index, PrintPanelSummaryLine* line)
{
    (void)panel;
    (void)index;
    (void)line;
    return 0;
}

static const PrintPanelItem kItems[] = {{"org.example.refused", "Refused"}};
static const PrintPanelClass kPanels[] = {{"org.example.refused", "Refused", 1, kItems, Accept, Open, Nothing,
#ifdef REFUSED_MISSING_CALL
                                           NULL,
#else
                                           Nothing,
#endif
                                           GetItem, SetItem, Summary, Nothing}};

#ifdef REFUSED_OTHER_ABI
static const PrintPanelPlugIn kPlugIn = {PRINT_PANEL_ABI_VERSION + 1, 1, kPanels};
#else
static const PrintPanelPlugIn kPlugIn = {PRINT_PANEL_ABI_VERSION, 1, kPanels};
#endif

#ifdef REFUSED_NO_ENTRY
EXPORTED const PrintPanelPlugIn* PrintPanelEntry(uint32_t hostAbiVersion)
#else
EXPORTED const PrintPanelPlugIn* PrintPanelPlugInEntry(uint32_t hostAbiVersion)
#endif
{
    (void)hostAbiVersion;   /* answers whatever the host asks for */
    return &kPlugIn;
}
