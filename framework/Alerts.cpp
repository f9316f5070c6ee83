// Alerts.cpp - DoAlert and its wrappers, the message lists, the error-code table and the watch entries.
#include "framework/Alerts.h"

#include "chart/objects/ChartObjects.h"
#include "core/ResourceStrings.h"
#include "framework/InterfaceUtilities.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace {

using toolbox_intl::DecodeText;
using toolbox_intl::EncodeText;
using toolbox_intl::UTF16FromUTF8;
using toolbox_intl::UTF8FromUTF16;

const unsigned char kEmpty[1] = {0};

std::string gLastUnshownAlert;
// The texts of the latest alerts not shown, with the count of all of them so far: a request reports the
// first one that came while it ran.
constexpr size_t kUnshownKept = 16;
std::deque<std::string> gUnshownTexts;
uint32_t gUnshownCount = 0;

enum : int16_t {
    kOKAlert = 1000,
    kYesNoAlert = 1001,
    kThreeAlert = 1002,
    kSaveChangesAlert = 1003,
    kPrintAnywayAlert = 1006,
    kGestaltAlert = 1008,
    kMessageSaveChanges = 1,
    kMessageText = 6,              // the whole text is the argument ^1
    kMessagePrintAnyway = 1008,
};

// Alert kinds: 1 note, 2 caution, 3 stop; any other kind, and a message not listed, is a note.
struct AltEntry {
    uint8_t number;   // the message number
    uint8_t kind;
};
constexpr AltEntry altTable[] = {
    {1, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {7, 3}, {8, 3}, {43, 3}, {44, 3}, {45, 3}, {46, 3}, {22, 2}, {0, 0},
};

int16_t AlertKind(int16_t message)
{
    for (const AltEntry* e = altTable; e->number != 0; e++)
        if (e->number == message)
            return e->kind;
    return 1;
}

std::string Bytes(ConstStringPtr p)
{
    return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string();
}

// A UTF-8 argument in the message's encoding. A text the encoding cannot hold is tried in Mac Japanese,
// then kept with '?' for the characters neither holds, so a name is never dropped whole.
std::string ConvertArgument(const std::string& utf8, TextEncoding encoding)
{
    if (utf8.empty())
        return {};
    const std::u16string text = UTF16FromUTF8(utf8);
    std::string out;
    if (EncodeText(encoding, text, out) && !out.empty())
        return out;
    out.clear();
    if (EncodeText(kTextEncodingMacJapanese, text, out) && !out.empty())
        return out;
    out.clear();
    EncodeText(encoding, text, out, '?');
    return out;
}

// The message text with its own ^1-^3 replaced by the arguments, cut to 255 bytes.
std::string Substitute(const std::string& message, const std::string args[3])
{
    std::string out;
    for (size_t i = 0; i < message.size(); i++) {
        if (message[i] == '^' && i + 1 < message.size() && message[i + 1] >= '1' && message[i + 1] <= '3') {
            out += args[message[i + 1] - '1'];
            i++;
        } else {
            out += message[i];
        }
    }
    if (out.size() > 255)
        out.resize(255);
    return out;
}

void ToPascal(const std::string& bytes, Str255 out)
{
    const size_t n = std::min<size_t>(bytes.size(), 255);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, bytes.data(), n);
}

// A C string (null: empty) as a length-prefixed string of at most 255 bytes.
void CToPascal(const char* text, Str255 out)
{
    ToPascal(text ? std::string(text) : std::string(), out);
}

// The message's text in UTF-8 with the arguments (UTF-8) in place.
std::string MessageUTF8(int16_t message, const std::string args[3])
{
    Str255 text;
    GetErrorString(message, text);
    std::u16string decoded;
    const TextEncoding encoding = MacRomanOrShiftJIS(text + 1, text[0]);
    const std::string utf8 = DecodeText(encoding, text + 1, text[0], decoded) ? UTF8FromUTF16(decoded) : Bytes(text);
    return Substitute(utf8, args);
}

// A question's answer as its button says it: what a question not shown answers, in the reply's words.
enum class Answered : uint8_t { kOK, kNo, kCancel, kDontSave };

