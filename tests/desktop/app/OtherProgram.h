// OtherProgram.h - another X client to drag from: drop_source (tests/desktop/DropSource.cpp) running as a
// process of its own, its window offering the targets it was given until it is ended.
#pragma once

#include "toolbox/Types.h"

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace desktop_test {

class DropSource {
public:
    // The targets and the files of their bytes; the window at (x, y).
    DropSource(int x, int y, const std::vector<std::pair<std::string, std::string>>& offers);
    ~DropSource();
    DropSource(const DropSource&) = delete;
    DropSource& operator=(const DropSource&) = delete;

    // What it has printed so far ("ready X Y", "began", "accepted", "sent TARGET", "ended").
    const std::string& Said();
    // The top-left of its window on the screen, once it is there (however long the other program takes to start
    // on a loaded machine); false when it never said so.
    bool Origin(int* x, int* y);
    // A hand's drag from the middle of its window to target (global), once the window is there: the press,
    // moves until the drag has begun, the moves across, and a rest over target, the pointer moving a pixel
    // at a time, until the window there has taken the drop (however long a sanitized program on a loaded
    // machine takes to answer, up to 30 s: a person lets go once the pointer shows it), then the release.
    // Whether the drag began and was taken.
    bool DragTo(Point target);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string said_;
};

// The file: address of a path, as a file manager offers it in a text/uri-list.
std::string FileUri(const std::string& path);

}  // namespace desktop_test
