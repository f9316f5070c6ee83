// OutputFiles.h - the one check every route makes of a file the user names for it to write, before it writes
// anything: the command line's --save, --out, --print and --fit-report, the scripts' 'TFIL', and any output
// route added later.
//
// A route may not write over one of its own inputs under any name (the same device and inode, links
// followed: a symbolic or hard link to the input is the input), nor over anything that is not a regular
// file (a folder, a FIFO, a socket, a device such as /dev/full: writing there would unlink it or block), nor
// into a folder that does not exist. The writers themselves never rename over anything but a regular file
// (RenameOverRegularFile), which also covers what appears between this check and the write.
#pragma once

#include <initializer_list>
#include <string>

// A file the route reads, and what its refusal calls it ("the cells file", "the document").
struct CommandInputRec {
    std::string path;
    const char* what;
};

// Why a route may not write a file: status 0 (and no line) when it may.
//  2  the file is one of the inputs: "--out names the document D.qv7; the page would replace its data"
//  1  "OUT is a folder", "OUT is not a regular file", "the folder of OUT does not exist"
struct OutputRefusal {
    int status = 0;      // the exit status a command ends with
    std::string line;    // one line, without the program's name
    explicit operator bool() const { return status != 0; }
};

// The check of path, the file named by option (as the user wrote it: "--out", "'TFIL'") that the route
// writes writes into ("the chart", "the document"), against the route's inputs (an empty path is no input).
OutputRefusal CheckOutputFile(const std::string& path, const char* option, const char* writes,
                              std::initializer_list<CommandInputRec> inputs);

// One output of a command: its path ("" when not asked for), its option and what it writes.
struct CommandOutputRec {
    const std::string& path;
    const char* option;
    const char* writes;
};
// The check of every output a command line asks for against the command's input: 0 when all may be
// written, else the first refusal's status, its line written to standard error ("corvantine: ...").
// Two outputs naming one file are refused first (CheckOutputsApart).
int CheckCommandOutputs(std::initializer_list<CommandOutputRec> outputs, const CommandInputRec& input);

// Status 2, with "corvantine: --save and --out name the same file, OUT" on standard error, when two of the
// outputs asked for name one file (the same path, or one file under two names): the second written would
// replace the first. 0 otherwise.
int CheckOutputsApart(std::initializer_list<CommandOutputRec> outputs);

// Whether the two paths name one file (the same device and inode, after links); false when either is
// missing.
bool SameFile(const std::string& a, const std::string& b);
