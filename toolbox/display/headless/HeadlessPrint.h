// HeadlessPrint.h - the headless backend's page-setup and print dialogs, answered from modal scripts, and
// its printer, which keeps every job it is sent.
//
// A page-setup or print dialog takes the next modal script (HeadlessModalScript.h). Its SetValue steps set,
// in order: "paper" (the name of one of the dialog's papers), "orientation" ("portrait", "landscape",
// "reverse-portrait", "reverse-landscape") and "scale" (percent) of the page set-up; in the print dialog the
// key of one of its tabs' check boxes ("true" or "false"); any other key, the print settings. Then Return
// confirms, Cancel or Escape cancels, and ClickItem(n) ends the dialog by its n-th button (the choices made
// so far are kept, as confirmed). A value the dialog cannot take is reported and skipped.
//
// The printer takes each job whole: the job is kept (HeadlessPrintJobs) and, when its settings name an
// "output-uri" of a file (file:///path), its PDF is written there as the desktop's file printer does: into
// a new file beside it, renamed over it once complete.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/display/DisplayPrint.h"

#include <cstdint>
#include <string>
#include <vector>

struct HeadlessPrintJob {
    std::string title;
    DisplayPageSetupRec page;
    DisplayPrintSettings settings;
    std::vector<uint8_t> pdf;
};
// The jobs sent since the last reset, oldest first.
std::vector<HeadlessPrintJob> HeadlessPrintJobs();
// The next job the printer is sent fails with err (0: it takes it) and is not kept; once.
void HeadlessFailNextPrintJob(OSStatus err);
// What the last dialog of each kind was given (as the caller filled it).
DisplayPageSetupDialogRec HeadlessLastPageSetupDialog();
DisplayPrintDialogRec HeadlessLastPrintDialog();
// Forgets the jobs, the dialogs seen and a failure scripted.
void HeadlessResetPrinting();

// ---- Inside the headless backend ----
OSStatus HeadlessRunPageSetupDialog(DisplayPageSetupDialogRec* dialog);
OSStatus HeadlessRunPrintDialog(DisplayPrintDialogRec* dialog);
OSStatus HeadlessSubmitPrintJob(const DisplayPrintJobRec* job);
