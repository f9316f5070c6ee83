// Cellpump.cpp - the steps of one cellpump run.
#include "cellpump/Cellpump.h"

#include "cellpump/Log.h"
#include "cellpump/ReadWrite.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <strings.h>

namespace cellpump {

const char kUsageText[] =
    "-f: takes the next argument as the path of the excel file to be read.\n"
    "-w: takes the next argument as the number of the worksheet to be read and written to file\n"
    "-o: takes the next argument as the path for the output file to be written\n"
    "-l: outputs an NSArray containing Dictionaries of the name, height, and width of each sheet in the "
    "excel file given by -f as JSON data\n"
    "-h: displays this help dialog";

int64_t ReadSheetNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    uint64_t value = 0;
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + uint64_t(text[i] - '0'));
    return negative ? int64_t(0 - value) : int64_t(value);
}

CellpumpOptions ScanArguments(int argc, const char* const* argv)
{
    CellpumpOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto is = [arg](const char* name) { return strcasecmp(arg, name) == 0; };
        bool needsValue = is("-f") || is("-o") || is("-w");
        if (needsValue && !value) {
            o.ignored.push_back(arg);
            continue;
        }
        if (is("-f")) {
            o.workbookPath = value;
        } else if (is("-o")) {
            o.outputPath = value;
            o.conversionRequested = true;
        } else if (is("-l")) {
            o.listRequested = true;
        } else if (is("-w")) {
            o.sheetNumber = ReadSheetNumber(value);
        } else if (is("-h")) {
            o.helpRequested = true;
        }
    }
    return o;
}

namespace {

int Fail(const std::string& message)
{
    Log("error: " + message);
    return kExitFailure;
}

int Answer(const std::string& answer)
{
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() || std::fflush(stdout) != 0)
        return Fail("cannot write the answer to standard output");
    return 0;
}

std::string Dump(const nlohmann::json& json)
{
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int RunCellpump(int argc, const char* const* argv)
{
    CellpumpOptions o = ScanArguments(argc, argv);
    for (const std::string& option : o.ignored)
        Log(option + " stands last without its value; ignored");
    bool convert = o.conversionRequested && o.sheetNumber != -1;

    if (!o.workbookPath) {
        if (o.helpRequested)
            Log(kUsageText);
        if (o.listRequested || convert)
            return Fail("no workbook given (-f path)");
        return 0;
    }
    ReadWrite readWrite;
    std::string error;
    bool opened = readWrite.Init(*o.workbookPath, error);
    if (o.helpRequested)
        Log(kUsageText);
    if (!opened)
        return Fail(error);

    std::string answer;
    if (o.listRequested) {
        nlohmann::json list;
        if (!readWrite.ListWorksheets(list, error))
            return Fail(error);
        answer = Dump(list);
    }
    if (convert) {
        if (!readWrite.WriteWorksheet(o.sheetNumber, *o.outputPath, error))
            return Fail(error);
        answer = Dump(nlohmann::json{{"output filename", *o.outputPath}});
    }
    return Answer(answer);
}

}  // namespace cellpump
