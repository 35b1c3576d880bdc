/*
 * Turns one scan or import of the archive form into hand-overs and builds the job texts for the
 * archive client. dmsUebergeben drives the hand-over: it works out the passes, checks each with
 * dmsPruefen, names its file with dmsUebergabedateiname and gives the finished document to
 * bhDmsDokumentUebergeben. The setting `archivvorg` is shared state: it is written before each
 * further pass and read back for the file name. The job builders only return text, which
 * dmsClientStarten passes on.
 */
#include "programs/bhutil46/bhdmsvorgang.h"

#include "platform/core/clock.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>

namespace vz::bh {

namespace {
// Separates the fields inside a job text; dmsRechercheauftrag also spells it out in its fixed
// prefix, so both places must change together.
const QString kTrenner = QStringLiteral("{T}");
}

const QList<DmsDokumenttyp> &dmsDokumenttypen()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. "Sonstiges" must stay last, because dmsDokumenttyp takes the last entry as its
    // fallback.
    static const QList<DmsDokumenttyp> typen = {
        {QStringLiteral("Angebot"), QStringLiteral("AN"), QStringLiteral("Lager Vazido Angebot")},
        {QStringLiteral("Lieferschein"), QStringLiteral("LS"), QStringLiteral("Lager Vazido Lieferschein")},
        {QStringLiteral("Bestätigung"), QStringLiteral("AB"), QStringLiteral("Lager Vazido Bestätigung")},
        {QStringLiteral("Rechnung Eingang"), QStringLiteral("RE"), QStringLiteral("Lager Vazido Rechung Eingang")},
        {QStringLiteral("Sonstiges"), QStringLiteral("SO"), QStringLiteral("Lager Vazido Sonstiges")},
    };
    return typen;
}

DmsDokumenttyp dmsDokumenttyp(const QString &text)
{
    // The text is trimmed but compared with case: " Angebot " finds AN, while "angebot" falls
    // through to SO.
    for (const DmsDokumenttyp &t : dmsDokumenttypen())
        if (t.text == text.trimmed())
            return t;
    return dmsDokumenttypen().constLast();
}

bool dmsIstVorgangsliste(const QString &archivVorg)
{
    return archivVorg.startsWith(QLatin1String("VGL"));
}

QStringList dmsVorgangsliste(const QString &archivVorg)
{
    QStringList liste;
    if (!dmsIstVorgangsliste(archivVorg))
        return liste;
    // Entries start at index 4 and repeat every 8 characters, 7 for the entry and 1 for a
    // separator that is not checked. "VGL;1234567;7654321" has 19 characters, so the loop reads at
    // 4 and 12 and stops at 20. A bare "VGL" gives an empty list.
    for (qsizetype stelle = 4; stelle < archivVorg.size(); stelle += 8)
        liste.append(archivVorg.mid(stelle, 7));
    return liste;
}

QString dmsUebergabedateiname(const QString &doktypText, const QDateTime &zeit, const QString &archivVorg)
{
    return doktypText + u'_' + zeit.toString(QStringLiteral("yyyyMMddHHmmss")) + u'_' + archivVorg
           + QStringLiteral("_001.CSV");
}

QString dmsRechercheauftrag(int art, const QString &vorgang, const QString &doktypText, const QString &name1,
                            const QString &name2, const QString &extbel)
{
    // The names "Nord" and "Süd" give "*Nord,Süd*"; without a second name the comma is left out
    // too.
    QString muster = QStringLiteral("*") + name1.trimmed();
    if (!name2.trimmed().isEmpty())
        muster += u',' + name2.trimmed();
    muster += u'*';
    // Unused fields stay as empty strings so that each value keeps its position. Kind 3 with
    // "*Nord,Süd*" therefore ends in "{T}{T}{T}{T}*Nord,Süd*{T}", the first separator coming from
    // the prefix.
    const QStringList felder = {
        art == 1 || art == 2 ? vorgang : QString(),
        art == 2 ? doktypText : QString(),
        QString(),
        art == 3 ? muster : QString(),
        art == 4 ? extbel : QString(),
    };
    return QStringLiteral("Korva{T}Recherche{T}KorvaD3Recherche{T}") + felder.join(kTrenner);
}

