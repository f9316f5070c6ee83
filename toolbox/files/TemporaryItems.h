// TemporaryItems.h - the files, folders and child processes a save or an import makes for a while, and their
// removal when a signal ends the program.
//
// A save writes its new document into a file of its own beside the target, and an import has its workbook
// helper write into a private folder. Each such item is held here from the moment it is made until it is
// gone (renamed into place, exchanged and deleted, or removed after a failure). When one of the signals a
// user or the system sends to end a program arrives (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
// SIGUSR1, SIGUSR2, SIGXCPU) the handler first stops every child held (SIGKILL, then waits for it), then
// removes every folder held with the files in it and every file held, and then lets the signal end the
// program as it would have without the catch. Only what this process made is ever held, so nothing else is
// touched; only SIGKILL (or a power cut) leaves an item, under a name that says what it is
// ("<document>.corvantine-save-XXXXXXXX", "corvantine-import-XXXXXX").
//
// The handler uses only calls that are safe in a signal handler (unlink, rmdir, kill, waitpid, getdents64).
// An item is held before it can exist and let go only once it no longer exists under its name, with the
// caught signals blocked on the calling thread in between (TemporaryItemScope), so no signal finds an item
// made and not held. The table is fixed: kMostTemporaryItems items and kMostHeldChildren children at once.
#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>

constexpr int kMostTemporaryItems = 16;
constexpr int kMostHeldChildren = 8;

enum class TemporaryItemKind { kFile, kFolder };

// Installs the handler for each caught signal still at its default action (a signal the program was started
// ignoring, or that another handler takes, stays as it is), and makes SIGXFSZ ignored, so that a file grown
// past the size limit fails its write with EFBIG, reported in words, instead of ending the program. Call once,
// early, on the main thread, from a program that has no other use for these signals.
void RemoveTemporaryItemsOnSignals();

// Blocks the caught signals on this thread while it lives: make an item and hold it, or place an item and let
// it go, inside one scope.
class TemporaryItemScope {
public:
    TemporaryItemScope();
    ~TemporaryItemScope();
    TemporaryItemScope(const TemporaryItemScope&) = delete;
    TemporaryItemScope& operator=(const TemporaryItemScope&) = delete;

private:
    sigset_t saved_;   // the thread's signal mask before
};

// Holds path (absolute, or relative to the current folder at the time of the signal) until the slot is let
// go: the slot number, or -1 when the table is full or the path is too long (the item then goes unprotected).
int HoldTemporaryItem(const std::string& path, TemporaryItemKind kind);
// Lets the slot go (nothing for -1); slot becomes -1.
void ReleaseTemporaryItem(int& slot);
// The path a slot holds; empty for a free slot.
std::string HeldTemporaryItem(int slot);

// Starting a child to hold: while one of these lives (on the thread that starts the child, its signals then
// blocked), a handler running on another thread waits for it to end (up to two seconds), so that a child
// started in it is held, and stopped, rather than left running when the program ends.
class ChildStartScope {
public:
    ChildStartScope();
    ~ChildStartScope();
    ChildStartScope(const ChildStartScope&) = delete;
    ChildStartScope& operator=(const ChildStartScope&) = delete;

private:
    TemporaryItemScope blocked_;
};

// Holds a child process that a signal must stop first: the slot, or -1 when the table is full.
int HoldChildProcess(pid_t child);
void ReleaseChildProcess(int& slot);

// Makes a new empty file beside the file at path (in its folder) named "<leaf>.corvantine-save-" and eight
// random letters and digits, the leaf cut on a character boundary so that the name fits 255 bytes; made
// exclusively (never over anything there, never through a link), mode 0600, and held (slot). Another name
// is tried when one is taken. The new path, or empty with errno set.
std::string CreateTemporaryBeside(const std::string& path, int* slot);
// The document a save's temporary file stands for: leaf without its ".corvantine-save-XXXXXXXX" tail (another
// leaf as it is).
std::string DocumentNameOfTemporary(const std::string& leaf);
