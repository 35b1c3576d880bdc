#pragma once

#include <QDate>

// The preprocessing "Vorverarbeitung" (`vepevove`) in the table of forms.
// Opened with the third argument true (the start-up housekeeping
// bhStartenVorverarbeitung, the year-end close of the working-time accounts)
// it makes the automatic run (mtVorverarbeitungAutomatisch) without a window,
// on a session of the database of the data folder (glDBCPfad1()), the marker
// file in that folder, the progress in the progress window. The form the
// user opens for chosen persons and days is not built yet: opened so, it
// says so in the framework's line.
void vepevoveAnmelden();

// The automatic run up to `heute` as the entry makes it; false when it did
// not finish (held elsewhere, refused, failed).
bool vepevoveAutomatisch(const QDate &heute);
