#pragma once

#include <QString>

namespace vz::kl {

// Opens a help document of the program: the file `datei` (a PDF file such as
// "04_Auftrag.pdf") of the folder "docs" below the working folder, found
// without regard to case, handed to the desktop's "open". When the file does
// not exist the message "Das Dokument '<datei>' ist nicht im
// 'Docs'-Verzeichnis hinterlegt." is shown (glMeldung) and nothing else
// happens (a form whose message names the document otherwise passes that
// name as `meldename`); a desktop that refuses the file is reported with
// glFehler. True when the document was handed over.
bool hilfeDokumentOeffnen(const QString &datei, const QString &meldename = {});

} // namespace vz::kl
