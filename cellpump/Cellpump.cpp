// Cellpump.cpp - the steps of one cellpump run.
#include "cellpump/Cellpump.h"

#include "cellpump/Log.h"
#include "cellpump/ReadWrite.h"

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

std::optional<int64_t> ReadSheetNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        int digit = c - '0';
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

CellpumpOptions ScanArguments(int argc, const char* const* argv)
{
    CellpumpOptions o;
    auto usage = [&o](const std::string& fault) {
        if (o.usageError.empty())
            o.usageError = fault;
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto is = [arg](const char* name) { return strcasecmp(arg, name) == 0; };
        bool needsValue = is("-f") || is("-o") || is("-w");
        if (needsValue && !value) {
            usage(std::string(arg) + " stands last without its value");
            continue;
        }
        if (is("-f")) {
            o.workbookPath = value;
        } else if (is("-o")) {
            o.outputPath = value;
        } else if (is("-l")) {
            o.listRequested = true;
        } else if (is("-w")) {
            o.sheetText = value;
            o.sheetNumber = ReadSheetNumber(value);
        } else if (is("-h")) {
            o.helpRequested = true;
        }
    }
    if (o.sheetText && !o.sheetNumber)
        usage("-w \"" + *o.sheetText + "\" is not a sheet number (0 is the first sheet)");
    if (o.outputPath && !o.sheetText)
        usage("-o needs the number of the sheet to write (-w number)");
    if (o.sheetText && !o.outputPath)
        usage("-w needs the path to write the sheet to (-o path)");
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
    if (!o.usageError.empty()) {
        Log("usage error: " + o.usageError + " (-h for help)");
        return kExitUsage;
    }
    bool convert = o.outputPath.has_value();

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
        if (!readWrite.WriteWorksheet(*o.sheetNumber, *o.outputPath, error))
            return Fail(error);
        answer = Dump(nlohmann::json{{"output filename", *o.outputPath}});
    }
    return Answer(answer);
}

}  // namespace cellpump
