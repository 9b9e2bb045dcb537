// tallydesk for Linux: opens the main window, runs the engine with the application
// inside it and registers the native plug-ins.

#include "host/common/host_project.h"
#include "host/linux/entry_arguments.h"
#include "host/linux/host_window.h"
#include "trace/startup_trace.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

} // namespace

int main(int argc, char** argv)
{
    using namespace tallyline;
    traceStartup("libraries loaded, main entered");

    host::HostProject project = host::makeHostProject("data", '/');
    project.entryArguments = host_linux::entryArgumentsFrom(argc, argv);

    host_linux::HostWindow window(std::move(project));
    if (!window.create("Tallyline", host::WindowFrame{.x = 10, .y = 10, .width = 1280, .height = 720}))
        return kExitFailure;
    window.runEventLoop();
    return kExitSuccess;
}
