#pragma once

// The environment variables through which a test steers the test engine inside a
// tallydesk.exe it started, and the record the engine writes back.

// Path of the UTF-8 file the engine appends one line per event to.
#define TEST_ENGINE_RECORD L"TALLYLINE_TEST_RECORD"

// "engine": creating the engine fails; "view": creating the view controller fails;
// "view-window": the controller comes without a native window.
#define TEST_ENGINE_FAILURE L"TALLYLINE_TEST_FAILURE"

// When set, the engine refuses the creation of the top-level window titled "Tallyline"
// through a CBT hook, the way a failing CreateWindowExW looks to the program.
#define TEST_ENGINE_REFUSE_WINDOW L"TALLYLINE_TEST_REFUSE_WINDOW"

// When set, the engine exercises the main window after the first frame (font change,
// resize, DPI change) and then closes it.
#define TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME L"TALLYLINE_TEST_CLOSE_AFTER_FIRST_FRAME"
