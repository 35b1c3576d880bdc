// The stock-document overview veartilireue on both engines over a few
// delivery notes of two suppliers, a cancelled pair and an inventory: the
// filters, hidden and shown cancelled pairs with their colours, the sum, the
// rows after each call of the card (a stand-in that answers as the card
// does), the closing-inventory rule, both "Neu" buttons, the invoice
// assignment with its supplier rule, read-only documents and rights, and
// installation 106.

#include "forms/lager/veartilireue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

constexpr qint64 J = 2026000000;

vz::db::RowValues kopf(qint64 nr, const char *lief, vz::db::RowValues mehr = {})
{
    mehr.insert(u"liefkopf_nr"_s, nr);
    if (!mehr.contains(u"art"_s))
        mehr.insert(u"art"_s, 1);
    mehr.insert(u"lief_nr"_s, QString::fromLatin1(lief));
    if (!mehr.contains(u"buchdatum"_s))
        mehr.insert(u"buchdatum"_s, QDate(2026, 3, 2));
    return mehr;
}

class Veartilireue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTILIRE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"plz"_s, m_plz}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe "_s}, {u"name2"_s, u"Krämer"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}}}});
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"SAND"_s}, {u"bez"_s, u"Sand"_s}}}});
        out.append({u"liefkopf"_s,
                    {kopf(J + 2, "L1", {{u"lsnr"_s, u"LS1"_s}, {u"lsdatum"_s, QDate(2026, 3, 1)}, {u"egesamtbg"_s, 100.0},
                                        {u"vorg_nr"_s, 1234}}),
                     kopf(J + 3, "L1", {{u"lsnr"_s, u"LS2"_s}, {u"rgnr"_s, u"RE1"_s}, {u"rgdatum"_s, QDate(2026, 3, 4)},
                                        {u"egesamtbg"_s, 50.0}}),
                     kopf(J + 4, "L2", {{u"lsnr"_s, u"A%B"_s}, {u"egesamtbg"_s, 20.0}}),
                     kopf(J + 5, "L1", {{u"lsnr"_s, u"LS3"_s}, {u"rgnr"_s, u"RE3"_s}, {u"egesamtbg"_s, 30.0},
                                        {u"stornonr"_s, J + 6}}),
                     kopf(J + 6, "L1", {{u"lsnr"_s, u"LS3"_s}, {u"rgnr"_s, u"RE3"_s}, {u"egesamtbg"_s, -30.0},
                                        {u"stornonr"_s, J + 5}, {u"storno"_s, true}}),
                     kopf(J + 7, "", {{u"art"_s, 4}, {u"egesamtbg"_s, 999.0}}),
                     kopf(J + 8, "L1", {{u"lsnr"_s, u"LS8"_s}, {u"stap_nr"_s, u"ST1"_s}, {u"egesamtbg"_s, 5.0}})}});
        auto zeile = [](qint64 nr, int pos) {
            return vz::db::RowValues{{u"liefkopf_nr"_s, nr}, {u"posnr"_s, pos}, {u"arti_nr"_s, u"SAND"_s}, {u"menge"_s, 1}};
        };
        out.append({u"liefbewe"_s, {zeile(J + 2, 1), zeile(J + 2, 2), zeile(J + 3, 1)}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        for (const char *name : {"veartilire", "veartilirerg", "stdmsvorgbe"}) {
            const QString n = QString::fromLatin1(name);
            vz::kl::formAnmelden(n, [this, n](const QVariantList &args) {
                aufrufe << n + u':' + env.text(u"stammdatenmodus"_s) + u'/' + env.text(u"toawkey"_s)
                               + (args.isEmpty() ? QString() : u'/' + args.front().toString());
                if (n == u"veartilire"_s && karte)
                    karte();
                if (n == u"veartilirerg"_s)
                    env.set(u"toawkey"_s, rechnungsantwort);
            });
        }
    }
    void TearDown() override
    {
        for (const char *name : {"veartilire", "veartilirerg", "stdmsvorgbe"})
            vz::kl::formAnmelden(QString::fromLatin1(name), {});
        FormDatenTest::TearDown();
    }

    static QStringList nummern(const veartilireue &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out << QString::number(f.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() - J);
        return out;
    }
    static int zeileVon(const veartilireue &f, qint64 nr)
    {
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr)
                return i;
        return -1;
    }
    static QString zeilentext(const veartilireue &f, int zeile)
    {
        QStringList z;
        for (int s = 1; s <= 12; ++s)
            z << f.oleListbox->CellText(zeile, s);
        return z.join(u'|');
    }
    void waehlen(veartilireue &f, const QString &wahl, const QString &wert = {})
    {
        f.getOrgForm->setWahl(wahl);
        vz::kl::tastenpufferLeeren();
        if (!wert.isEmpty()) {
            QWidget *feld = f.getOrgForm->vonFeld();
            if (auto *s = qobject_cast<vz::kl::suchenfeld *>(feld))
                s->setSchluessel(wert);
            else if (auto *e = qobject_cast<geteingabefeld *>(feld))
                e->setWert(wert);
            else
                ADD_FAILURE() << "no value control";
        }
        ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    }
    vz::db::Cursor &kopfcursor(veartilireue &f) { return *f.datensitzung()->cursor(u"liefkopf"_s); }
    QString gespeichert(qint64 nr, const char *feld)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"%1\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s.arg(QString::fromLatin1(feld)), {nr}));
        EXPECT_TRUE(r.ok());
        if (!r || r->rows.isEmpty())
            return u"<keiner>"_s;
        const QVariant v = r->rows.front().value(0);
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(u"dd.MM.yyyy"_s) : v.toString().trimmed();
    }

    int m_plz = 99;
    QStringList aufrufe;
    std::function<void()> karte;
    QString rechnungsantwort;
};

