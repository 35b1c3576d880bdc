#include "programs/bhutil46/bhaussenprogramme.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/bhutil46/bhtabellen_p.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glneuenummer.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/glzip.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

using vz::db::RowValues;

namespace {

const QString kTrenner = QStringLiteral("{T}");

QString mitTrenner(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    return ordner;
}

} // namespace

QString bhAussenprogramm(const QString &pcProgrammEinstellung, const QString &pcOrdnerEinstellung,
                         const QString &pcDateiname)
{
    const projektumgebung &env = ProjektUmgebung();
    const QString programm = env.text(pcProgrammEinstellung).trimmed();
    if (!programm.isEmpty())
        return programm;
    return mitTrenner(env.text(pcOrdnerEinstellung).trimmed()) + pcDateiname;
}

bool bhAussenprogrammStarten(const QString &pcProgramm, const QStringList &argumente)
{
    if (glProgrammStarten(pcProgramm, argumente))
        return true;
    glLogbuch(QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(pcProgramm));
    return false;
}

// ---- the order hook ---------------------------------------------------------

namespace {

QMutex &fehlendeHooksSperre()
{
    static QMutex m;
    return m;
}
QSet<QString> &fehlendeHooks()
{
    static QSet<QString> s;
    return s;
}

} // namespace

bool bhAuftragSS(int pnModus, const QString &pcAuft_nr)
{
    const QString name = ProjektUmgebung().text("auftragss").trimmed();
    if (name.isEmpty())
        return true;
    const QString ordner = glHookOrdner();
    const QString schluessel = ordner + QLatin1Char('|') + name.toLower();
    {
        QMutexLocker l(&fehlendeHooksSperre());
        if (fehlendeHooks().contains(schluessel))
            return false;
    }
    const glHookErgebnis e =
        glHookAusfuehren(ordner, name, {QString::number(pnModus), pcAuft_nr.trimmed()});
    if (e.status == glHookStatus::NichtVorhanden || e.status == glHookStatus::NameAbgelehnt) {
        QMutexLocker l(&fehlendeHooksSperre());
        fehlendeHooks().insert(schluessel);
    }
    return e.status == glHookStatus::Beendet;
}

void bhAuftragSSVergessen()
{
    QMutexLocker l(&fehlendeHooksSperre());
    fehlendeHooks().clear();
}

// ---- the start-of-day runs --------------------------------------------------

namespace {

// A form of the start-of-day runs: one the program does not hold is logged
// and the run goes on.
void startFormOeffnen(const QString &name, const QVariantList &argumente = {})
{
    if (!glFormVorhanden(name)) {
        glLogbuch(QStringLiteral("Die Maske „%1“ ist in diesem Programm nicht vorhanden und wird beim "
                                 "Programmstart übergangen.")
                      .arg(name));
        return;
    }
    glFormOeffnen(name, argumente);
}

bool vorHeute(const QDate &tag)
{
    // an empty day counts as before every day
    return !tag.isValid() || tag < vz::Clock::today();
}

} // namespace

bool bhStartenReorg(const std::function<void()> &reorganisation)
{
    if (!ProjektUmgebung().trimmedFlag("startenmitreorg") || !vorHeute(ProjektUmgebung().date("vvdat")))
        return true;
    const QString ordner = glLokalerOrdner(glDBCPfad1());
    const QString marker = ordner.isEmpty() ? QString() : ordner + QStringLiteral("vvdat.dmy");
    QFile datei(marker);
    const bool offen = !marker.isEmpty() && datei.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (offen)
        datei.close();
    // the marker goes whatever the run did
    struct MarkerWeg {
        bool offen;
        QString marker;
        ~MarkerWeg()
        {
            if (offen)
                QFile::remove(marker);
        }
    } weg{offen, marker};
    if (reorganisation) {
        try {
            reorganisation();
        } catch (...) {
            glLogbuch(QStringLiteral("Die Reorganisation der Datenbank beim Programmstart ist abgebrochen."));
            throw;
        }
    }
    return true;
}

