/* PrintPanelPlugIn.h - the interface between the print dialog and a print-panel plug-in: a shared object that
 * adds panels (a tab of check boxes each) to the print dialog, as libprintpanel.so does for drawing pages and
 * data sheets.
 *
 * Plain C, so that a plug-in needs no part of the toolbox: it exports one function, PrintPanelPlugInEntry,
 * which answers a record of its panels, and it reaches the job only through the host's calls below. Texts are
 * UTF-8 and NUL-terminated. A plug-in whose record is of another ABI version, or lacks any of the calls, is not
 * loaded.
 *
 * A print dialog asks each panel in turn, for the job it is about to show:
 *   Open(host)       the panel looks at the job (its name, through the host) and answers a panel object, or
 *                    null to refuse (the dialog shows no tab for it); it may rename the job (SetJobName);
 *   Restore(panel)   reads its values from the job's print settings;
 *   GetItem(panel, i) and SetItem(panel, i, value)   the check boxes shown (1 checked, 0 not), the dialog
 *                    setting each as the user left it;
 *   Save(panel)      when the dialog is confirmed: writes its values into the print settings;
 *   Close(panel)     always, last.
 * The host's calls are valid from Open to Close. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PRINT_PANEL_ABI_VERSION 1u
#define PRINT_PANEL_ENTRY_NAME "PrintPanelPlugInEntry"
/* The plug-in's file in the program's library folder (<program's folder>/../lib/corvantine). */
#define PRINT_PANEL_FILE_NAME "libprintpanel.so"

/* The job the dialog is for, given by the host. */
typedef struct PrintPanelHost {
    void* refcon;
    /* Copies the job's name into name (at most size bytes with its NUL, cut on a character) and answers its
     * whole length in bytes; -1 when the job has no name. */
    int32_t (*GetJobName)(void* refcon, char* name, uint32_t size);
    /* Renames the job: 0, or -1 when it cannot. */
    int32_t (*SetJobName)(void* refcon, const char* name);
    /* The boolean under key: 1 true, 0 false, -1 when the key is missing or holds something else. */
    int32_t (*GetBoolean)(void* refcon, const char* key);
    /* Sets key to the boolean value: 0, or -1 when it cannot. */
    int32_t (*SetBoolean)(void* refcon, const char* key, int32_t value);
} PrintPanelHost;

/* A check box of a panel: the print-settings key it stands for and its label. */
typedef struct PrintPanelItem {
    const char* key;
    const char* label;
} PrintPanelItem;

/* One summary line of a panel: what it shows, and its value ("Yes" or "No"). */
typedef struct PrintPanelSummaryLine {
    const char* key;
    const char* value;
} PrintPanelSummaryLine;

typedef struct PrintPanelClass {
    const char* kind;    /* a name of its own, reverse-domain style */
    const char* name;    /* the tab's label */
    uint32_t itemCount;
    const PrintPanelItem* items;
    /* Whether the panel is for a job of this name: 1 and the name the job is to show in shown (at most size
     * bytes with its NUL), or 0. */
    int32_t (*AcceptJob)(const char* jobName, char* shown, uint32_t size);
    void* (*Open)(const PrintPanelHost* host);
    void (*Restore)(void* panel);
    void (*Save)(void* panel);
    int32_t (*GetItem)(void* panel, uint32_t item);
    void (*SetItem)(void* panel, uint32_t item, int32_t value);
    /* Summary line index (from 0): 1 and the line, or 0 past the last. */
    int32_t (*Summary)(void* panel, uint32_t index, PrintPanelSummaryLine* line);
    void (*Close)(void* panel);
} PrintPanelClass;

typedef struct PrintPanelPlugIn {
    uint32_t abiVersion;   /* PRINT_PANEL_ABI_VERSION as the plug-in was built */
    uint32_t panelCount;
    const PrintPanelClass* panels;
} PrintPanelPlugIn;

/* The plug-in's one entry: its record (kept by the plug-in for the life of the process), given the host's ABI
 * version; null when it cannot serve that host. */
typedef const PrintPanelPlugIn* (*PrintPanelPlugInEntryProc)(uint32_t hostAbiVersion);

#ifdef __cplusplus
}
#endif