// ---- the list

TEST_P(Veartilireue, FilterStornosFarbenUndSumme)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Lieferscheine / Rechnungen"_s);
    EXPECT_EQ(f.regrkey, u"QLAGER"_s);
    // "Alle": the cancelled pair hidden, the inventory never listed
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"8"_s}));
    EXPECT_DOUBLE_EQ(f.summe, 175.0);
    EXPECT_EQ(f.saybgBrutto->text().trimmed(), u"175,00"_s);
    EXPECT_EQ(zeilentext(f, 0).toStdString(), u"2026000002|02.03.2026|Baustoffe Krämer |LS1|01.03.2026|||       100,00 |   1234 |"
                                "20260302|20260301|"_s.toStdString());
    EXPECT_EQ(f.oleListbox->TipsText(0).simplified(), u"02.03.2026 Baustoffe Krämer"_s);
    EXPECT_FALSE(f.oleListbox->ListBackColor(0).isValid());

    // shown: both documents of the pair in their colours, the copy marked " S"
    klicken(f.getchkStorno);
    EXPECT_EQ(f.getchkStorno->text(), u"Stornierte Datensatze anzeigen"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"8"_s}));
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 6), veartilireue::SRgnr), u"RE3 S"_s);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 5), veartilireue::SRgnr), u"RE3"_s);
    EXPECT_EQ(f.oleListbox->ListBackColor(zeileVon(f, J + 5)), QColor(255, 164, 164));
    EXPECT_EQ(f.oleListbox->ListBackColor(zeileVon(f, J + 6)), QColor(255, 164, 164)) << "the partner's colour wins";
    EXPECT_DOUBLE_EQ(f.summe, 175.0);

    // "Stornos": hidden pairs leave it empty; while it is chosen the box stays checked
    klicken(f.getchkStorno);
    EXPECT_EQ(f.getchkStorno->text(), u"Stornierte Datensatze ausblenden"_s);
    waehlen(f, u"Stornos"_s);
    EXPECT_TRUE(nummern(f).isEmpty());
    klicken(f.getchkStorno);
    EXPECT_TRUE(f.getchkStorno->wert().toBool());
    EXPECT_EQ(nummern(f), QStringList{u"6"_s});
    klicken(f.getchkStorno);
    EXPECT_TRUE(f.getchkStorno->wert().toBool()) << "unchecking is undone while \"Stornos\" is chosen";
    EXPECT_EQ(nummern(f), QStringList{u"6"_s});
    waehlen(f, u"Alle"_s);
    klicken(f.getchkStorno);
    ASSERT_FALSE(f.getchkStorno->wert().toBool());

    struct Fall {
        QString wahl, wert;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {u"Lieferant"_s, u"L2"_s, {u"4"_s}},
        {u"Artikel"_s, u"SAND"_s, {u"2"_s, u"2"_s, u"3"_s}}, // once per line
        {u"Lieferschein-Nummer"_s, u"A%B"_s, {u"4"_s}},
        {u"Lieferschein-Nummer"_s, u"A%"_s, {}}, // matched literally
        {u"Rechnungs-Nummer"_s, u"RE1"_s, {u"3"_s}},
        {u"Intern-Nummer"_s, u"2026000003"_s, {u"3"_s}},
        {u"Intern-Nummer"_s, u"2026x"_s, {}}, // no number finds nothing
        {u"Lieferscheine ohne Rechnung"_s, {}, {u"2"_s, u"4"_s, u"8"_s}},
    };
    for (const Fall &fall : faelle) {
        waehlen(f, fall.wahl, fall.wert);
        QStringList n = nummern(f);
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, fall.erwartet) << fall.wahl.toStdString() << " " << fall.wert.toStdString();
    }
    waehlen(f, u"Artikel"_s, u"SAND"_s);
    EXPECT_DOUBLE_EQ(f.summe, 250.0) << "the sum counts a document once per row";

    // the free-text search narrows the panel's rows
    waehlen(f, u"Alle"_s);
    f.getRecherche->getRecherche->setText(u"Schrauben"_s);
    f.getRecherche->returncursor();
    EXPECT_EQ(nummern(f), QStringList{u"4"_s});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// ---- the card

