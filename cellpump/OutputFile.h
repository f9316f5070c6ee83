// OutputFile.h - putting the sheet text at the output path without losing what was there.
//
// What the path names decides how the text gets there:
//   nothing          a temporary file ".cellpump-XXXXXX" beside it, renamed to the path once complete;
//                    created with mode 0666, so the umask (and the folder's default ACL) apply as to
//                    any new file
//   a regular file   likewise; the replacement keeps the old file's permission bits. A file the user
//                    may not write (or that has no write bit at all) is refused as "not writable"
//   a symbolic link  the file it leads to (through every link in the chain) is made or replaced as
//                    above, beside that file; the link itself stays
//   a device, FIFO   opened and written as it stands: nothing is made beside it, and nothing replaces
//   or socket        it. The text is made in an unnamed scratch file first (a conversion may start
//                    over, which a device cannot), then copied, so a failed conversion writes nothing
//   a folder         refused
// The output is never the workbook being read (the same device and inode, after links): refused
// before anything is written. Every failure leaves what was at the path as it was, and no file
// behind; while a temporary file exists, any signal that ends the program and can be caught removes it
// first (RemoveTemporaryFilesOnSignals). Only SIGKILL leaves it.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <sys/types.h>

namespace cellpump {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path, after following links; none when there is no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Catches every signal whose default action ends the program (SIGHUP, SIGINT, SIGQUIT, SIGTERM,
// SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, the real-time signals, the fault signals ...;
// each one still at its default action) so that a temporary output file is removed before the signal
// ends the program as it would have without the catch, core dump included. Call once, early, from the
// program's main thread.
void RemoveTemporaryFilesOnSignals();

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();   // an output not committed is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes ready to write path; workbook, when known, is the file being read. False with a
    // one-line reason when the text cannot go there.
    bool Open(const std::string& path, const std::optional<FileIdentity>& workbook, std::string& error);
    // Where to write the text: a file of our own, which may be emptied and written again.
    int Descriptor() const { return fd_; }
    // Puts what was written in place. False with a reason (then nothing changed at the path,
    // except on a device or FIFO, which may have taken part of the text).
    bool Commit(std::string& error);

private:
    void Discard();
    bool Fail(std::string& error, const std::string& reason);

    std::string path_;            // as given: for messages, and opened for a device
    std::string target_;          // the file a temporary one replaces, after links
    std::string temporaryPath_;   // empty for the scratch file of a device
    int fd_ = -1;
    int deviceFd_ = -1;           // the device or FIFO, when the output is one
    bool keepMode_ = false;       // the replaced file's permission bits go to the new one
    mode_t mode_ = 0;
    bool held_ = false;           // temporaryPath_ is the one the signal handler removes
};

// Makes the output at path from what fill writes to the descriptor it is given (bool fill(int fd,
// std::string& error)); nothing changes at path unless fill succeeds.
template <class Fill>
bool WriteOutputFile(const std::string& path, const std::optional<FileIdentity>& workbook, Fill fill,
                     std::string& error);

template <class Fill>
bool WriteOutputFile(const std::string& path, const std::optional<FileIdentity>& workbook, Fill fill,
                     std::string& error)
{
    OutputFile output;
    if (!output.Open(path, workbook, error))
        return false;
    bool ok = false;
    try {
        ok = fill(output.Descriptor(), error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return ok && output.Commit(error);
}

}  // namespace cellpump
