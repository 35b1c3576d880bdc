#pragma once

#include <QString>

// The folder in which the invoice PDFs of the current business year are
// filed: below the folder of setting `exportrgpfad`, the folder "RG-"
// followed by the four-digit year of setting `aktujahr` (the end of the
// business year). Both folders are created when they are missing; an
// existing year folder whose name differs only in case is taken as it is.
//
// The answer is a folder of this machine ending in "/" (the path rules of
// glpfad.h: an empty `exportrgpfad` names the installation folder, drive
// letters map through `laufwerke`). It is empty, after glFehler, when the
// folder cannot be reached (an unmapped drive), when `aktujahr` holds no
// date, or when a folder cannot be created; callers then file and find no
// invoice PDFs.
QString bhMkDirRgPdfAblage();
