#pragma once

#include <gtest/gtest.h>

#include <string>

namespace apptest {

// Table rows named by their place in the table, so ctest lists them readably.
struct CaseNumber {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return "Case" + std::to_string(info.index);
    }
};

}  // namespace apptest
