// Shared fixture of the toolkit tests: a fresh toolkit with UI list 1 active for every test, and
// a recorder of the reasons that callbacks hear.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "mui/mui.h"
#include "mui/records.h"
#include "mui/state.h"

namespace muitest {

using Heard = std::vector<std::pair<muiWidget*, int>>;

// Every reason heard by `record`, in order.
inline Heard heard;
inline void record(muiWidget* object, int reason) { heard.emplace_back(object, reason); }

class Toolkit : public ::testing::Test {
protected:
    void SetUp() override {
        muiResetForTests();
        heard.clear();
        muiNewUIList(1);
    }
    void TearDown() override { muiResetForTests(); }

    static muiWidget* recorded(muiWidget* object) {
        muiSetCallback(object, record);
        return object;
    }
    static void press(int x, int y) { muiHandleEvent(EventPress, 0, x, y); }
    static void release(int x, int y) { muiHandleEvent(EventRelease, 0, x, y); }
    static void drag(int x, int y) { muiHandleEvent(EventDrag, 0, x, y); }
    static void hover(int x, int y) { muiHandleEvent(EventHover, 0, x, y); }
    static void click(int x, int y) {
        press(x, y);
        release(x, y);
    }
    static muiSliderData* slider(const muiWidget* object) {
        return static_cast<muiSliderData*>(object->kindData);
    }
};

}  // namespace muitest
