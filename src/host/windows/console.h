#pragma once

namespace tallyline::host {

// Connects the program's standard output and error to a console: the one it was started
// from, or a new one when it runs under a debugger without one. Started normally, with
// no console and no debugger, the program stays without a console.
void attachToConsole();

} // namespace tallyline::host
