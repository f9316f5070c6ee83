// ScriptingParameters.h - the application's own calls on the parameter layer (toolbox/appleevents/
// IACParameters.h): file parameters, the optional enumerated, text, short, colour and presence-only
// parameters, picture and PDF results, and the sorted list of chart template names.
//
// File parameters come from other programs: an absolute POSIX path in UTF-8 (descriptor type 'file',
// 'utf8' or 'TEXT', up to PATH_MAX bytes), or a file reference ('fss ', an FSSpec) made inside this process. A
// relative path, a ".." step, a NUL byte or a path past PATH_MAX is refused: result 2, and in the reply
// 'errn' -43 with 'errs' saying why.
//
// The program's handlers are installed through AnsweredInWords, so that what an alert or a question would
// have told a user reaches the script: with no one to answer (no windows shown, or no one at a display) an
// alert not shown while the handler ran becomes the reply's error, 'errs' its text (the first one) and
// 'errn' the handler's result, or errAEEventFailed when the handler answered 0. A handler's own 'errs'
// stays as it is.
#pragma once

#include "toolbox/appleevents/IACParameters.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <string>

uint32_t UnshownAlertsSoFar();
// The reply's error from the alerts not shown since alertsBefore (UnshownAlertsSoFar before the handler ran);
// answers result.
OSErr PutUnshownAlertInReply(AppleEvent* reply, OSErr result, uint32_t alertsBefore);
template <AEEventHandlerProcPtr Handler>
OSErr AnsweredInWords(const AppleEvent* event, AppleEvent* reply, SRefCon refcon)
{
    const uint32_t alertsBefore = UnshownAlertsSoFar();
    return PutUnshownAlertInReply(reply, Handler(event, reply, refcon), alertsBefore);
}
// A path another program may name: absolute, no "." or ".." step, no NUL byte, shorter than PATH_MAX. When
// it is not, *why (may be null) says so in words.
bool AcceptableScriptPath(const std::string& path, std::string* why = nullptr);

// Results of IACGetFileParam.
enum : int16_t {
    kFileParamMade = 0,
    kFileParamOtherError = 1,
    kFileParamUnresolved = 2,
    kFileParamMissing = 3,
};

// True while a scripted chart request or a scripted cell selection runs.
extern int32_t gInAEHandler;
Boolean InAEHandler();

// Copies min(handle size, capacity - 1) bytes of text into out's characters and sets its length byte.
void TextHandleToPString(Handle text, StringPtr out, int16_t capacity);
// A 'PICT' descriptor of a copy of data under key in the current event; true on success.
Boolean IACpushpictparam(Handle data, AEKeyword key);
// data as the reply's direct parameter, typed 'PICT'; IACglobals.event is as it was afterwards.
Boolean IACreturnpict(Handle data);
// PDF data as the reply's direct parameter, typed 'PDF '.
Boolean IACreturnpdf(Handle data);
// The names of every chart template but the organisation charts', sorted by the system's text order, as
// a list of 'utf8' texts in the reply's direct parameter. False, and nothing put, when they cannot be
// gathered.
Boolean IACreturnNameList();
// The file of parameter key: 0 made (also for a file that does not exist yet in an existing folder), 1
// another error, 2 a path refused or not resolved, 3 missing or empty. spec and path (either may be null)
// receive the file and its absolute path; for 2, refused (may be null) the words put into the reply.
int16_t IACGetFileParam(AEKeyword key, FSSpec* spec, std::string* path = nullptr, std::string* refused = nullptr);
// key as 'enum': missing gives 0 and true; another error the parameter error ("enumerated constant").
Boolean IACgetoptenumparam(AEKeyword key, OSType* value);
// key as 'utf8': missing gives a null handle and true; a new handle of its bytes otherwise (the caller's).
Boolean IACgetopttextparam(AEKeyword key, Handle* text);
// key as 'shor': missing gives 0 and true.
Boolean IACgetoptshortparam(AEKeyword key, int16_t* value);
// key as a list of three integers (red, green, blue; the low 16 bits of each): missing gives black and
// true; another count is -1703. Any error reports the parameter error ("RGB color").
Boolean IACgetoptRGBparam(AEKeyword key, RGBColor* color);
// True when a parameter key of any type is present.
Boolean IACgetoptNullparam(AEKeyword key);
// Hands each item of the direct parameter's list, as a file reference (FSSpec), to visit; a false answer stops
// with -1. 0 when all were visited, else the first error.
int16_t IACdrivefilelist(Boolean (*visit)(const FSSpec* spec));
