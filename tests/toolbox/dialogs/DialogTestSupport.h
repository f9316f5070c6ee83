// DialogTestSupport.h - 'DITL', 'DLOG' and 'ALRT' images built in the test, in a scratch resource file
// that is current while the test runs, with the headless failures recorded.
#pragma once

#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dialogs_test {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits, high byte first, as resources store them: 300 becomes 01 2C and -1
// becomes FF FF.
inline void Put16(Bytes& b, int v)
{
    b.push_back(uint8_t(uint16_t(v) >> 8));
    b.push_back(uint8_t(v));
}

struct Item {
    Rect r;
    uint8_t type;
    std::string data;   // text, or two bytes of resource id (use Id())
};
inline std::string Id(int16_t id)
{
    // Built from a list of two characters, so zero bytes survive: Id(128) is 00 80.
    return {char(uint16_t(id) >> 8), char(id & 0xFF)};
}

inline Bytes DITL(const std::vector<Item>& items)
{
    Bytes b;
    // The count is stored less one, so an empty list starts with FF FF.
    Put16(b, int(items.size()) - 1);
    for (const Item& it : items) {
        b.insert(b.end(), 4, 0);
        Put16(b, it.r.top);
        Put16(b, it.r.left);
        Put16(b, it.r.bottom);
        Put16(b, it.r.right);
        b.push_back(it.type);
        // A single byte, so the data may be at most 255 bytes long.
        b.push_back(uint8_t(it.data.size()));
        b.insert(b.end(), it.data.begin(), it.data.end());
        // Keeps the next item on an even offset. The length leaves the pad out: "abc" has length 3
        // but takes 4 bytes.
        if (it.data.size() & 1)
            b.push_back(0);
    }
    return b;
}

// Twelve bytes in all. The low four bits of stages describe stage 1 and the high four stage 4.
inline Bytes ALRT(Rect r, int16_t ditl, uint16_t stages)
{
    Bytes b;
    for (int v : {r.top, r.left, r.bottom, r.right})
        Put16(b, v);
    Put16(b, ditl);
    Put16(b, stages);
    return b;
}

inline Bytes DLOG(Rect r, int16_t proc, bool visible, int16_t ditl, const std::string& title)
{
    Bytes b;
    for (int v : {r.top, r.left, r.bottom, r.right})
        Put16(b, v);
    Put16(b, proc);
    // The visible flag and seven zero bytes fill the eight bytes between the window kind and the
    // item list id.
    b.insert(b.end(), {uint8_t(visible), 0, 0, 0, 0, 0, 0, 0});
    Put16(b, ditl);
    b.push_back(uint8_t(title.size()));
    b.insert(b.end(), title.begin(), title.end());
    return b;
}

// The static inside an inline function is one vector for the whole program, shared by the failure
// procedure and the tests.
inline std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input, alert stage and failures outlive a test, so they are cleared before each one.
        HeadlessResetInput();
        ResetAlertStage();
        Failures().clear();
        HeadlessSetFailureProc([](const std::string& message) { Failures().push_back(message); });
        const std::string path = (std::filesystem::path(scratch_.Path()) / "dialogs.rsrc").string();
        CreateResFile(path);
        // The opened file becomes the current one, which is where AddResource puts what Add
        // builds.
        ref_ = OpenResFile(path, fsRdWrPerm);
        ASSERT_GT(ref_, 0);
    }
    void TearDown() override
    {
        CloseResFile(ref_);
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
    static void Add(ResType type, int16_t id, const Bytes& bytes)
    {
        Handle h = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        // From here the handle belongs to the resource file, so Add does not dispose of it. A
        // handle from HandleOf stays with the caller.
        AddResource(h, type, id, reinterpret_cast<const unsigned char*>(""));
        ASSERT_EQ(ResError(), noErr);
    }
    static Handle HandleOf(const Bytes& bytes)
    {
        Handle h = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    }

    // As a member it outlives TearDown, so the file is closed while its folder object still
    // exists.
    test_support::ScratchFolder scratch_{"dialogs"};
    int16_t ref_ = -1;
};

}   // namespace dialogs_test