TEST_P(Veartilireue, ZeilenNachJedemKartenaufruf)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    ASSERT_NE(f.datensitzung()->cursor(u"curLiBe"_s), nullptr) << "the card's line cursor exists before it opens";
    // the card's table set: written where the card writes, looked up only where it reads
    for (const char *alias : {"liefkopf", "liefbewe", "info", "arti", "artibest", "auftdisp", "auftarti", "bestkopf"})
        EXPECT_FALSE(f.datensitzung()->cursor(QString::fromLatin1(alias))->isReadOnly()) << alias;
    for (const char *alias : {"liefustc", "artiustc", "lort"})
        EXPECT_TRUE(f.datensitzung()->cursor(QString::fromLatin1(alias))->isReadOnly()) << alias;

    // edit: the card stands on the document, changes and saves it; the row follows, the sum stays
    karte = [&] {
        vz::db::Cursor &c = kopfcursor(f);
        EXPECT_EQ(qint64(c.number("liefkopf_nr")), J + 2);
        EXPECT_TRUE(c.replace({{u"rgnr"_s, u"NEU-1"_s}, {u"egesamtbg"_s, 120.0}}).ok());
        EXPECT_TRUE(f.datensitzung()->tableUpdate({u"liefkopf"_s}).ok());
    };
    f.oleListbox->setListIndex(0);
    klicken(f.Cmdbutton2);
    EXPECT_EQ(aufrufe, QStringList{u"veartilire:B//1"_s});
    EXPECT_EQ(f.oleListbox->CellText(0, veartilireue::SRgnr), u"NEU-1"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, veartilireue::SBrutto).trimmed(), u"120,00"_s);
    EXPECT_DOUBLE_EQ(f.summe, 175.0) << "the sum keeps its value until the next query";
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());

    // edit answered "!!!DELETED!!!": the row goes
    aufrufe.clear();
    karte = [&] { env.set(u"toawkey"_s, u"!!!DELETED!!!"_s); };
    f.oleListbox->setListIndex(zeileVon(f, J + 4));
    f.aktion(veartilireue::ABearbeiten);
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s, u"8"_s}));
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());

    // new: the card writes its header at once and hands back the number; the row is appended
    aufrufe.clear();
    qint64 neueNr = 0;
    karte = [&] {
        vz::lager::NeuerBeleg b;
        b.weitere = {{u"lief_nr"_s, u"L2"_s}, {u"egesamtbg"_s, 7.5}};
        const auto nr = vz::lager::belegAnlegen(*f.datensitzung(), b);
        ASSERT_TRUE(nr.ok());
        neueNr = *nr;
        env.set(u"toawkey"_s, QString::number(*nr));
    };
    klicken(f.CmdNeu);
    EXPECT_EQ(aufrufe, QStringList{u"veartilire:N//1"_s});
    EXPECT_EQ(neueNr, J + 9);
    EXPECT_EQ(nummern(f).last(), u"9"_s);
    EXPECT_DOUBLE_EQ(f.summe, 182.5);
    // new, left without a document: nothing appended
    karte = [] {};
    klicken(f.CmdNeu);
    EXPECT_EQ(nummern(f).size(), 4);

    // cancel: the copy is appended although pairs are hidden; the cancelled row keeps its place and colour
    aufrufe.clear();
    karte = [&] {
        vz::db::Transaction t(*f.datensitzung());
        const auto kopie = vz::lager::stornoKopieSchreiben(*f.datensitzung(), J + 3);
        ASSERT_TRUE(kopie.ok());
        ASSERT_TRUE(t.commit().ok());
        env.set(u"toawkey"_s, QString::number(kopie->liefkopf_nr));
    };
    f.oleListbox->setListIndex(zeileVon(f, J + 3));
    klicken(f.Cmdbutton1);
    EXPECT_EQ(aufrufe, QStringList{u"veartilire:L//1"_s});
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s, u"8"_s, u"9"_s, u"10"_s}));
    EXPECT_EQ(f.oleListbox->CellText(4, veartilireue::SRgnr), u"RE1 S"_s);
    EXPECT_FALSE(f.oleListbox->ListBackColor(1).isValid()) << "until the next query";
    // a cancelled document is refused without opening the card
    aufrufe.clear();
    f.oleListbox->setListIndex(1);
    f.stornieren();
    EXPECT_EQ(boxen().last(), u"Diese/r Lieferschein/Rechnung ist bereits storniert!"_s);
    EXPECT_TRUE(aufrufe.isEmpty());
    // cancelling an empty document deletes it: nothing appended, its row stays; editing it then does nothing
    karte = [&] {
        const auto weg = vz::lager::leerenBelegLoeschen(*f.datensitzung(), neueNr);
        ASSERT_TRUE(weg.ok());
        env.set(u"toawkey"_s, u"!!!DELETED!!!"_s);
    };
    f.oleListbox->setListIndex(3);
    f.stornieren();
    EXPECT_EQ(nummern(f).size(), 5);
    aufrufe.clear();
    f.bearbeiten();
    EXPECT_TRUE(aufrufe.isEmpty());

    // the query afterwards shows what is stored
    waehlen(f, u"Alle"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"4"_s, u"8"_s}));
    f.Verlassen();
}