bool bhStartenVorverarbeitung(const QString &pcExe)
{
    const QDate d = ProjektUmgebung().date("vvdat");
    if (!vorHeute(d))
        return true;
    startFormOeffnen(QStringLiteral("vepevove"), {QString(), QString(), true});
    if (ProjektUmgebung().trimmedFlag("vvmitsondertagen")
        && pcExe.trimmed().compare(QLatin1String("VR_PLANUNG"), Qt::CaseInsensitive) != 0)
        startFormOeffnen(QStringLiteral("vepersue"));
    if (ProjektUmgebung().trimmedFlag("tourautobuch")) {
        projektumgebung &env = ProjektUmgebung();
        bhWartenFenster(QStringLiteral("Automatische Buchungen werden durchgeführt - Bitte warten"), 1);
        env.set(QStringLiteral("toawkey"), QStringLiteral("AUTOBUCH;") + (d.isValid() ? d.toString(u"yyyyMMdd") : QString(8, u' ')));
        startFormOeffnen(QStringLiteral("vetourbuch"));
        env.set(QStringLiteral("toawkey"), QString());
        bhWartenFenster(QString(), 0);
    }
    return true;
}

// ---- the link program -------------------------------------------------------

namespace {

QStringList linkKopf(const QString &pcWas)
{
    return {ProjektUmgebung().text("exportdbprgpfad").trimmed(), ProjektUmgebung().text("exportDbKvbBau"), pcWas};
}

bool linkStarten(const QString &text)
{
    const QString programm = bhAussenprogramm(QStringLiteral("kvbfoxlinkprogramm"), QStringLiteral("exportdbprgpfad"),
                                              QStringLiteral("KVB_FoxLink.exe"));
    const bool gestartet = bhAussenprogrammStarten(programm, {text});
    glLogbuch(text, gllog::FOXLINK);
    return gestartet;
}

} // namespace

QString bhExportDBKvbBauText(const QString &pcWas, const QString &pcKey, const QString &pcModus)
{
    return (linkKopf(pcWas) << pcKey << pcModus).join(kTrenner);
}

QString bhExportDBKvbBauSZeitText(const QString &pcWas, const QString &pcZson1, const QString &pcZson2,
                                  const QString &pcModus, const QDate &pdVonDatum, const QDate &pdBisDatum,
                                  const QString &pcPers_nr)
{
    const auto tag = [](const QDate &d) { return d.isValid() ? d.toString(u"dd.MM.yyyy") : QString(10, u' '); };
    return (linkKopf(pcWas) << pcZson1 << pcZson2 << pcModus << tag(pdVonDatum) << tag(pdBisDatum) << pcPers_nr)
        .join(kTrenner);
}

bool bhExportDBKvbBau(const QString &pcWas, const QString &pcKey, const QString &pcModus)
{
    return linkStarten(bhExportDBKvbBauText(pcWas, pcKey, pcModus));
}

bool bhExportDBKvbBauSZeit(const QString &pcWas, const QString &pcZson1, const QString &pcZson2,
                           const QString &pcModus, const QDate &pdVonDatum, const QDate &pdBisDatum,
                           const QString &pcPers_nr)
{
    return linkStarten(bhExportDBKvbBauSZeitText(pcWas, pcZson1, pcZson2, pcModus, pdVonDatum, pdBisDatum, pcPers_nr));
}

// ---- marker files -----------------------------------------------------------

QString bhDMYFileAnlegen(const QString &pcFile)
{
    const QString ordner = glLokalerOrdner(glDBCPfad1());
    if (ordner.isEmpty())
        return {}; // the folder was reported
    const QString pfad = ordner + pcFile;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        glFehler(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(pfad));
    return pfad;
}

// ---- the request export -------------------------------------------------------

namespace {

// The files of the table `name` (any extension, case ignored) in `ordner`.
QStringList tabellenDateien(const QString &ordner, const QString &name)
{
    QStringList out;
    const QDir dir(ordner);
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files))
        if (f.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            out.append(f.absoluteFilePath());
    return out;
}

// Writes the requests into a new table at `pfad`; false after a message.
bool exanfrSchreiben(vz::db::Session &s, const QString &pfad)
{
    const auto def = s.tableDef(QStringLiteral("auft"));
    if (!def) {
        glFehler(QStringLiteral("Die Tabelle auft ist in der Datenbank nicht vorhanden."));
        return false;
    }
    const QString alias = QStringLiteral("bhexportauft");
    auto c = s.use(QStringLiteral("auft"), alias);
    if (!c) {
        bh::datenfehler(c.error());
        return false;
    }
    const auto schliessen = qScopeGuard([&] { s.close(alias); });
    vz::db::XbaseOptions schreiben;
    schreiben.readOnly = false;
    schreiben.replaceUnmappable = true;
    auto t = vz::db::XbaseTable::create(pfad, def->fields, vz::db::XbaseFamily::VisualFoxPro, 1252, schreiben);
    if (!t) {
        glFehler(QStringLiteral("Die Exportdatei %1 kann nicht angelegt werden: %2").arg(pfad, t.error().text));
        return false;
    }
    if (const vz::db::Status st = (*c)->setFilter(vz::db::Condition::gt(QStringLiteral("status"), 2)); !st) {
        bh::datenfehler(st.error());
        return false;
    }
    for (vz::db::Status st = (*c)->first(); (*c)->onRow(); st = (*c)->skip()) {
        if (!st) {
            bh::datenfehler(st.error());
            return false;
        }
        vz::db::RowValues zeile;
        for (const vz::db::FieldDef &f : def->fields)
            zeile.insert(f.name, (*c)->value(f.name));
        if (auto r = (*t)->append(zeile); !r) {
            glFehler(QStringLiteral("Die Anfrage %1 kann nicht in die Exportdatei geschrieben werden: %2")
                         .arg((*c)->value(QStringLiteral("anfrage_nr")).toString(), r.error().text));
            return false;
        }
    }
    return true;
}

} // namespace

