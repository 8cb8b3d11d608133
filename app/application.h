#pragma once

class Ferrowind;

// Process-wide set-up, before any thread starts: SIGPIPE ignored (a peer that
// hung up fails a write instead of ending the program), the time zone pinned,
// X11 pixels sent without shared memory, and libcurl's global state. Returns
// false when libcurl cannot start.
bool prepare_process();

// Shows the window, runs the event loop until the window has been closed and
// ends the process at once with success. Nothing is destroyed on the way
// out: workers that are still alive may reach the window, the application
// object or libcurl's global state, so none of them may be freed under them.
[[noreturn]] void run_until_closed(Ferrowind& window);
