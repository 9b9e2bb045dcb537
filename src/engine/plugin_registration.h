/*
 * Registration entry points of the two native plug-ins, each exported by its own
 * library.
 */
#ifndef TALLYLINE_PLUGIN_REGISTRATION_H
#define TALLYLINE_PLUGIN_REGISTRATION_H

#include "engine/tallyline_engine.h"

#if defined(_WIN32)
#if defined(TALLYLINE_PLUGIN_IMPLEMENTATION)
#define TALLYLINE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TALLYLINE_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define TALLYLINE_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Secure per-user storage of texts by key (read, write, delete). */
TALLYLINE_PLUGIN_EXPORT void SecureStoragePluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar);

/* Opening an address in the system's default browser. */
TALLYLINE_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* TALLYLINE_PLUGIN_REGISTRATION_H */
