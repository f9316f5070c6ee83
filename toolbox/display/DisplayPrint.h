// DisplayPrint.h - what a backend's page-setup and print dialogs and its print jobs take and give.
//
// The printing layer (toolbox/printing) draws a job's pages itself into one PDF document and hands the
// backend plain records: the page set-up (a paper, an orientation, a scale), the print settings as string
// keys and values, and for the print dialog the panels of print-dialog extensions, each a list of check
// boxes bound to keys of the settings. Sizes are points; a paper is given as it stands upright, its margins
// those of the upright paper, and the orientation turns it.
//
// Keys of the settings that the desktop's printing system reads are named as GtkPrintSettings names them
// ("printer", "n-copies", "collate", "reverse", "print-pages", "page-ranges", "output-uri",
// "output-file-format"); a backend keeps every other key as it stands, so the application's own keys
// travel through a dialog untouched. Booleans are "true" and "false".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct DisplayPaperRec {
    std::string name;                    // the paper's standard (PWG) name: "na_letter", "iso_a4"
    std::string displayName;             // "US Letter", "A4"
    double width = 612, height = 792;    // upright
    double top = 18, left = 18, bottom = 18, right = 18;   // margins of the upright paper
};

enum class DisplayOrientation : uint8_t { Portrait, Landscape, ReversePortrait, ReverseLandscape };

struct DisplayPageSetupRec {
    DisplayPaperRec paper;
    DisplayOrientation orientation = DisplayOrientation::Portrait;
    double scale = 100;                  // percent
};

// String keys and values, in the order they were set; a key at most once.
using DisplayPrintSettings = std::vector<std::pair<std::string, std::string>>;
// The value of key, or null.
const std::string* DisplayPrintSetting(const DisplayPrintSettings& settings, const std::string& key);
// Sets key (replacing its value, or appending it).
void DisplaySetPrintSetting(DisplayPrintSettings* settings, const std::string& key, const std::string& value);

// A panel a print-dialog extension adds to the print dialog: check boxes, each bound to a boolean key of
// the settings ("true" checked).
struct DisplayPrintCheckRec {
    std::string key;
    std::string label;                   // UTF-8
    bool value = false;                  // in: shown; out: as the user left it
};
struct DisplayPrintTabRec {
    std::string label;
    std::vector<DisplayPrintCheckRec> checks;
};

struct DisplayPageSetupDialogRec {
    DisplayPageSetupRec page;            // in: shown; out: as chosen (when accepted)
    std::vector<DisplayPaperRec> papers; // the papers of the printing layer's own printer (a backend without
                                         // a paper list of its own offers these)
    DisplayPrintSettings settings;       // in and out: the printer the page is set up for
    std::vector<std::string> buttons;    // more buttons, shown below the dialog's own (UTF-8 labels)
    int16_t button = 0;                  // out: the button (from 1) whose click ended the dialog; 0 none
    bool accepted = false;               // out: the user confirmed the dialog, or clicked one of buttons
};

struct DisplayPrintDialogRec {
    std::string jobName;                 // UTF-8
    DisplayPageSetupRec page;            // in: shown; out: as chosen (when accepted)
    DisplayPrintSettings settings;       // in and out
    std::vector<DisplayPrintTabRec> tabs;   // in and out: the extensions' panels
    std::vector<std::string> buttons;    // more buttons, shown beside the dialog's own (UTF-8 labels)
    int16_t button = 0;                  // out: the button (from 1) whose click ended the dialog; 0 none
    bool accepted = false;               // out: the user chose to print, or clicked one of buttons (the
                                         // choices made so far are given back, as confirmed)
};

struct DisplayPrintJobRec {
    int fd = -1;                         // the job's PDF, open for reading at offset 0; read, never closed
    std::string title;                   // the job's name (UTF-8)
    DisplayPageSetupRec page;
    DisplayPrintSettings settings;       // "printer" names where it goes
};
