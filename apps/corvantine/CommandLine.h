// CommandLine.h - corvantine's arguments read into one record: the options given, checked against each
// other, before anything starts.
#pragma once

#include "shell/DocumentCommand.h"
#include "shell/ImportCommand.h"

#include <cstdint>
#include <string>
#include <vector>

// What --chart asks for; empty when it was not given.
struct ChartRequest {
    std::string type, cells, out, save;
    std::string fit, fitDegree, fitDigits, fitNodes, fitSeries;   // --fit and its settings, as given
    // --fit user's definition and options, as given; userSet: one of them was given
    std::string fitModel, fitStart, fitConstants, fitDataName, fitIterations, fitStopBelow, fitWeights, fitReport;
    bool userSet = false;
    bool Wanted() const { return !type.empty() || !cells.empty() || !out.empty() || !save.empty(); }
    bool FitWanted() const
    {
        return !fit.empty() || !fitDegree.empty() || !fitDigits.empty() || !fitNodes.empty() || !fitSeries.empty() ||
               userSet;
    }
};

// What the command line asks of the program before it starts.
enum class CommandLineAnswer {
    kRun,       // start up and carry out what the record holds
    kVersion,   // --version: print the version and exit
    kHelp,      // --help: print the usage text and exit
    kRefused,   // options that do not go together or lack a value: one line and the usage went to stderr
};

struct CommandLineRec {
    CommandLineAnswer answer = CommandLineAnswer::kRun;
    int64_t heapLimit = 0;   // --heap-limit; 0: none
    ChartRequest chart;
    ImportCommandRec import;
    OpenCommandRec open;
    bool headless = false;
    bool newDocument = false;
    bool serve = false;
    bool chartRequests = false;        // --chart-requests
    std::vector<std::string> documents;   // documents named, as absolute paths
};

// The usage text --help prints.
extern const char* const kUsage;

// Reads argv into a record; the options stop at --version or --help. Starts nothing and needs no resources.
CommandLineRec ReadCommandLine(int argc, char** argv);
