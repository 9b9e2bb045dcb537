#pragma once

#include <cstddef>

namespace tallyline {

// The cores this process may run on: those its CPU affinity allows where the system
// tells, otherwise the machine's count; at least 1. A process held to one core gains
// nothing from a second thread, which there only takes turns with the first.
std::size_t usableCores();

} // namespace tallyline
