/*
 * The application's side of the embedding interface: what the engine hands to the
 * application library's entry point, and how the application calls the plug-ins'
 * message channels and gets its answers.
 *
 * The engine and the application share the process's one Qt, so the view and the
 * application's root travel as QWidget pointers behind `void*`.
 */
#ifndef TALLYLINE_APPLICATION_H
#define TALLYLINE_APPLICATION_H

#include <stdbool.h>

#if defined(_WIN32)
#define TALLYLINE_APPLICATION_EXPORT __declspec(dllexport)
#else
#define TALLYLINE_APPLICATION_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The name under which the application library exports its entry point, of type
 * TallylineApplicationMainFunction. */
#define TALLYLINE_APPLICATION_ENTRY_POINT "TallylineApplicationMain"

typedef struct TallylineApplicationHostState* TallylineApplicationHostRef;

/* One answer to a method call. Its texts are valid only during the reply callback. */
typedef struct {
    bool success;
    const char* valueJson; /* on success: the answer as JSON text, "null" when there is none */
    const char* errorCode; /* on error: a short code such as "channel_not_registered" */
    const char* errorMessage; /* on error: a sentence for diagnostics, possibly empty */
} TallylineMethodReply;

/* Called exactly once per call, on the engine's thread and never from inside
 * invokeMethod itself. When the engine shuts down with calls still unanswered, each is
 * answered with the error "engine_shut_down" before the view and its widgets go. */
typedef void (*TallylineReplyCallback)(const TallylineMethodReply* reply, void* userData);

/* What the engine hands to the entry point. The structure and its texts live as long
 * as the engine; the functions may be called only on the engine's thread. */
typedef struct {
    TallylineApplicationHostRef host;
    /* The asset folder, resolved to an absolute path. */
    const char* assetsPath;
    /* The host's entry arguments, passed on unchanged. */
    int entryArgumentCount;
    const char* const* entryArguments;

    /* Calls `method` on `channel` with JSON arguments. The call is delivered on a later
     * turn of the event loop, so plug-ins that the host registers right after creating
     * the view controller already receive the calls the application makes while it
     * starts. A channel nobody registered answers "channel_not_registered". */
    void (*invokeMethod)(TallylineApplicationHostRef host, const char* channel, const char* method,
        const char* argumentsJson, TallylineReplyCallback reply, void* userData);

    /* Hands the application's root widget (a QWidget*) to the engine, which places it
     * in the view and takes ownership. The engine draws no frame before this: the first
     * frame the host waits for already shows the application. Call it once; the
     * application may do so after awaiting its own start-up steps. */
    void (*presentRoot)(TallylineApplicationHostRef host, void* rootWidget);
} TallylineApplicationContext;

/* The entry point: starts the application. Returns false when it cannot run, and the
 * view controller is then not created. */
typedef bool (*TallylineApplicationMainFunction)(const TallylineApplicationContext* context);

#ifdef __cplusplus
}
#endif

#endif /* TALLYLINE_APPLICATION_H */