bool bhExportAuft()
{
    const auto s = bh::sitzung();
    if (!s) {
        bh::tabelle(QStringLiteral("auft")); // reports that no tables are open
        return false;
    }
    const QString einstellung = ProjektUmgebung().text("exportpfad").trimmed().toUpper();
    const QString ziel = einstellung.isEmpty() ? QString() : glLokalerOrdner(einstellung);
    if (einstellung.isEmpty() || (!ziel.isEmpty() && !QFileInfo(ziel).isDir())) {
        glFehler(QStringLiteral("Der Exportordner '%1' ist nicht vorhanden.").arg(ziel.isEmpty() ? einstellung : ziel));
        return false;
    }
    if (ziel.isEmpty())
        return false; // the folder was reported
    const QString temp = glTempPfad();
    QTemporaryDir arbeit(QDir(temp).filePath(QStringLiteral("exanfr-XXXXXX")));
    if (!arbeit.isValid()) {
        glFehler(QStringLiteral("Im temporären Ordner %1 kann nichts angelegt werden.").arg(temp));
        return false;
    }
    if (!exanfrSchreiben(*s, arbeit.filePath(QStringLiteral("exanfr.dbf"))))
        return false;
    // the old files go only when the new ones are all there
    const QStringList neu = tabellenDateien(arbeit.path(), QStringLiteral("exanfr"));
    QStringList kopiert;
    for (const QString &datei : neu) {
        const QString ziel1 = ziel + QFileInfo(datei).fileName().toUpper() + QStringLiteral(".neu");
        QFile::remove(ziel1);
        if (!QFile::copy(datei, ziel1)) {
            for (const QString &k : kopiert)
                QFile::remove(k);
            glFehler(QStringLiteral("Die Datei %1 kann nicht in den Exportordner %2 kopiert werden.")
                         .arg(QFileInfo(datei).fileName(), ziel));
            return false;
        }
        kopiert.append(ziel1);
    }
    for (const QString &alt : tabellenDateien(ziel, QStringLiteral("exanfr")))
        QFile::remove(alt);
    for (const QString &k : kopiert)
        QFile::rename(k, k.chopped(4));
    return true;
}

// ---- request attachments --------------------------------------------------------

QStringList bhAnlagenNamen(const QStringList &dateinamen)
{
    QStringList out;
    qint64 aktuell = 0;
    for (qsizetype zeile = 0; zeile < dateinamen.size(); ++zeile) {
        const QString &name = dateinamen.at(zeile);
        if (name.isEmpty()) {
            out.append(QString());
            continue;
        }
        const qsizetype strich = name.indexOf(QLatin1Char('_'));
        if (name.front().isDigit() && strich > 0) {
            qsizetype ziffern = 0;
            while (ziffern < strich && name.at(ziffern).isDigit())
                ++ziffern;
            aktuell = name.left(ziffern).toLongLong();
            out.append(name);
        } else if (aktuell != 0) {
            ++aktuell;
            out.append(QString::number(aktuell) + QLatin1Char('_') + name);
        } else {
            out.append(QString::number(zeile) + QLatin1Char('_') + name);
        }
    }
    return out;
}

