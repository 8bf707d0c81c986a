#pragma once
// The window program and the signals that end a session (SIGTERM at log-out, SIGHUP,
// SIGINT from a terminal): they close the windows as the user would, so the
// configuration is written and a running catalogue build is cancelled (its temporary
// file removed). A second signal while that is under way ends the program at once,
// removing the temporary files of unfinished writes.
namespace qv::app {

// Installs the handlers; call once the application object exists.
void CloseWindowsOnSignals();

// True once such a signal has arrived: long work that lets events run stops.
bool QuitRequested();

}  // namespace qv::app
