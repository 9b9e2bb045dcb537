#pragma once

#include <string>

namespace test_engine {

// Appends one line to the record file named by TALLYLINE_TEST_RECORD; nothing happens
// when the variable is unset. The file is opened per line so that the record survives
// however the process ends.
void record(const std::string& line);

} // namespace test_engine
