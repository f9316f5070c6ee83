/* PrintPanel.c - the print panels of drawing pages and data sheets, loaded by the application's print dialog
 * (toolbox/printing/PrintPanelPlugIn.h).
 *
 * The application names each job by where it comes from: "fenholtsw.DrawingContext::" before the title of a
 * drawing, background or layout page, "fenholtsw.DataContext::" before a data sheet's. A panel shows only for
 * jobs of its prefix and takes the prefix off the job's name again, so the job prints under its title. Its
 * choices go back to the application as boolean print settings: a key that is missing, or holds anything but
 * a boolean, reads as off.
 *
 * The state of the check boxes is kept for the process and shared by the panels of one kind: a new print
 * dialog starts from the last state read or clicked until its settings are read. */
#include "toolbox/printing/PrintPanelPlugIn.h"

#include <stdlib.h>
#include <string.h>

#define EXPORTED __attribute__((visibility("default")))

enum { kMostItems = 2 };

/* What differs between the panels. */
typedef struct PanelKind {
    const char* prefix;
    uint32_t itemCount;
    const PrintPanelItem* items;
    const char* summaryKeys[kMostItems];
    int32_t* values;   /* the check boxes' shared state, one per item */
} PanelKind;

typedef struct Panel {
    const PrintPanelHost* host;
    const PanelKind* kind;
} Panel;

static int32_t gDrawingValues[1];
static int32_t gDataValues[2];

#define kOnlyCurrentKey "com.fenholtsw.corvantine.printsettingticket.printonlycurrent"
#define kGridLabelsKey "com.fenholtsw.corvantine.printsettingticket.printgridlabels"
#define kGridLinesKey "com.fenholtsw.corvantine.printsettingticket.printgridlines"

static const PrintPanelItem kDrawingItems[] = {{kOnlyCurrentKey, "Print only the current page"}};
static const PrintPanelItem kDataItems[] = {{kGridLabelsKey, "Print row and column labels"},
                                            {kGridLinesKey, "Print grid lines"}};

static const PanelKind kDrawingKind = {"fenholtsw.DrawingContext::", 1, kDrawingItems,
                                       {"Print only current page", NULL}, gDrawingValues};
static const PanelKind kDataKind = {"fenholtsw.DataContext::", 2, kDataItems,
                                    {"Print row and column labels", "Print grid lines"}, gDataValues};

/* The job's name without prefix into shown; 0 when it does not begin with the prefix or shown is too small. */
static int32_t StripPrefix(const char* prefix, const char* jobName, char* shown, uint32_t size)
{
    const size_t length = strlen(prefix);
    if (!jobName || !shown || strncmp(jobName, prefix, length) != 0)
        return 0;
    const size_t rest = strlen(jobName + length);
    if (rest + 1 > size)
        return 0;
    memcpy(shown, jobName + length, rest + 1);
    return 1;
}

/* The job's whole name, malloc'd; null when it has none. */
static char* JobName(const PrintPanelHost* host)
{
    char first[256];
    const int32_t length = host->GetJobName(host->refcon, first, sizeof first);
    if (length < 0)
        return NULL;
    char* name = malloc((size_t)length + 1);
    if (!name)
        return NULL;
    if ((size_t)length < sizeof first) {
        memcpy(name, first, (size_t)length + 1);
        return name;
    }
    if (host->GetJobName(host->refcon, name, (uint32_t)length + 1) != length) {
        free(name);
        return NULL;
    }
    return name;
}

static void* OpenPanel(const PanelKind* kind, const PrintPanelHost* host)
{
    if (!host || !host->GetJobName || !host->SetJobName || !host->GetBoolean || !host->SetBoolean)
        return NULL;
    char* name = JobName(host);
    if (!name)
        return NULL;
    const size_t size = strlen(name) + 1;
    char* shown = malloc(size);
    Panel* panel = NULL;
    if (shown && StripPrefix(kind->prefix, name, shown, (uint32_t)size) && host->SetJobName(host->refcon, shown) == 0) {
        panel = malloc(sizeof *panel);
        if (panel) {
            panel->host = host;
            panel->kind = kind;
        }
    }
    free(shown);
    free(name);
    return panel;
}

static uint32_t ItemCount(const Panel* panel) { return panel->kind->itemCount; }
static const PrintPanelItem* Items(const Panel* panel) { return panel->kind->items; }

static void Restore(void* p)
{
    Panel* panel = p;
    for (uint32_t i = 0; i < ItemCount(panel); ++i)
        panel->kind->values[i] = panel->host->GetBoolean(panel->host->refcon, Items(panel)[i].key) == 1;
}

static void Save(void* p)
{
    Panel* panel = p;
    for (uint32_t i = 0; i < ItemCount(panel); ++i)
        panel->host->SetBoolean(panel->host->refcon, Items(panel)[i].key, panel->kind->values[i] ? 1 : 0);
}

static int32_t GetItem(void* p, uint32_t item)
{
    Panel* panel = p;
    return item < ItemCount(panel) ? panel->kind->values[item] : 0;
}

static void SetItem(void* p, uint32_t item, int32_t value)
{
    Panel* panel = p;
    if (item < ItemCount(panel))
        panel->kind->values[item] = value != 0;
}

static int32_t Summary(void* p, uint32_t index, PrintPanelSummaryLine* line)
{
    Panel* panel = p;
    if (index >= ItemCount(panel) || !line)
        return 0;
    line->key = panel->kind->summaryKeys[index];
    line->value = panel->kind->values[index] ? "Yes" : "No";
    return 1;
}

static void Close(void* panel) { free(panel); }

static int32_t AcceptDrawingJob(const char* jobName, char* shown, uint32_t size)
{
    return StripPrefix(kDrawingKind.prefix, jobName, shown, size);
}

static int32_t AcceptDataJob(const char* jobName, char* shown, uint32_t size)
{
    return StripPrefix(kDataKind.prefix, jobName, shown, size);
}

static void* OpenDrawingPanel(const PrintPanelHost* host) { return OpenPanel(&kDrawingKind, host); }
static void* OpenDataPanel(const PrintPanelHost* host) { return OpenPanel(&kDataKind, host); }

static const PrintPanelClass kPanels[] = {
    {"com.fenholtsw.corvantine.pde.drawcustompdekind", "Corvantine Drawing Pages", 1, kDrawingItems,
     AcceptDrawingJob, OpenDrawingPanel, Restore, Save, GetItem, SetItem, Summary, Close},
    {"com.fenholtsw.corvantine.pde.datacustompdekind", "Corvantine Data Sheets", 2, kDataItems, AcceptDataJob,
     OpenDataPanel, Restore, Save, GetItem, SetItem, Summary, Close},
};

static const PrintPanelPlugIn kPlugIn = {PRINT_PANEL_ABI_VERSION, 2, kPanels};

EXPORTED const PrintPanelPlugIn* PrintPanelPlugInEntry(uint32_t hostAbiVersion)
{
    return hostAbiVersion == PRINT_PANEL_ABI_VERSION ? &kPlugIn : NULL;
}
