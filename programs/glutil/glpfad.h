#pragma once

#include <QString>

// The database folder, where the log files lie: the first folder of setting
// `setpath` (the text before the first ";", trimmed), "\" and "/" both taken
// as separators, a relative folder resolved against the working folder, always
// with a trailing "/". An empty `setpath` gives the working folder.
//
// This is the least version the log files need; the paths and database folders
// of the data environment (the folder of the current database, the search for
// the installation table) complete it.
QString glDBCPfad();