TEST_P(Veartilireue, AktionenBrauchenEineZeile)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    waehlen(f, u"Lieferant"_s, u"L9"_s);
    ASSERT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_EQ(veartilireue::menuebalken(),
              (QList<std::pair<QString, int>>{{u"Lieferschein \\<bearbeiten"_s, 2},
                                              {u"Lieferschein \\<neu"_s, 4},
                                              {u"Lieferschein \\<stornieren"_s, 3}}));
    for (int a : {veartilireue::ABearbeiten, veartilireue::ANeu, veartilireue::AStornieren})
        f.aktion(a);
    f.bearbeiten();
    f.stornieren();
    EXPECT_EQ(boxen(), (QStringList{u"Sie haben keinen Lieferschein/Rechnung ausgewählt"_s,
                                    u"Sie haben keinen Lieferschein/Rechnung ausgewählt"_s,
                                    u"Sie haben keinen Lieferschein/Rechnung ausgewählt"_s,
                                    u"Sie müssen einen Datensatz auswählen!"_s, u"Sie müssen einen Datensatz auswählen!"_s}));
    EXPECT_TRUE(aufrufe.isEmpty());
    f.Verlassen();
}

TEST_P(Veartilireue, ZweiNeuKnoepfeWennKalenderjahrUndGeschaeftsjahrAbweichen)
{
    {
        veartilireue f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.cmdneuvj->isVisible()) << "one button while the years are the same";
        EXPECT_TRUE(f.jahr.isEmpty());
        f.Verlassen();
    }
    // today (the tests' clock) lies in 2026, the business year is still 2025
    env.set(u"aktujahr"_s, QDate(2025, 12, 31));
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.CmdNeu->text().trimmed(), u"Neu 2025"_s);
    EXPECT_EQ(f.cmdneuvj->text().trimmed(), u"Neu 2026"_s);
    EXPECT_TRUE(f.cmdneuvj->isVisible());
    EXPECT_TRUE(f.cmdneuvj->isEnabled());
    klicken(f.CmdNeu);
    klicken(f.cmdneuvj);
    EXPECT_EQ(aufrufe, (QStringList{u"veartilire:N//1"_s, u"veartilire:N/2026/1"_s}));
    f.Verlassen();
}

