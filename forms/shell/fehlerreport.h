#pragma once

#include "platform/report/document.h"
#include "platform/report/result.h"
#include "platform/report/rowsource.h"
#include "programs/glutil/glfehlerbehandlung.h"

#include <QString>

// The error report of glErrorHandling: the layout "std_errorreport.frx" of
// the lists folder run over the one row of `curDrucken` (meldung M,
// zeile N 4, fehlerid N 4, programm C 200, source M) and shown in the
// preview, from which the user prints after choosing a printer.

// The working cursor `curDrucken` with the row.
vz::report::MemoryRowSource curDruckenFuer(const glFehlerreportZeile &zeile);

// Runs the layout over the row; fails with the report layer's German message.
vz::report::Result<vz::report::Document> fehlerreportLaufen(const QString &layoutDatei,
                                                           const glFehlerreportZeile &zeile);

// Installs the output for glErrorHandling: run and preview; a layout that
// cannot be run answers false, and the handler then shows its box.
void fehlerreportAnmelden();