void LogUnshown(int16_t alertID, int16_t message, int16_t answer, Answered answeredAs = Answered::kOK)
{
    std::string args[3];
    for (int i = 0; i < 3; i++)
        args[i] = Bytes(ParamPtrs[i]);
    const std::string utf8 = MessageUTF8(message, args);
    gLastUnshownAlert = utf8;
    std::string kept = utf8;
    if (answeredAs == Answered::kNo || answeredAs == Answered::kCancel)
        kept += answeredAs == Answered::kNo ? " (not asked: no one can answer here; answered No)"
                                            : " (not asked: no one can answer here; answered Cancel)";
    gUnshownTexts.push_back(kept);
    if (gUnshownTexts.size() > kUnshownKept)
        gUnshownTexts.pop_front();
    ++gUnshownCount;
    if (!gWriteUnshownAlerts)
        return;
    std::fprintf(stderr, "alert %d not shown (%s), answered %d: message %d \"%s\"\n", alertID,
                 ShowNoWindows ? "no windows" : "no one to answer", answer, message, utf8.c_str());
}

void CentreAlert(int16_t alertID)
{
    Handle alrt = GetResource(FOUR_CHAR_CODE("ALRT"), alertID);
    if (!alrt || GetHandleSize(alrt) < 8)
        return;
    uint8_t* p = reinterpret_cast<uint8_t*>(*alrt);
    auto get = [p](int i) { return int16_t(uint16_t(p[i] << 8 | p[i + 1])); };
    auto put = [p](int i, int16_t v) {
        p[i] = uint8_t(uint16_t(v) >> 8);
        p[i + 1] = uint8_t(v);
    };
    Rect r = {get(0), get(2), get(4), get(6)};
    CenterOnMainScreen(&r, 1);
    put(0, r.top);
    put(2, r.left);
    put(4, r.bottom);
    put(6, r.right);
}

// Sets ParamPtrs from three length-prefixed UTF-8 strings kept here until the next alert.
Str255 gArgs[3];
void SetArguments(ConstStringPtr a1, ConstStringPtr a2, ConstStringPtr a3)
{
    const ConstStringPtr in[3] = {a1, a2, a3};
    for (int i = 0; i < 3; i++) {
        if (in[i] && in[i] != gArgs[i])
            std::memcpy(gArgs[i], in[i], size_t(in[i][0]) + 1);
        else if (!in[i])
            gArgs[i][0] = 0;
        ParamPtrs[i] = gArgs[i];
    }
}

}   // namespace

int16_t gSavedDataCnt = 0;
ConstStringPtr Zero = kEmpty;
ConstStringPtr ParamPtrs[3] = {kEmpty, kEmpty, kEmpty};
uint8_t aWatchInstalled = 0;
bool gWriteUnshownAlerts = true;

std::string LastUnshownAlertText()
{
    return gLastUnshownAlert;
}

bool NoOneToAnswer()
{
    return ShowNoWindows || DisplayServingExternalInput();
}

uint32_t UnshownAlertCount()
{
    return gUnshownCount;
}

std::string UnshownAlertSince(uint32_t count)
{
    if (gUnshownCount <= count)
        return {};
    const uint32_t since = gUnshownCount - count;   // alerts since: the first of them is this far back
    if (since > gUnshownTexts.size())
        return gUnshownTexts.front();   // older ones are gone: the oldest kept
    return gUnshownTexts[gUnshownTexts.size() - since];
}

std::string AlertMessageText(int16_t message, const char* text)
{
    const std::string args[3] = {text ? std::string(text) : std::string(), {}, {}};
    return MessageUTF8(message, args);
}

StringPtr GetErrorString(int16_t message, Str255 text)
{
    text[0] = 0;
    if (message <= 0)
        return text;
    if (message < 1000)
        GetIndString(text, 1200, message);
    else
        GetIndString(text, int16_t(message / 1000 * 1000 + 999), int16_t(message % 1000));
    return text;
}

int16_t DoAlert(int16_t alertID, int16_t message)
{
    if (NoOneToAnswer()) {
        LogUnshown(alertID, message, 1);
        return 1;
    }
    if (alertID == kThreeAlert && message == kMessageSaveChanges)
        alertID = kSaveChangesAlert;

    Stop_Watch(kThemeArrowCursor);
    ShowCursor();
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);

    const int16_t kind = AlertKind(message);
    if (message != 0) {
        Str255 text;
        GetErrorString(message, text);
        const TextEncoding encoding = MacRomanOrShiftJIS(text + 1, text[0]);
        std::string args[3];
        Str255 params[3];
        for (int i = 0; i < 3; i++) {
            args[i] = ConvertArgument(Bytes(ParamPtrs[i]), encoding);
            ToPascal(args[i], params[i]);
        }
        Str255 shown;
        ToPascal(Substitute(Bytes(text), args), shown);
        ParamText(shown, params[0], params[1], params[2]);
    }
    CentreAlert(alertID);

    gSavedDataCnt++;
    DialogItemIndex hit;
    if (kind == 3)
        hit = StopAlert(alertID, nullptr);
    else if (kind == 2)
        hit = CautionAlert(alertID, nullptr);
    else
        hit = NoteAlert(alertID, nullptr);
    gSavedDataCnt--;
    SetPort(savedPort);
    return hit;
}