TEST_P(Veartilireue, RechnungFuerMarkierteLieferscheineEinesLieferanten)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    // rows marked in the list, as a person marks them (the list has the focus)
    const auto markieren = [&](std::initializer_list<qint64> nrn) {
        f.oleListbox->ansicht()->setFocus();
        QApplication::processEvents();
        f.oleListbox->setListIndex(-1);
        for (qint64 nr : nrn)
            f.oleListbox->setListIndex(zeileVon(f, nr));
    };
    // the supplier check covers every marked row, also one already invoiced
    markieren({});
    f.rechnungZuordnen();
    markieren({J + 2, J + 3, J + 4});
    klicken(f.butRg);
    EXPECT_EQ(boxen().join(u'|').toStdString(), u"Sie haben keinen(e) Lieferscheine  markiert!|"
                                                 "Unterschiedliche Lieferanten zu einer Rechnung ist nicht zulässig!"_s.toStdString());
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(u',').toStdString();

    // the dialog cancelled: nothing changes, the list is queried again
    markieren({J + 2, J + 3});
    rechnungsantwort.clear();
    klicken(f.butRg);
    EXPECT_EQ(aufrufe, QStringList{u"veartilirerg:/"_s});
    EXPECT_EQ(gespeichert(J + 2, "rgnr"), QString());

    // three marked of one supplier: the invoiced one and the integrated one keep theirs, the latter is named
    rechnungsantwort = u"05.03.2026;RE-77"_s;
    markieren({J + 2, J + 3, J + 8});
    interaction().clear();
    klicken(f.butRg);
    EXPECT_EQ(gespeichert(J + 2, "rgnr"), u"RE-77"_s);
    EXPECT_EQ(gespeichert(J + 2, "rgdatum"), u"05.03.2026"_s);
    EXPECT_EQ(gespeichert(J + 3, "rgnr"), u"RE1"_s);
    EXPECT_EQ(gespeichert(J + 8, "rgnr"), QString());
    EXPECT_EQ(boxen(), QStringList{u"Die Rechnung wurde in diese Belege nicht eingetragen:\n2026000008: bereits integriert"_s});
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 2), veartilireue::SRgnr), u"RE-77"_s);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 2), veartilireue::SRgdatum), u"05.03.2026"_s);
    EXPECT_EQ(env.text(u"archivvorg"_s), u"VGL"_s) << "no archive outside installation 106";
    f.Verlassen();

    // read-only rights enter no invoice
    env.set(u"rechteprog"_s, QString(254, u'1'));
    veartilireue lesen;
    ASSERT_TRUE(oeffnen(lesen));
    EXPECT_EQ(lesen.nStatus, 1);
    EXPECT_FALSE(lesen.butRg->isEnabled());
    EXPECT_TRUE(lesen.datensitzung()->cursor(u"liefkopf"_s)->isReadOnly()) << "every table opened read-only";
    EXPECT_TRUE(lesen.Cmdbutton2->isEnabled());
    lesen.Verlassen();
}

