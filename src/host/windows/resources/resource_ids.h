#pragma once

// Shared by the resource script and the code, so plain preprocessor names come first.
#define TALLYDESK_APPLICATION_ICON 101

#ifndef RC_INVOKED
namespace tallyline::host {
inline constexpr int kApplicationIconId = TALLYDESK_APPLICATION_ICON;
} // namespace tallyline::host
#endif
