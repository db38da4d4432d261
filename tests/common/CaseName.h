#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a table of test cases after its `name` member.
template<typename Case>
std::string caseName(const testing::TestParamInfo<Case> &param)
{
    return param.param.name;
}