QString dmsStatusauftrag(const QString &vorgang, const QString &status)
{
    return vorgang + kTrenner + status + kTrenner + QStringLiteral("VorgangStatusSetzen");
}

bool dmsClientStarten(const QString &job)
{
    return bhAussenprogrammStarten(bhAussenprogramm(QStringLiteral("clinkprogramm"), QStringLiteral("archivprgpfad"),
                                                    QStringLiteral("clink.exe")),
                                   {job});
}

DmsPruefung dmsPruefen(const QString &doktypText, const QString &adrs_nr, bool import, const QString &importdatei)
{
    if (doktypText.trimmed().isEmpty())
        return {DmsFeld::Doktyp, QStringLiteral("Es muss ein Dokuement Typ eingestellt sein!")};
    if (adrs_nr.trimmed().isEmpty())
        return {DmsFeld::Adressat, QStringLiteral("Es muss ein Adressat eingestellt sein!")};
    // isFile() also turns down a folder, and a scan skips this check because it has no import
    // file.
    if (import && (importdatei.trimmed().isEmpty() || !QFileInfo(glLokalerPfad(importdatei.trimmed())).isFile()))
        return {DmsFeld::Importdatei, QStringLiteral("Es muss eine Datei für das Archiv ausgewählt werden!")};
    return {};
}

DmsErgebnis dmsUebergeben(vz::db::Session &sitzung, const DmsAuftrag &auftrag)
{
    DmsErgebnis ergebnis;
    // The first pass stands for the first list entry, so the loop below starts at index 1. A list
    // of three entries gives three passes, and an empty list leaves one.
    QStringList durchgaenge{auftrag.vorgang};
    if (!auftrag.scan)
        for (qsizetype i = 1; i < auftrag.liste.size(); ++i)
            durchgaenge.append(auftrag.liste.at(i));
    const DmsDokumenttyp typ = dmsDokumenttyp(auftrag.doktypText);
    for (qsizetype i = 0; i < durchgaenge.size(); ++i) {
        // The first pass uses `archivvorg` as the caller left it; the later ones must set it
        // before the file name is built from it.
        if (i > 0)
            ProjektUmgebung().set(QStringLiteral("archivvorg"), durchgaenge.at(i));
        const DmsPruefung p = dmsPruefen(auftrag.doktypText, auftrag.dokument.adrs_nr, !auftrag.scan, auftrag.importdatei);
        if (!p.ok()) {
            glMeldung(p.meldung);
            // Only the first failure sets the field, so a later failing pass cannot move the
            // focus; its message is still shown.
            if (ergebnis.feld == DmsFeld::Keins)
                ergebnis.feld = p.feld;
            continue;
        }
        // Each pass fills a fresh copy, so nothing from an earlier pass carries over. A process
        // text that is not a number becomes 0 through toLongLong.
        DmsDokument dok = auftrag.dokument;
        dok.vorgang = durchgaenge.at(i).trimmed().toLongLong();
        dok.doktyp = typ.code;
        dok.dok_name = auftrag.scan ? QStringLiteral("<<< Import Scanner >>>") : auftrag.importdatei.trimmed();
        dok.scan = auftrag.scan;
        dok.datei = dmsUebergabedateiname(auftrag.doktypText, vz::Clock::now(),
                                          ProjektUmgebung().text(QStringLiteral("archivvorg")));
        // A negative result means the hand-over failed; the loop goes on with the next entry and
        // only successes are counted.
        if (bhDmsDokumentUebergeben(sitzung, dok) >= 0)
            ++ergebnis.uebergeben;
    }
    return ergebnis;
}

} // namespace vz::bh
