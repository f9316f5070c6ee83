// Startup.cpp - the application's start-up in its fixed order (see the header).
#include "shell/Startup.h"

#include "shell/HelpMenu.h"

#include "UI_Sources/UIFile/ResourceFlippers.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/DefaultParts.h"
#include "chart/objects/NewChart.h"
#include "core/DocList.h"
#include "core/MemReserve.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DragHandlers.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"   // PixelDepth
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ToolData.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/Alerts.h"
#include "framework/DialogDescription.h"
#include "framework/InterfaceUtilities.h"
#include "framework/MemoryWarnings.h"
#include "framework/Utilities.h"
#include "framework/WindowEvents.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/CommandTable.h"
#include "shell/DocumentTypes.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "shell/RequiredEvents.h"
#include "shell/Shell.h"
#include "text/TextEngine.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

// Brings the program up in one fixed sequence and records how far it got. InitThisApp decides
// whether windows are drawn, then InitSystem runs the steps, beginning with the toolbox and the
// resource file that later ones read from. The scope argument turns off steps that a given kind of
// run does not need. A required step that fails stores its reason and ends the run with 0, while
// optional ones, such as the movie toolbox or the printer probe, are passed over.
int16_t stLocalizedResFileRefNum = 0;
int16_t DefaultSymbolFont = 0;
Handle gQVDocTypesHandle = nullptr;

namespace {

// Compared with the 'sysv' answer, whose hexadecimal digits read as the version: 0x1050 is 10.5.0.
constexpr int32_t kOldestSystem = 0x1050;
constexpr int16_t kOldSystemMessage = 112;
constexpr int16_t kNoAppleEventsMessage = 77;
constexpr int16_t kSymbolFontList = 12345;
constexpr ResType kDocTypesType = FOUR_CHAR_CODE("SRVC");
constexpr int16_t kDocTypesId = 255;
constexpr uint16_t kEveryEvent = 0xFFFF;
constexpr uint16_t kMouseAndKeyEvents = 62;   // mouse down and up, key down and up, auto-key
constexpr int16_t kJapaneseScript = 1;

std::string gFailure;
std::vector<std::string> gTrace;

// Called before the work it names, so after a failure the last entry is the step that was reached,
// or the nearest named one before it.
void Step(const char* name) { gTrace.emplace_back(name); }

int16_t Fail(std::string why)
{
    gFailure = std::move(why);
    return 0;
}

// Takes the high byte first, so 0x434E4647 gives "CNFG" whatever the machine's byte order.
std::string TypeText(ResType type)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((type >> (24 - 8 * i)) & 0xFF);
    return text;
}

// The answer of a Gestalt selector, 0 when it fails.
int32_t Ask(OSType selector)
{
    int32_t answer = 0;
    // A failing selector and one that answers 0 look alike here. GetFeatures asks for 'cmtc'
    // directly because there it is the success of the call that counts.
    return Gestalt(selector, &answer) == noErr ? answer : 0;
}

}  // namespace

const std::string& StartupFailure() { return gFailure; }
const std::vector<std::string>& StartupTrace() { return gTrace; }

OSStatus InitResourceFlippers()
{
    ResType failed = 0;
    const OSStatus status = InstallResourceFlippers(&failed);
    if (status != noErr)
        gFailure = "cannot install the byte-order flipper of '" + TypeText(failed) + "' resources (error " +
                   std::to_string(status) + ")";
    return status;
}

OSErr InitResourceFiles()
{
    const int16_t refNum = OpenApplicationResFile();
    if (refNum < 0) {
        // A failed open may leave no resource error; fnfErr then stands in, so the caller never
        // gets noErr for a failure.
        const OSErr err = ResError() != noErr ? ResError() : OSErr(fnfErr);
        gFailure = "cannot open the application's resources in " + ShareFolderPath() + " (error " +
                   std::to_string(err) + ")";
        return err;
    }
    stLocalizedResFileRefNum = refNum;
    return noErr;
}

void LoadDocumentTypes()
{
    // A missing resource leaves the handle null and is no start-up failure. HNoPurge keeps the
    // block from being discarded while the global handle refers to it.
    gQVDocTypesHandle = GetResource(kDocTypesType, kDocTypesId);
    if (gQVDocTypesHandle)
        HNoPurge(gQVDocTypesHandle);
}

void UseAppResFiles()
{
    // 0 means InitResourceFiles has not succeeded yet; the current resource file then stays as it
    // is.
    if (stLocalizedResFileRefNum != 0)
        UseResFile(stLocalizedResFileRefNum);
}