bool bhAuftAnlagenSpeichern(qint64 pnAnfrage_nr)
{
    bh::Auswahl auswahl;
    vz::db::Cursor *liste = bh::tabelle(QStringLiteral("curAnlagenListe"));
    vz::db::Cursor *anlage = bh::tabelle(QStringLiteral("anlage"));
    if (!liste || !anlage)
        return false;

    QStringList dateien;
    for (vz::db::Status st = liste->first(); liste->onRow(); st = liste->skip()) {
        if (!st) {
            bh::datenfehler(st.error());
            return false;
        }
        dateien.append(liste->value(QStringLiteral("datei")).toString().trimmed());
    }

    if (!bh::suchen(*anlage, QStringLiteral("anlage_1"), pnAnfrage_nr))
        if (!anlage->eof())
            return false; // a refused seek was reported

    if (dateien.isEmpty()) {
        if (anlage->onRow())
            if (const vz::db::Status st = anlage->remove(); !st) {
                bh::datenfehler(st.error());
                return false;
            }
        return glTableUpdate(QStringLiteral("anlage"));
    }

    // the archive, before anything of `anlage` changes
    QStringList namen;
    for (const QString &d : dateien)
        namen.append(d.isEmpty() ? QString() : QFileInfo(glLokalerPfad(d)).fileName());
    const QStringList mitglieder = bhAnlagenNamen(namen);
    const QString temp = glTempPfad();
    QTemporaryDir arbeit(QDir(temp).filePath(QStringLiteral("anlagen-XXXXXX")));
    if (!arbeit.isValid()) {
        glFehler(QStringLiteral("Im temporären Ordner %1 kann nichts angelegt werden.").arg(temp));
        return false;
    }
    const QString archivName = QStringLiteral("anlagen_") + QString::number(pnAnfrage_nr) + QLatin1Char('_')
                               + vz::Clock::now().toString(u"yyyyMMdd_HH_mm_ss") + QStringLiteral(".zip");
    const QString archiv = arbeit.filePath(archivName);
    QDir(arbeit.path()).mkdir(QStringLiteral("m"));
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        if (dateien.at(i).isEmpty())
            continue;
        const QString quelle = glLokalerPfad(dateien.at(i));
        const QString kopie = arbeit.filePath(QStringLiteral("m/") + mitglieder.at(i));
        QFile::remove(kopie);
        if (quelle.isEmpty() || !QFile::copy(quelle, kopie)) {
            glFehler(QStringLiteral("Die Anlage %1 kann nicht gelesen werden. Die Anlagen wurden nicht gespeichert.")
                         .arg(dateien.at(i)));
            return false;
        }
        if (!glZipNurDateien(kopie, archiv))
            return false; // reported
    }
    QFile f(archiv);
    if (!f.open(QIODevice::ReadOnly)) {
        glFehler(QStringLiteral("Das Archiv der Anlagen %1 kann nicht gelesen werden.").arg(archiv));
        return false;
    }
    const QByteArray inhalt = f.readAll();
    f.close();

    const bool neu = !anlage->onRow();
    const RowValues werte{{QStringLiteral("bez"), archivName}, {QStringLiteral("anhang"), inhalt}};
    if (neu && anlage->buffering() == vz::db::Buffering::None) {
        // written at once: the number is drawn in the statement's own level
        const auto s = bh::sitzung();
        const vz::db::Status st = [&]() -> vz::db::Status {
            vz::db::Transaction t(*s);
            if (!t.ok())
                return t.status();
            auto n = vz::db::nextNumber(*s, QStringLiteral("anlage"), QStringLiteral("anlage_nr"));
            if (!n)
                return n.status();
            RowValues zeile = werte;
            zeile.insert(QStringLiteral("anlage_nr"), *n);
            zeile.insert(QStringLiteral("anfrage_nr"), pnAnfrage_nr);
            if (vz::db::Status a = anlage->append(zeile); !a)
                return a;
            return t.commit();
        }();
        if (!st)
            bh::datenfehler(st.error());
        return st.ok();
    }
    vz::db::Status st = neu ? anlage->append({{QStringLiteral("anfrage_nr"), pnAnfrage_nr}}) : vz::db::Status();
    if (st)
        st = anlage->replace(werte);
    if (!st) {
        bh::datenfehler(st.error());
        return false;
    }
    if (neu)
        return glSpeichernMitNeuerNummer(bh::sitzung(), QStringLiteral("anlage"), QStringLiteral("anlage_nr"))
            .has_value();
    return glTableUpdate(QStringLiteral("anlage"));
}

QString bhAnlagenFormat(const QString &pcAnlage)
{
    const QString name = pcAnlage.trimmed();
    const QString ende = name.right(4).toUpper();
    if (ende == QLatin1String(".PDF"))
        return QStringLiteral("DMYPDF.JPG");
    if (ende == QLatin1String(".XLS") || ende == QLatin1String("XLSX"))
        return QStringLiteral("DMYEXEL.JPG");
    if (ende == QLatin1String(".DOC") || ende == QLatin1String("DOCX"))
        return QStringLiteral("DMYWORD.JPG");
    return name;
}
