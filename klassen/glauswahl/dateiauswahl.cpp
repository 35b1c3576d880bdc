/*
 * Offers the files of one folder for selection: the constructor fills the gaps in the description
 * and hands it to the base form, which later calls ListboxFuellen for the rows.
 */
#include "klassen/glauswahl/dateiauswahl.h"

#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

dateiauswahl::dateiauswahl(const vz::kl::Auswahlbeschreibung &beschreibung, const Quelle &quelle)
    : frmauswahl(beschreibung.name), m_quelle(quelle)
{
    vz::kl::Auswahlbeschreibung b = beschreibung;
    if (b.breiten.isEmpty())
        b.breiten = QStringLiteral("250,90");
    if (b.kopf.isEmpty())
        b.kopf = {QStringLiteral("Datei"), QStringLiteral("Datum")};
    b.musterNie = true;
    b.ergebnisLeeren = true;
    beschreibungSetzen(b);
}

int dateiauswahl::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(1);
    const QString einstellung = ProjektUmgebung().text(m_quelle.einstellung);
    // A setting of blanks only counts as empty and takes the glPRGPfad folder.
    const QString ordner = einstellung.trimmed().isEmpty() ? glPRGPfad() : glLokalerOrdner(einstellung);
    // QDir reads an empty path as the current directory, so without this exit that directory's
    // files would be listed.
    if (ordner.isEmpty())
        return 0;
    const QFileInfoList dateien = QDir(ordner).entryInfoList({m_quelle.muster}, QDir::Files, QDir::Name);
    for (const QFileInfo &d : dateien)
        oleListbox->AddItem(d.fileName().trimmed() + olelistbox::breakchar()
                            + d.lastModified().date().toString(QStringLiteral("dd.MM.yyyy")));
    return int(dateien.size());
}
