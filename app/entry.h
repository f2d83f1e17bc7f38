// Start-up and shutdown of the player: builds the program-wide objects,
// creates the window of the run mode, runs the message loop and tears
// everything down again.
#pragma once

// The whole program: `arguments` is the command line without the program's
// own path. Always returns 0.
int SaverMain(const char* arguments);

// Builds gAppMan over the program's own executable (null when that fails),
// then parses the command line.
void CreateAppManager(const char* arguments);

// Creates gSettings and the window of the run mode (none for ChangePassword).
void CreateForms();

// Frees gSettings and gAppMan; in Run mode clears the system's
// screen-saver-running flag.
void Shutdown();