class VeartilireueAbschluss : public Veartilireue {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Veartilireue::seeds();
        for (vz::db::SeedRows &t : out)
            if (t.table == u"liefkopf"_s)
                for (vz::db::RowValues &z : t.rows)
                    if (z.value(u"liefkopf_nr"_s).toLongLong() == J + 7)
                        z.insert(u"abinve"_s, true);
        return out;
    }
};

TEST_P(VeartilireueAbschluss, VorDerAbschlussinventurNurAnsehenUndNieStornieren)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.abschlussNr, J + 7);
    const QString meldung = vz::lager::abschlussinventurMeldung();
    f.oleListbox->setListIndex(zeileVon(f, J + 4));
    f.bearbeiten();
    EXPECT_EQ(boxen(), QStringList{meldung});
    EXPECT_EQ(aufrufe, QStringList{u"veartilire:B/STOP/1"_s}) << "opened for looking only";
    f.stornieren();
    EXPECT_EQ(boxen(), (QStringList{meldung, meldung}));
    EXPECT_EQ(aufrufe.size(), 1) << "never cancelled";
    // a document after it is open as usual
    aufrufe.clear();
    f.oleListbox->setListIndex(zeileVon(f, J + 8));
    f.bearbeiten();
    EXPECT_EQ(aufrufe, QStringList{u"veartilire:B//1"_s});
    EXPECT_EQ(boxen().size(), 2);
    f.Verlassen();
}

class VeartilireueArchiv : public Veartilireue {
protected:
    VeartilireueArchiv() { m_plz = 106; }
    void SetUp() override
    {
        Veartilireue::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"plz"_s, u"106"_s);
    }
};

TEST_P(VeartilireueArchiv, ArchivvorgangZeigenUndNachDerRechnungOeffnen)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.labVorgangDMS->isVisible());
    EXPECT_EQ(env.text(u"archivdokartid"_s), u"LS"_s);
    zeileKlicken(f.oleListbox, 0);
    EXPECT_EQ(env.text(u"archivdokartid"_s), u"LS2026000002"_s);
    // the dialog cancelled: the archive form opens all the same
    f.oleListbox->setListSelect(0, true);
    rechnungsantwort.clear();
    klicken(f.butRg);
    EXPECT_EQ(aufrufe, (QStringList{u"veartilirerg:/"_s, u"stdmsvorgbe:/"_s}));
    // entered: the processes of the documents assigned, the first one named
    aufrufe.clear();
    rechnungsantwort = u"05.03.2026;RE-9"_s;
    f.oleListbox->setListSelect(zeileVon(f, J + 2), true);
    klicken(f.butRg);
    EXPECT_EQ(aufrufe, (QStringList{u"veartilirerg:/"_s, u"stdmsvorgbe:/"_s}));
    EXPECT_EQ(env.text(u"archivvorg"_s), u"VGL;0001234"_s);
    EXPECT_EQ(env.text(u"archivdokartid"_s), u"LR2026000002"_s);
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, VeartilireueAbschluss,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, VeartilireueArchiv, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Veartilireue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
