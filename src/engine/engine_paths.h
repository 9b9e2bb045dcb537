#pragma once

// Where the engine finds what the host names by relative path.

#include <QString>

namespace tallyline::engine {

// The folder of the running executable. Needs the application object.
QString executableFolder();

// A path the host gave relative to the executable ("data/app.so"), made absolute
// against the executable's folder: started from a shortcut or another folder, the
// program still finds its data beside itself. A Windows host separates with "\\",
// which counts as a separator there; elsewhere a backslash is an ordinary character.
QString resolveBesideExecutable(const QString& executableFolder, const char* relativePath);

} // namespace tallyline::engine