// The flippers go in before the resource file is opened, so they are ready for its first resource.
// Both calls store their own failure text, which is why a bare 0 is enough here.
int16_t InitToolbox()
{
    Step("InitToolbox");
    FlushEvents(kEveryEvent, 0);
    InitCursor();
    // A type left without its flipper would be read in the wrong byte order: the start-up stops instead.
    if (InitResourceFlippers() != noErr)
        return 0;
    if (InitResourceFiles() != noErr)
        return 0;
    SetFractEnable(true);
    return 1;
}

void GetFeatures()
{
    FeaturesRec features{};
    features.quickDrawVersion = Ask(FOUR_CHAR_CODE("qd  "));
    features.osAttributes = Ask(FOUR_CHAR_CODE("os  "));
    features.systemVersion = Ask(FOUR_CHAR_CODE("sysv"));
    features.appleEventAttributes = Ask(FOUR_CHAR_CODE("evnt"));
    features.soundAttributes = Ask(FOUR_CHAR_CODE("snd "));
    features.quickTimeVersion = Ask(FOUR_CHAR_CODE("qtim"));
    // The major version is the top byte: 0x02500000 gives 2 and is treated as no QuickTime,
    // 0x07000000 gives 7 and is kept. Zero also keeps InitSystem from calling EnterMovies.
    if (((features.quickTimeVersion >> 24) & 0xFF) < 3)
        features.quickTimeVersion = 0;
    int32_t colorSync = 0;
    features.colorSyncPresent = Gestalt(FOUR_CHAR_CODE("cmtc"), &colorSync) == noErr ? 1 : 0;
    startupScript = currentScript = GetApplicationScript();
    features.scriptFlag = startupScript == kJapaneseScript ? 1 : 0;
    int16_t keyboardFont = 1;   // the application font
    if (IsKanjiVersion() && GetScriptVariable(kJapaneseScript, 0) != 0) {
        // The font number is the upper half of the answer: 0x40010009 gives 0x4001. The scriptFlag
        // set below later leaves DefaultFontNumber at 0.
        keyboardFont = static_cast<int16_t>(GetScriptVariable(kJapaneseScript, 84) >> 16);
        KeyScript(kJapaneseScript);
        features.scriptFlag = 1;
    }
    InitKeyboardDefaultFont(keyboardFont);
    *Features = features;
}

