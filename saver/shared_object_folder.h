// Where the built-in player keeps the SharedObject data of a saver's movies:
// per user and per saver, so a movie's high scores survive from one run to
// the next and no saver reads another's.
#pragma once

#include <string>

// %APPDATA%\zelvio-saver\<the saver's file name>, as UTF-8; empty when the
// user has no application-data folder (the data then lives for one run).
std::string SharedObjectFolder();
