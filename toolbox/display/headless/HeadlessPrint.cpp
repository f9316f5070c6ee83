// HeadlessPrint.cpp - the headless page-setup and print dialogs and printer (HeadlessPrint.h).
#include "toolbox/display/headless/HeadlessPrint.h"

#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrivate.h"

#include "toolbox/cf/CFURL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Plays queued modal scripts against the page-setup and print dialog records and takes print jobs
// into memory. Each dialog run saves the record it was given, takes one script, applies the steps
// to local copies and writes those back when the ending confirms. Submitting a job reads its
// descriptor from the start, writes the bytes to a file if the settings name one, and then appends
// the job to the kept list. The globals here hold what the accessors at the end return, until
// HeadlessResetPrinting clears them.
std::vector<HeadlessPrintJob> gJobs;
// Zero means the next job is taken; HeadlessSubmitPrintJob puts it back to zero as it hands the
// error out.
OSStatus gNextJobFailure = 0;
// Copied before any script step runs, so it shows the caller's values and not the script's
// choices.
DisplayPageSetupDialogRec gLastPageSetup;
DisplayPrintDialogRec gLastPrint;

// Names are matched exactly, case included. Without a match page keeps its orientation and the
// caller reports the value.
bool SetOrientation(const std::string& value, DisplayPageSetupRec* page)
{
    static const std::pair<const char*, DisplayOrientation> kNames[] = {
        {"portrait", DisplayOrientation::Portrait},
        {"landscape", DisplayOrientation::Landscape},
        {"reverse-portrait", DisplayOrientation::ReversePortrait},
        {"reverse-landscape", DisplayOrientation::ReverseLandscape},
    };
    for (const auto& [name, orientation] : kNames)
        if (value == name) {
            page->orientation = orientation;
            return true;
        }
    return false;
}

bool SetScale(const std::string& value, DisplayPageSetupRec* page)
{
    // strtod leaves end at the first character it did not use: "85.5" is used up and gives 85.5,
    // while "85%" stops at the percent sign and is refused.
    char* end = nullptr;
    const double scale = std::strtod(value.c_str(), &end);
    // Empty text needs its own test because end then already points at the terminator. Writing
    // !(scale > 0) refuses NaN as well as zero and negatives.
    if (value.empty() || *end != '\0' || !(scale > 0))
        return false;
    page->scale = scale;
    return true;
}

// One page set-up value: false when key is not one.
bool SetPageValue(const HeadlessModalStep& step, const std::vector<DisplayPaperRec>& papers, DisplayPageSetupRec* page,
                  const char* dialog)
{
    // known says the key belongs to the page set-up, taken that its value could be used. A known
    // key with a bad value still returns true, so the caller does not store it among the print
    // settings.
    bool known = true, taken = false;
    if (step.text == "paper") {
        // The search runs on after a match, so of two papers with one name the later is used. An
        // empty list takes no paper name at all.
        for (const DisplayPaperRec& paper : papers)
            if (paper.name == step.value) {
                page->paper = paper;
                taken = true;
            }
    } else if (step.text == "orientation") {
        taken = SetOrientation(step.value, page);
    } else if (step.text == "scale") {
        taken = SetScale(step.value, page);
    } else {
        known = false;
    }
    if (known && !taken)
        HeadlessReportFailure(std::string("the ") + dialog + " cannot take " + step.text + " \"" + step.value + "\"");
    return known;
}

// The dialog's ending: 1 confirmed, 0 cancelled, -1 none scripted.
int Ending(const HeadlessModalStep& step)
{
    // Steps that mean nothing to these dialogs, such as Type, also give -1, and the callers pass
    // over them.
    switch (step.kind) {
    case HeadlessModalStepKind::Return: return 1;
    case HeadlessModalStepKind::Cancel:
    case HeadlessModalStepKind::Escape: return 0;
    default: return -1;
    }
}

// Writes bytes to path as a new file beside it renamed over it (never over anything but a regular file):
// noErr or the error.
OSStatus WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // mkstemp writes the chosen name over the six X characters, so it needs this modifiable copy.
    // Staying in the target's directory keeps the rename within one directory.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno == EACCES ? permErr : ioErr;
    ::fchmod(fd, 0644);
    // write may take fewer bytes than asked, so each turn goes on from done. Stopping early leaves
    // done short of the size, which marks the failure below.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    const bool ok = done == bytes.size() && ::close(fd) == 0;
    if (!ok || RenameOverRegularFile(temporary, path) != 0) {
        ::unlink(temporary.c_str());
        return ioErr;
    }
    return noErr;
}

}   // namespace

