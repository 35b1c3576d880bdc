// The document-archive process form stdmsvorgbe on both engines: the opening
// for a process, a missing one, the last one and a process list with its
// stock document; a scan and a list import through the form with their rows,
// hand-over files byte for byte and the archive client's argument lists; the
// search and status jobs; the checks with their focus; read-only rights.

#include "forms/fremdrechnung/stdmsvorgbe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "tests/programs/hooktest.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QThread>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the form stdmsvorgbe against real tables, a temporary archive folder and a shell script
// standing in for the archive client. The fixture seeds three processes with their supplier and
// stock rows, and the settings env hands the form its process, its archive path and its rights, so
// each test sets them before it constructs the form. What the form did is then read back from
// three sides: the rows in dmsdoks, the hand-over files in the archive folder and the argument
// lines the script appended. A fixed clock makes the file names predictable.
class Stdmsvorgbe : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into this buffer, which has to outlive the
        // call. Every table seeded below must be named here.
        static const QByteArray text = dictionaryTables({"glprog", "dmsvorg", "dmsdoks", "lief", "liefkopf"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // The 31 is the place of this program's right in the rights text, counted from 1; the
        // read-only test changes index 30 for it.
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STDMSVORGU"_s}, {u"byte"_s, 31}}}});
        // The order of the rows matters: 2600002 comes last although 2600003 is the higher number,
        // and the opening without a process expects 2600002. The LS and LR processes share id_vorg
        // 5 and so the same stock document.
        out.append({u"dmsvorg"_s,
                    {{{u"pk_vorg"_s, 2600001}, {u"typ"_s, u"LS"_s}, {u"id_vorg"_s, u"5"_s},
                      {u"bez"_s, u"Lieferung Kies"_s}, {u"adrs_nr"_s, u"L2"_s}},
                     {{u"pk_vorg"_s, 2600003}, {u"typ"_s, u"LR"_s}, {u"id_vorg"_s, u"5"_s}, {u"bez"_s, u"Rechnung"_s}},
                     {{u"pk_vorg"_s, 2600002}, {u"typ"_s, u"LB"_s}, {u"id_vorg"_s, u"9"_s},
                      {u"bez"_s, u"Bestellung Splitt"_s}}}});
        out.append({u"dmsdoks"_s,
                    {{{u"pk_vodoks"_s, 1}, {u"fk_vorg"_s, 2600001}, {u"doktyp"_s, u"AN"_s}, {u"adrs_nr"_s, u"L2"_s},
                      {u"dokart"_s, u"Angebot"_s},
                      {u"adressat"_s, u"Schrauben,"_s}, {u"dat_ins"_s, QDate(2026, 3, 1)}, {u"dok_name"_s, u"a.pdf"_s}}}});
        // The postcode is stored as a number and shown with five digits, 1234 as 01234. L2 has no
        // address, so its empty postcode shows as 00000.
        out.append({u"lief"_s,
                    {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"name2"_s, u"Krämer"_s},
                      {u"strasse"_s, u"Hauptstr. 1"_s}, {u"plz"_s, 1234}, {u"ort"_s, u"Berlin"_s}},
                     {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}}}});
        // One stock row serves two processes: the delivery note takes LS-5 from it, the invoice
        // RG-5 with the date 11.03.2026.
        out.append({u"liefkopf"_s,
                    {{{u"liefkopf_nr"_s, 5}, {u"lsnr"_s, u"LS-5"_s}, {u"lsdatum"_s, QDate(2026, 3, 10)},
                      {u"rgnr"_s, u"RG-5"_s}, {u"rgdatum"_s, QDate(2026, 3, 11)}, {u"lief_nr"_s, u"L1"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Hand-over file names contain this moment as 20260316090507; changing it breaks the
        // expected names.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7)));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        // The path ends with a slash because the expected client arguments are folder and name
        // simply joined. The script set up next writes one line per call, each argument followed
        // by "|".
        env.set(u"archivpfad"_s, archiv.path() + u'/');
        // one write per call, so clients started at once never interleave their lines
        env.set(u"clinkprogramm"_s, hookSkript(programme.path(), u"clink"_s,
                                               "zeile=$(printf '%s|' \"$@\"); printf '%s\\n' \"$zeile\" >> \""
                                                   + QFile::encodeName(aus()) + "\""));
        // Creates an empty file for the import; f closes it when SetUp ends.
        QFile f(importdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        restoreTestClock();
        FormDatenTest::TearDown();
    }

    QString aus() const { return programme.file(u"clink.txt"_s); }
    QString importdatei() const { return programme.file(u"rechnung.pdf"_s); }
    // A missing file gives "<fehlt>", so a comparison can tell it from an empty one.
    QByteArray datei(const QString &name) const
    {
        QFile f(archiv.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // Clients run on their own, so this polls until n lines are there or 30 seconds have passed;
    // after that it returns what it has and the caller's comparison fails. The lines are sorted
    // because the clients finish in no fixed order, and the file is removed so that the next call
    // sees only new lines.
    QStringList clientAufrufe(int n) const
    {
        QElapsedTimer t;
        t.start();
        while (hookAusgabe(aus()).size() < n && t.elapsed() < 30000)
            QThread::msleep(20);
        QStringList l = hookAusgabe(aus());
        l.sort();
        QFile::remove(aus());
        return l;
    }
    // Rows come in key order, so the newest document is the last text. The key columns are joined
    // as "process|type|addressee|name".
    QStringList gespeicherteDokumente()
    {
        QStringList out;
        auto r = session().query(vz::db::Query(
            u"SELECT \"fk_vorg\", \"doktyp\", \"adrs_nr\", \"dok_name\" FROM {dmsdoks} ORDER BY \"pk_vodoks\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << QStringList{z.value(0).toString(), z.value(1).toString(), z.value(2).toString().trimmed(),
                                   z.value(3).toString().trimmed()}
                           .join(u'|');
        return out;
    }

    TempDir archiv;
    TempDir programme;
};

} // namespace

// Each block builds its own form after setting env, and the form is gone before the next block
// changes the settings.
TEST_P(Stdmsvorgbe, OeffnenJeUebergabe)
{
    {
        env.set(u"archivvorg"_s, u"2600001"_s);
        stdmsvorgbe f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Vorgang DMS"_s);
        EXPECT_EQ(f.getNr->wert().toString(), u"2600001"_s);
        EXPECT_EQ(f.LabTyp->text(), u"Lager Lieferschein"_s);
        EXPECT_EQ(f.GetDoktyp->wert().toString(), u"Lieferschein"_s);
        EXPECT_EQ(f.GetBetreff->wert().toString(), u"Lieferung Kies"_s);
        EXPECT_EQ(f.getExtBelNr->wert().toString().trimmed(), u"LS-5"_s) << "from the stock document of the process";
        EXPECT_EQ(f.getLieferant->schluesselText().trimmed(), u"L2"_s);
        // Name1, a comma and the empty name2, then an empty street, then postcode and town: L2
        // fills only the first part.
        EXPECT_EQ(f.SayAdressat->toPlainText(), u"Schrauben,\n\n00000 "_s);
        EXPECT_EQ(f.GridDoKs->ListCount(), 1);
        EXPECT_EQ(f.GridDoKs->CellText(0, 3), u"01.03.2026"_s);
        EXPECT_EQ(f.GetWasDenn->wert().toInt(), 3) << "Scan";
        EXPECT_TRUE(f.ButScan->isEnabled());
        EXPECT_FALSE(f.butRecherche->isEnabled());
        EXPECT_TRUE(f.Verlassen());
    }
    {
        env.set(u"archivvorg"_s, u"0009999"_s);
        stdmsvorgbe f;
        EXPECT_FALSE(oeffnen(f));
        EXPECT_EQ(boxen(), QStringList{u"Vorgang 0009999 kann nicht gelesen werden!"_s});
        interaction().clear();
    }
    {
        // no process handed over: the last one stored
        env.set(u"archivvorg"_s, QString());
        stdmsvorgbe f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.getNr->wert().toString(), u"2600002"_s);
        EXPECT_EQ(f.LabTyp->text(), u"Lager Bestellung"_s);
        EXPECT_EQ(f.GetDoktyp->wert().toString(), u"Angebot"_s);
        EXPECT_EQ(f.GetBetreff->wert().toString(), u"Bestellung Splitt"_s);
        EXPECT_EQ(f.SayAdressat->toPlainText(), u"Lieferant(en)"_s);
        EXPECT_TRUE(f.Verlassen());
    }
    {
        // a process list with the invoice's stock document
        env.set(u"archivvorg"_s, u"VGL;2600003;2600001"_s);
        // Type and number in one text: LR5 leads to stock document 5, checked below in
        // nLiefkopf_nr.
        env.set(u"archivdokartid"_s, u"LR5"_s);
        stdmsvorgbe f;
        ASSERT_TRUE(oeffnen(f));
        // Opening replaces the list in the setting by its first entry; the whole list survives
        // only in labListe.
        EXPECT_EQ(env.text(u"archivvorg"_s), u"2600003"_s) << "the first entry";
        EXPECT_EQ(f.labListe->text(), u"VGL;2600003;2600001"_s);
        EXPECT_EQ(f.LabTyp->text(), u"Lager Rechnung"_s);
        EXPECT_EQ(f.GetDoktyp->wert().toString(), u"Rechnung Eingang"_s);
        EXPECT_EQ(f.GetBetreff->wert().toString().trimmed(), u"Lager Rechnung Eingang"_s);
        EXPECT_EQ(f.getExtBelNr->wert().toString().trimmed(), u"RG-5"_s);
        EXPECT_EQ(f.GetBelegDatum->getDatum->datum(), QDate(2026, 3, 11));
        EXPECT_EQ(f.SayAdressat->toPlainText(), u"Baustoffe,Krämer\nHauptstr. 1\n01234 Berlin"_s);
        EXPECT_EQ(f.nLiefkopf_nr, 5);
        EXPECT_TRUE(f.Verlassen());
    }
}

TEST_P(Stdmsvorgbe, ScanImportRechercheUndStatus)
{
    env.set(u"archivvorg"_s, u"VGL;2600003;2600001"_s);
    env.set(u"archivdokartid"_s, u"LR5"_s);
    stdmsvorgbe f;
    ASSERT_TRUE(oeffnen(f));
    const QString ap = archiv.path() + u'/';

    // the import of the list without a file: the message per entry, the focus on "..."
    f.GetWasDenn->setWert(2);
    f.aktionGewaehlt();
    EXPECT_TRUE(f.butImport->isEnabled());
    f.Import();
    // The list has two entries, hence the same message twice.
    EXPECT_EQ(boxen(), QStringList(2, u"Es muss eine Datei für das Archiv ausgewählt werden!"_s));
    EXPECT_TRUE(f.butDatei->hasFocus());
    interaction().clear();
    // The import moves this setting along the list, so it is put back to the first entry. The
    // second run still covers both processes, which shows that the list does not come from here.
    env.set(u"archivvorg"_s, u"2600003"_s);

    f.getImportfile->setWert(importdatei());
    f.Import();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Both new rows carry L1, the addressee shown in the form, even for 2600001, whose own
    // addressee is L2.
    EXPECT_EQ(gespeicherteDokumente().join(u" / "_s).toStdString(),
              (QStringList{u"2600001|AN|L2|a.pdf"_s, u"2600003|RE|L1|"_s + importdatei(), u"2600001|RE|L1|"_s + importdatei()})
                  .join(u" / "_s)
                  .toStdString());
    EXPECT_EQ(env.text(u"archivvorg"_s), u"2600001"_s) << "the last entry stays";
    QStringList erwartet;
    for (const char *nr : {"2600003", "2600001"}) {
        const QString name = u"Rechnung Eingang_20260316090507_"_s + QString::fromLatin1(nr) + u"_001.CSV"_s;
        // The content is Latin-1, so the ä of Krämer is the single byte E4, and the line ends with
        // CR and LF.
        EXPECT_EQ(datei(name), QByteArray(nr) + "{T}Rechnung Eingang{T}Lager Rechnung Eingang{T}Baustoffe,Kr\xe4mer{T}RG-5{T}"
                                                "11.03.2026{T}U1{T}" + QFile::encodeName(importdatei()) + "\r\n");
        erwartet << u"Korva{T}Import{T}KorvaD3Import{T}"_s + ap + name + u'|';
    }
    // clientAufrufe returns sorted lines, so the expected ones need the same order.
    erwartet.sort();
    EXPECT_EQ(clientAufrufe(2), erwartet);
    EXPECT_EQ(f.GridDoKs->ListCount(), 1) << "one grid row for the whole list";
    EXPECT_TRUE(f.getImportfile->wert().toString().isEmpty());

    // a scan: one document for the process shown, no file needed
    f.GetWasDenn->setWert(3);
    f.aktionGewaehlt();
    f.GetDoktyp->setWert(u"Sonstiges"_s);
    f.doktypGewaehlt();
    EXPECT_EQ(f.GetBetreff->wert().toString(), u"Lager Vazido Sonstiges"_s);
    // Changing the type to Sonstiges also replaces the invoice number RG-5 by 5.
    EXPECT_EQ(f.getExtBelNr->wert().toString().trimmed(), u"5"_s);
    f.Scan();
    EXPECT_EQ(gespeicherteDokumente().constLast(), u"2600003|SO|L1|<<< Import Scanner >>>"_s);
    // The name carries 2600001, the number the import left in archivvorg, while the stored row and
    // the file's content carry 2600003, the process shown.
    const QString scan = u"Sonstiges_20260316090507_2600001_001.CSV"_s;
    EXPECT_EQ(datei(scan), QByteArray("2600003{T}Sonstige{T}Lager Vazido Sonstiges{T}Baustoffe,Kr\xe4mer{T}5{T}11.03.2026{T}U1{T}"
                                      "<<< Import Scanner >>>\r\n"));
    EXPECT_EQ(clientAufrufe(1), QStringList{u"Korva{T}"_s + ap + scan + u"{T}KorvaScan|"_s});
    EXPECT_EQ(f.GridDoKs->ListCount(), 2);

    // the search by addressee and the status job
    f.getcboRechercheArt->setListIndex(3);
    f.Recherche();
    // Only the addressee is filled in, between asterisks; the other search fields reach the client
    // empty.
    EXPECT_EQ(clientAufrufe(1).join(u" / "_s).toStdString(),
              u"Korva{T}Recherche{T}KorvaD3Recherche{T}{T}{T}{T}*Baustoffe,Krämer*{T}|"_s.toStdString());
    f.GetStatus->setWert(u"abgeschlossen"_s);
    f.butSpeichern->click();
    EXPECT_EQ(clientAufrufe(1), QStringList{u"2600003{T}abgeschlossen{T}VorgangStatusSetzen|"_s});
    EXPECT_TRUE(f.isVisible()) << "the form stays open";

    // no addressee: its message and focus, nothing written
    const int vorher = int(gespeicherteDokumente().size());
    f.getLieferant->schluesselLeeren();
    f.Scan();
    // Boxes were last cleared before the second import, so this single entry also proves that the
    // scan, the search and the status job showed none.
    EXPECT_EQ(boxen(), QStringList{u"Es muss ein Adressat eingestellt sein!"_s});
    EXPECT_EQ(gespeicherteDokumente().size(), vorher);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Stdmsvorgbe, NurLesenOhneScanImportUndStatus)
{
    // All rights are 2 except place 31, index 30, which gets 1; the form reports it as nStatus 1.
    QString rechte(254, u'2');
    rechte[30] = u'1';
    env.set(u"rechteprog"_s, rechte);
    env.set(u"archivvorg"_s, u"2600001"_s);
    stdmsvorgbe f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.nStatus, 1);
    EXPECT_FALSE(f.butSpeichern->isEnabled());
    EXPECT_FALSE(f.ButScan->isEnabled());
    // Choosing the import enables butImport in the test above; with this right the same choice
    // leaves it disabled.
    f.GetWasDenn->setWert(2);
    f.aktionGewaehlt();
    EXPECT_FALSE(f.butImport->isEnabled());
    f.GetWasDenn->setWert(1);
    f.aktionGewaehlt();
    EXPECT_TRUE(f.butRecherche->isEnabled()) << "the search stays";
    EXPECT_TRUE(f.Verlassen());
}

// Runs every test once per engine, so an expectation has to hold for SQLite and PostgreSQL alike;
// padded columns are why many texts are trimmed first.
INSTANTIATE_TEST_SUITE_P(Engines, Stdmsvorgbe, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