int16_t InitSystem(StartupScope scope)
{
    // The two flags are independent. A headless command still installs the command handlers and
    // opens the preferences but gets no menu bar, while kWithoutUserState skips all three yet
    // still calls CreateNewToolPalette.
    const bool application = scope != StartupScope::kWithoutUserState;
    const bool shown = scope != StartupScope::kHeadlessCommand;   // menus and palettes someone can see
    // Cleared so that a repeated start-up reports only its own steps and failure.
    gFailure.clear();
    gTrace.clear();
    if (!InitToolbox())
        return 0;
    if (application) {
        Step("InstallCommandHandlers");
        if (OSStatus err = InstallCommandHandlers(); err != noErr)
            return Fail("cannot install the menu-command handlers (error " + std::to_string(err) + ")");
    }
    Step("HandleSuspendResumeEvents");
    static const EventTypeSpec kActivation[] = {{kEventClassApplication, kEventAppDeactivated},
                                                {kEventClassApplication, kEventAppActivated}};
    // Static, so that a second InitSystem does not install the handler twice.
    static EventHandlerRef suspendResume = nullptr;
    if (!suspendResume)
        InstallApplicationEventHandler(HandleSuspendResumeEvents, 2, kActivation, nullptr, &suspendResume);
    Step("SetupBeziers");
    SetupBeziers();
    Step("GetFeatures");
    GetFeatures();
    // Ask gives 0 when the selector fails, so an unknown version is refused like an old one.
    if (Features->systemVersion < kOldestSystem) {
        OKAlert(kOldSystemMessage);
        Stop_Watch(0);
        return Fail("the system is older than this program needs (version " +
                    std::to_string(Features->systemVersion) + ")");
    }
    PixelDepth = GetDevicePixelDepth(GetMainDevice());
    if (Features->quickTimeVersion != 0 && EnterMovies() == noErr)
        QuickTimeAvail = 1;
    Step("InitWindowStorage");
    if (!InitWindowStorage())
        return Fail("cannot make the window table");
    InitDocHandles();
    if (application) {
        Step("InitSystem7");
        if (!InitSystem7()) {
            OKAlert(kNoAppleEventsMessage);
            Stop_Watch(0);
            return Fail("cannot install the Apple-event handlers");
        }
    }
    Step("TInitWindows");
    TInitWindows();
    InitWatch();
    SetWatch();
    if (!CreateHitPort())
        return Fail("cannot make the hit-testing world");
    TXInit();
    Step("LoadConfig");
    if (OSErr err = LoadConfig(); err != noErr)
        return Fail("cannot read the configuration resource 'CNFG' 128 (error " + std::to_string(err) + ")");
    InitDashes();
    Step("InitPatterns");
    InitPatterns();
    InitTheColors();
    // The default font: the system font under the Japanese script, else Helvetica when installed.
    DefaultFontNumber = 0;
    if (application && !Features->scriptFlag) {
        int16_t helvetica = 0;
        if (GetFontNumber(reinterpret_cast<const unsigned char*>("\x09Helvetica"), &helvetica))
            DefaultFontNumber = helvetica;
    }
    if (application) {
        Step("OpenPrefs");
        if (!OpenPrefs())
            return Fail("cannot open the preferences file");
        MoveHHi(currentPrefs);
        // Copied to a local, so no pointer into the relocatable preferences block is handed on.
        ChartAdvisorSettings advisor{};
        std::memcpy(advisor.answers, (**currentPrefs).advisorAnswers, sizeof advisor.answers);
        InitChartAdvisorSettings(&advisor);
    }
    InstallDrapUPPs();
    InitQuickChart();
    Step("DefaultSymbolFont");
    Str255 symbolFont{};
    QVGetIndString(symbolFont, kSymbolFontList, 1);
    int16_t symbolFamily = 0;
    DefaultSymbolFont = GetFontNumber(symbolFont, &symbolFamily) ? symbolFamily : 0;
    // Runs without user state skip OpenPrefs and may have no preferences; they keep the mode
    // already in config. Elsewhere the preference overrides that mode, so this has to follow
    // LoadConfig.
    if (currentPrefs)
        config.graphicsMode = ((**currentPrefs).optionFlags & kPrefsDefaultGraphics) != 0 ? 1 : 0;
    // The menu bar, the calculation core and the chart globals may change the current resource
    // file, so it is saved before them and put back after.
    const int16_t resFile = CurResFile();
    if (application && shown) {
        Step("InstallStandardMBar");
        if (OSStatus err = InstallStandardMBar(); err != noErr)
            return Fail(MenuBarFailure());
    }
    Step("GutsInit");
    if (OSErr err = GutsInit(); err != noErr) {
        if (application)
            OKAlert(err);
        Stop_Watch(0);
        return Fail("the calculation core could not start (error " + std::to_string(err) + ")");
    }
    Step("InitChartGlobals");
    InitChartGlobals();
    InitPolyBuilder();
    UseResFile(resFile);
    Step("CreateNewToolPalette");
    // A run with nothing to see needs just the tools' data, not their palette.
    if (!(shown ? CreateNewToolPalette() : InitToolData())) {
        if (application)
            OKAlert(memFullErr);
        Stop_Watch(0);
        return Fail("not enough memory for the drawing tools");
    }
    if (application) {
        // The template tool palette, the clipboard window and the template applicator live for the whole run.
        Step("Palettes");
        TemplateToolClass(kMsgNew, 0, nullptr);
        ClipWindClass(kMsgNew, 0, nullptr);
        TheTemplateFloater = MakeApplicator(TempApplicClass);
    }
    // Drops clicks and keys made during the start-up, which would otherwise be acted on once
    // events are handled. Other kinds of event stay queued, unlike in InitToolbox.
    FlushEvents(kMouseAndKeyEvents, 0);
    Stop_Watch(0);
    if (application) {
        // A probe of the printing system: its answer is not kept.
        QVPrintInfo printer;
        // Only a printer that opened is released, and a failure here does not stop the start-up.
        if (OpenPrinter(&printer) == noErr)
            ReleasePrintInfo(&printer);
        Step("LoadAnyLibraries");
        LoadAnyLibraries();
    }
    Step("DocumentTypes");
    LoadDocumentTypes();
    initQuartzCFMDrawing();
    return 1;
}

int16_t InitThisApp(StartupScope scope)
{
    // Nobody sees the windows of a command that shows nothing: they keep their state, undrawn.
    SetWindowsDrawn(scope != StartupScope::kHeadlessCommand);
    // InitSystem makes windows and palettes, so the drawing switch above has to be set first. The
    // help handler waits until it has succeeded.
    if (!InitSystem(scope))
        return 0;
    if (scope != StartupScope::kHeadlessCommand)
        InstallHelpProc();
    return 1;
}

void Cleanup() {}