// Steps play in order until one ends the dialog; those after it are ignored. With no script queued
// the record goes back as the caller filled it, accepted included.
OSStatus HeadlessRunPageSetupDialog(DisplayPageSetupDialogRec* dialog)
{
    gLastPageSetup = *dialog;
    HeadlessModal script;
    if (!HeadlessTakeModalScript("page setup dialog", dialog->page.paper.displayName.c_str(), &script))
        return noErr;   // cancelled
    // Choices go into copies, so a script that sets the scale and then cancels leaves the caller's
    // page and settings alone.
    DisplayPageSetupRec page = dialog->page;
    DisplayPrintSettings settings = dialog->settings;
    int ending = -1;
    for (const HeadlessModalStep& step : script.steps) {
        if (step.kind == HeadlessModalStepKind::SetValue) {
            if (!SetPageValue(step, dialog->papers, &page, "page setup dialog"))
                DisplaySetPrintSetting(&settings, step.text, step.value);
        } else if (step.kind == HeadlessModalStepKind::ClickItem) {
            // Buttons count from 1: with two buttons 1 and 2 are good, while 0 or 3 is reported
            // and the script goes on.
            if (step.item < 1 || size_t(step.item) > dialog->buttons.size()) {
                HeadlessReportFailure("the page setup dialog has no button " + std::to_string(step.item));
                continue;
            }
            dialog->button = step.item;
            ending = 1;
            // The assignment inside the condition keeps ending at -1 for a step that ends nothing,
            // and the loop continues.
            break;
        } else if ((ending = Ending(step)) >= 0) {
            break;
        }
    }
    // Needed even after an early break, since steps that were not played may hold profile
    // references.
    HeadlessReleaseModalScript(&script);
    if (ending < 0)
        HeadlessReportFailure("the page setup dialog was scripted without an ending");
    // A script that ran out without an ending leaves -1 here and so counts as cancelled.
    dialog->accepted = ending == 1;
    if (dialog->accepted) {
        dialog->page = page;
        dialog->settings = settings;
    }
    return noErr;
}

// Works as the page-setup dialog does, with the tabs' check boxes as a third group of values that
// is copied, changed and written back on confirmation.
OSStatus HeadlessRunPrintDialog(DisplayPrintDialogRec* dialog)
{
    gLastPrint = *dialog;
    HeadlessModal script;
    if (!HeadlessTakeModalScript("print dialog", dialog->jobName.c_str(), &script))
        return noErr;   // cancelled
    DisplayPageSetupRec page = dialog->page;
    DisplayPrintSettings settings = dialog->settings;
    std::vector<DisplayPrintTabRec> tabs = dialog->tabs;
    int ending = -1;
    for (const HeadlessModalStep& step : script.steps) {
        if (step.kind == HeadlessModalStepKind::SetValue) {
            // No papers are passed, so a "paper" step is reported here, while orientation and
            // scale work as in page setup.
            if (SetPageValue(step, {}, &page, "print dialog"))
                continue;
            // The key is looked for in every tab and sets each check box that has it. Any value
            // but "true" clears the box; a key no box has becomes a print setting.
            bool checked = false;
            for (DisplayPrintTabRec& tab : tabs)
                for (DisplayPrintCheckRec& check : tab.checks)
                    if (check.key == step.text) {
                        check.value = step.value == "true";
                        checked = true;
                    }
            if (!checked)
                DisplaySetPrintSetting(&settings, step.text, step.value);
        } else if (step.kind == HeadlessModalStepKind::ClickItem) {
            if (step.item < 1 || size_t(step.item) > dialog->buttons.size()) {
                HeadlessReportFailure("the print dialog has no button " + std::to_string(step.item));
                continue;
            }
            dialog->button = step.item;
            ending = 1;
            break;
        } else if ((ending = Ending(step)) >= 0) {
            break;
        }
    }
    HeadlessReleaseModalScript(&script);
    if (ending < 0)
        HeadlessReportFailure("the print dialog was scripted without an ending");
    dialog->accepted = ending == 1;
    if (dialog->accepted) {
        dialog->page = page;
        dialog->settings = settings;
        dialog->tabs = tabs;
    }
    return noErr;
}

OSStatus HeadlessSubmitPrintJob(const DisplayPrintJobRec* job)
{
    // A scripted failure is used up before the descriptor is touched, so the following job goes
    // through normally.
    if (const OSStatus failure = gNextJobFailure) {
        gNextJobFailure = 0;
        return failure;
    }
    HeadlessPrintJob kept{job->title, job->page, job->settings, {}};
    // The writer may have left the offset at the end of its output. A descriptor that cannot seek,
    // such as a pipe, fails here.
    if (::lseek(job->fd, 0, SEEK_SET) != 0)
        return ioErr;
    uint8_t buffer[64 * 1024];
    // Zero is the end of the data; a read interrupted by a signal is simply tried again.
    for (ssize_t n; (n = ::read(job->fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ioErr;
        }
        kept.pdf.insert(kept.pdf.end(), buffer, buffer + n);
    }
    if (const std::string* uri = DisplayPrintSetting(job->settings, "output-uri")) {
        gchar* path = g_filename_from_uri(uri->c_str(), nullptr, nullptr);   // only file: addresses
        // A null path means the address could not be turned into a file name. g_free accepts null,
        // so both cases pass through it.
        const OSStatus err = path ? WriteWhole(path, kept.pdf) : OSStatus(paramErr);
        g_free(path);
        if (err != noErr)
            return err;
    }
    // Reached after the file is written, so a job whose output failed is not in the kept list.
    gJobs.push_back(std::move(kept));
    return noErr;
}

std::vector<HeadlessPrintJob> HeadlessPrintJobs() { return gJobs; }

void HeadlessFailNextPrintJob(OSStatus err) { gNextJobFailure = err; }

DisplayPageSetupDialogRec HeadlessLastPageSetupDialog() { return gLastPageSetup; }

DisplayPrintDialogRec HeadlessLastPrintDialog() { return gLastPrint; }

void HeadlessResetPrinting()
{
    gJobs.clear();
    gNextJobFailure = 0;
    gLastPageSetup = {};
    gLastPrint = {};
}
