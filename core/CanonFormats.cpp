// CanonFormats.cpp - canonizing format texts into code bytes, and the canonical format list.
#include "core/CanonFormats.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "core/TokenScanner.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include <cstring>
#include <string>

// Turns format texts into compact code records and fills the list that holds them. GetCoreCanon
// reads the texts from a string list and passes each to SetFormatStr, which has CanonizeStr build
// a record in a stack buffer and then stores it. CanonizeStr bounds the text, MyCanonStr points
// the shared scanner state Lex at a copy of it, and Start pulls tokens from Lex and emits the
// bytes. A scan must be open before Start runs.
Handle hCanonList;
int16_t firstTimeID = 14;

namespace {

constexpr int kMaxCodeBytes = 255;
constexpr uint8_t kCodeBlanks = 1, kCodeKeyword = 230, kCodeEscape = 10;

bool IsSeparator(int16_t code) {
    return code == tokenMinus || code == tokenSlash || code == tokenComma || code == tokenPeriod ||
           code == tokenSemicolon || code == tokenColon;
}

// Codes an escape cannot take: white space, letters, digits, numbers, the no-break space, code 127.
bool Unescapable(int16_t code) {
    return code == tokenWhite || code == tokenAlpha || code == tokenNumeric || code == tokenRealNum || code == 11 ||
           code == 13 || code == kTokenExponentNumber || code == tokenNoBreakSpace || code == 127;
}

int16_t VersRegion(int16_t resFile) {
    const int16_t saved = CurResFile();
    if (resFile) UseResFile(resFile);
    Handle vers = GetResource(FOUR_CHAR_CODE("vers"), 1);
    int16_t region = -1;
    // The region is the big-endian word at bytes 4 and 5, hence the minimum of 6: bytes 00 02 give
    // 2. Otherwise -1 stays, which matches no region tested for.
    if (vers && *vers && GetHandleSize(vers) >= 6) {
        const auto* p = reinterpret_cast<const uint8_t*>(*vers);
        region = ReadBE16(p + 4);
    }
    UseResFile(saved);
    return region;
}

}  // namespace

OSErr Start(uint8_t* canon) {
    uint8_t* codes = canon + 5;
    int n = 0, lastKeyword = 0;
    bool ampm = false;
    auto put = [&](uint8_t b) {
        if (n >= kMaxCodeBytes) return false;
        codes[n++] = b;
        return true;
    };
    for (int16_t code = Lex.current.theToken; code >= 0; code = GetAToken()) {
        const TokenRec& t = Lex.current;
        bool ok = true;
        if (code == tokenWhite) {
            ok = put(kCodeBlanks) && put(static_cast<uint8_t>(t.length > 255 ? 255 : t.length));
        } else if (code == tokenAlpha) {
            const int16_t k = TokenKeyword(&CanonKeyControl, t.position, t.length);
            // Keyword 1 must be the only keyword: nothing may follow it, and it may not follow
            // another.
            if (k <= 0 || lastKeyword == 1 || (k == 1 && lastKeyword != 0)) return 1;
            lastKeyword = k;
            ampm = ampm || k == 24 || k == 25 || k == 26;
            ok = put(kCodeKeyword) && put(static_cast<uint8_t>(k));
        } else if (code == tokenLeftLit || code == tokenRightLit) {
            ok = put(static_cast<uint8_t>(code));
        } else if (code == tokenLiteral) {
            ok = put(tokenLiteral);
            for (int32_t i = 0; ok && i < t.length; ++i) ok = put(static_cast<uint8_t>(t.position[i]));
            ok = ok && put(0);
        } else if (code == tokenEscape) {
            // t refers to Lex.current, so this call changes it too; the loop's own GetAToken then
            // steps past the escaped token.
            GetAToken();   // the escaped token
            if (Lex.current.theToken < 0 || Unescapable(Lex.current.theToken)) return 1;
            ok = put(kCodeEscape) && put(static_cast<uint8_t>(Lex.current.theToken));
        } else if (IsSeparator(code)) {
            ok = put(static_cast<uint8_t>(code));
        } else {
            return 1;
        }
        if (!ok) return 1;
    }
    if (lastKeyword == 0) return 1;
    // The length leaves out one of the 5 header bytes: a blank run and a keyword make n = 4 and
    // length 8, in a record of 9 bytes.
    const int16_t length = static_cast<int16_t>(n + 4);
    const int16_t kind = lastKeyword == 1 ? 1 : 2;
    std::memcpy(canon, &length, 2);
    std::memcpy(canon + 2, &kind, 2);
    canon[4] = ampm ? 1 : 0;
    return 0;
}

OSErr MyCanonStr(const char* text, uint8_t* canon) {
    std::string source(text);
    TokenRec list[100];
    // Lex is restored on success and failure alike, since it points into source and list, which
    // end with this call.
    const LexRec saved = Lex;
    Lex = LexRec{};
    Lex.block.source = source.data();
    Lex.block.sourceLength = static_cast<int32_t>(source.size());
    Lex.block.tokenList = list;
    Lex.block.tokenLength = 100;
    OSErr r = StartGetAToken(0x0941);
    if (r == 0) r = Start(canon);
    // A text with more tokens than the list holds is refused rather than canonized in part.
    if (r == 0 && Lex.block.sourceLength > 0) r = 1;
    Lex = saved;
    return r ? 1 : 0;
}

OSErr CanonizeStr(const char* text, uint8_t* canon) {
    if (std::strlen(text) >= 256) return kErrFormatTextTooLong;
    return MyCanonStr(text, canon);
}

int16_t SetFormatStr(Handle list, const char* text, int16_t id) {
    uint8_t canon[5 + kMaxCodeBytes + 1];
    if (CanonizeStr(text, canon) != 0) return 0;
    int16_t length;
    std::memcpy(&length, canon, 2);
    int32_t size = length + 1;   // + the flag byte
    // Pads to an even size: 9 bytes become 10. The longest record, 5 + 255 = 260, needs no pad.
    if (size & 1) canon[size++] = 0;
    if (id < 1) id = static_cast<int16_t>(GetLastID(list, 0) + 1);
    return SetListItem(list, 0, id, canon, size) == 0 ? id : 0;
}

OSErr GetCoreCanon(int16_t resFile) {
    InitFormats();
    if (hCanonList) DisposeHandle(hCanonList);
    hCanonList = NewListHandle(kListKindBS);
    if (!hCanonList) return 1;
    int16_t listID = 2070;
    if (VersRegion(resFile) == 2 && GetResource(FOUR_CHAR_CODE("STR#"), 2071)) listID = 2071;
    firstTimeID = 14;
    for (int16_t i = 1;; ++i) {
        Str255 p;
        GetIndString(p, listID, i);
        // An empty string ends the list, whether it lies past the last text or between two.
        if (p[0] == 0) break;
        char text[256];
        std::memcpy(text, p + 1, p[0]);
        text[p[0]] = 0;
        // The result is ignored: a text that does not canonize takes no id, so later texts move up
        // by one.
        SetFormatStr(hCanonList, text, 0);
        // Stops before ++i would pass the int16_t range.
        if (i == 32767) break;
    }
    return 0;
}
