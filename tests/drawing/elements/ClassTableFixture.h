// ClassTableFixture.h - a window whose element table (the window's class data) holds the elements a test
// makes, drawn into the window's port, with the hit port made. Tear-down frees the table's block only:
// the elements these tests make own no blocks of their own.
#pragma once

#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace test_support {

class ClassTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static drawing_test::ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        w.State().classData = table;
        SetPort(w.Port());
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
    }
    void TearDown() override
    {
        SetQuartzAvailable(0);
        w.State().classData = nullptr;
        DisposeHandle(table);
    }

    ElementMsgRec Message(int16_t index) { return ElementMessage(w.window, table, index); }

    WindowFixture w;
    ElementTableHandle table = nullptr;
};

}  // namespace test_support
