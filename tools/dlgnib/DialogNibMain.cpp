// DialogNibMain.cpp - dlgnib: makes a dialog's nib from its 'DLGI' and its overlay.
//
//   dlgnib -r RESOURCES -o OUTPUT OVERLAY
// RESOURCES is a compiled resource file holding the dialog's 'DLGI' (and those of its panes); OUTPUT is
// written through a temporary file renamed over it, so a refused dialog leaves no half-written nib.
// Messages go to stderr as "dlgnib: OVERLAY: dialog N: message"; the exit status is 1 on any error.
#include "tools/dlgnib/DialogNib.h"

#include "toolbox/cf/CFURL.h"
#include "tools/ToolFiles.h"

#include <cstdio>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "dlgnib: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: dlgnib -r RESOURCES -o OUTPUT OVERLAY";
    std::string resourcePath, output, overlayPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-r" && i + 1 < argc)
            resourcePath = argv[++i];
        else if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Fail("unknown option " + arg + "\n" + usage);
        else if (overlayPath.empty())
            overlayPath = arg;
        else
            return Fail(std::string("one overlay at a time\n") + usage);
    }
    if (resourcePath.empty() || output.empty() || overlayPath.empty())
        return Fail(usage);

    std::string text, error;
    if (!tools::ReadWholeFile(overlayPath, &text))
        return Fail(overlayPath + ": cannot read");
    dlgnib::DialogOverlay overlay;
    if (!dlgnib::ParseDialogOverlay(text, &overlay, &error))
        return Fail(overlayPath + ": " + error);
    const std::string where = overlayPath + ": dialog " + std::to_string(overlay.dialogID) + ": ";
    const std::string nibName = std::to_string(overlay.dialogID) + ".nib";
    if (output.size() < nibName.size() || output.compare(output.size() - nibName.size(), nibName.size(), nibName) != 0 ||
        (output.size() > nibName.size() && output[output.size() - nibName.size() - 1] != '/'))
        return Fail(where + "the nib of dialog " + std::to_string(overlay.dialogID) + " is named " + nibName +
                    ", not " + output);

    std::string bytes;
    if (!tools::ReadWholeFile(resourcePath, &bytes))
        return Fail(where + resourcePath + ": cannot read");
    toolbox_resources::ResourceFileImage resources;
    if (toolbox_resources::ReadResourceFileImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                 &resources) != noErr)
        return Fail(where + resourcePath + ": not a well-formed resource file");

    std::string nib;
    if (!dlgnib::MakeDialogNib(overlay, resources, &nib, &error))
        return Fail(where + error);
    if (!WriteFileAtomically(output, nib.data(), nib.size()))
        return Fail(where + output + ": cannot write");
    return 0;
}