int16_t OKAlert(int16_t message)
{
    SetArguments(Zero, Zero, Zero);
    DoAlert(kOKAlert, message);
    return 1;
}

int16_t OK3Alert(int16_t message, ConstStringPtr arg1, ConstStringPtr arg2, ConstStringPtr arg3)
{
    SetArguments(arg1, arg2, arg3);
    return DoAlert(kOKAlert, message);
}

int16_t ErrorNumAlert(int16_t message, int32_t number)
{
    Str255 text;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", int(number));
    CToPascal(digits, text);
    SetArguments(text, Zero, Zero);
    return DoAlert(kOKAlert, message);
}

int16_t YesNoAlert(int16_t message, const char* text)
{
    Str255 arg;
    CToPascal(text, arg);
    SetArguments(arg, Zero, Zero);
    const int16_t alertID = message == kMessagePrintAnyway ? kPrintAnywayAlert : kYesNoAlert;
    if (NoOneToAnswer()) {
        LogUnshown(alertID, message, 0, Answered::kNo);
        return 0;
    }
    return DoAlert(alertID, message) == 1 ? 1 : 0;
}

int16_t ThreeAlert(int16_t message, const char* text)
{
    Str255 arg;
    CToPascal(text, arg);
    SetArguments(arg, Zero, Zero);
    if (NoOneToAnswer()) {
        // A windowless request's own document goes unsaved (no); with no one at the display nothing is
        // saved or closed (Cancel).
        const int16_t alertID = message == kMessageSaveChanges ? kSaveChangesAlert : kThreeAlert;
        if (ShowNoWindows) {
            LogUnshown(alertID, message, 0, Answered::kDontSave);
            return 0;
        }
        LogUnshown(alertID, message, -1, Answered::kCancel);
        return -1;
    }
    switch (DoAlert(kThreeAlert, message)) {
    case 1:
        return 1;
    case 2:
        return -1;
    default:
        return 0;
    }
}

int16_t GestaltAlert(const char* text)
{
    Str255 arg;
    CToPascal(text, arg);
    SetArguments(arg, Zero, Zero);
    return DoAlert(kGestaltAlert, kMessageText);
}

int16_t ContinueAlert(const char* text)
{
    Str255 arg;
    CToPascal(text, arg);
    SetArguments(arg, Zero, Zero);
    return DoAlert(kOKAlert, kMessageText) == 1 ? 1 : 0;
}

int16_t GetErrorMsg(int16_t context, int16_t code, int16_t* message)
{
    int16_t m = 0;
    switch (code) {
    case 1234:    // the cancel code: the user already knows
    case 32765:
        *message = 0;
        return 0;
    case 34:
    case -34:     // disk full
        m = 1009;
        break;
    case 110:
        m = 110;
        break;
    case 1002:
    case 2000:    // out of memory
    case 4015:
    case 4016:
    case 4022:
    case -108:    // the system is out of memory
    case -1:
        m = 7;
        break;
    case 1:
    case 900:
    case 4002:
        m = 17;
        break;
    case 2100:
        m = context == 11 ? 17 : 0;
        break;
    case 2003: m = 54; break;
    case 2248: m = 84; break;
    case 2511: m = 53; break;
    case 2804: m = 40; break;
    case 4006: m = 42; break;
    case 4013: m = 34; break;
    case 4024: m = 41; break;
    case 4025: m = 52; break;
    case 4027: m = 2091; break;   // a time line of too many events
    case 4028: m = 2092; break;   // a chart of more elements than a table holds
    case 4104: m = 116; break;
    case 6001: m = 6001; break;
    case -4101: m = 25; break;
    default:
        break;
    }
    *message = m;
    return 1;
}

int16_t ShowError(int16_t context, int16_t code)
{
    int16_t message = 0;
    if (!GetErrorMsg(context, code, &message))
        return 0;
    if (message != 0)
        return OKAlert(message);
    return ErrorNumAlert(context, code);
}

void Show_Watch() {}

int16_t Stop_Watch(uint32_t themeCursor)
{
    SetThemeCursor(themeCursor);
    return 0;
}

void InitWatch()
{
    SetThemeCursor(kThemeArrowCursor);
}

int16_t IsWatchInstalled()
{
    return 0;
}
