/*
 * The message channels of the two native plug-ins: names, methods and the JSON shapes
 * of their arguments and answers. The application and the plug-ins both read them from
 * here, so the two sides cannot drift apart.
 */
#ifndef TALLYLINE_PLUGIN_CHANNELS_H
#define TALLYLINE_PLUGIN_CHANNELS_H

/* Secure per-user storage of texts by key.
 *   read   {"key": text}                -> the stored text, or null when never written
 *   write  {"key": text, "value": text} -> null
 *   delete {"key": text}                -> null, also when nothing was stored
 * A store that fails or does not answer in time gives an error reply. */
#define TALLYLINE_SECURE_STORAGE_CHANNEL "tallyline/secure_storage"
#define TALLYLINE_SECURE_STORAGE_READ "read"
#define TALLYLINE_SECURE_STORAGE_WRITE "write"
#define TALLYLINE_SECURE_STORAGE_DELETE "delete"

/* Opening an address outside the program.
 *   launch {"url": text} -> true once handed to the desktop; an error for an address
 *                           that is not http or https, or that the desktop refused */
#define TALLYLINE_URL_LAUNCHER_CHANNEL "tallyline/url_launcher"
#define TALLYLINE_URL_LAUNCHER_LAUNCH "launch"

/* Error codes shared by both plug-ins. */
#define TALLYLINE_ERROR_BAD_ARGUMENTS "bad_arguments"
#define TALLYLINE_ERROR_UNKNOWN_METHOD "unknown_method"

#endif /* TALLYLINE_PLUGIN_CHANNELS_H */
