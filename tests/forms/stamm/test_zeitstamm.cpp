// The master forms of the time accounting on both engines: each opened by
// its entry's name through the table of forms; a record created, changed and
// deleted through the card's verbs; a duplicate code refused; the read right
// only; the delete guards; what the time engine's readers read back from what
// was entered.

#include "forms/shell/systemmaske.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/stlobe.h"
#include "forms/stamm/stzkal.h"
#include "forms/stamm/stzkto.h"
#include "forms/stamm/stzktosumm.h"
#include "forms/stamm/stzmod.h"
#include "klassen/glforms/frmstammdaten.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/frmstammdatenlisteneu.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/glgetlab/labels.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeitwert.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/stammtest.h"

#include <QLabel>
#include <QTableWidget>

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// The tables of the test database. Besides the masters they include those that merely refer to
// them, such as pers, aart, zeit and zeitwert, because the delete guards search these for the code
// of a record. A guard that looks in a further table needs its name added here.
const char *const kTabellen[]
    = {"glprog", "zkto", "zktosumm", "zpau", "zras", "ztag", "zson", "zkal", "zmod", "zmodtage", "rtag", "rmod",
        "rmodtage", "zkar", "zpla", "zeit", "zeitwert", "zeitperi", "lohnjour", "aart", "lobe", "pers", "zsongrup"};

// Joins the dictionary files from the Qt resources into one text. The line break after each file
// keeps its last line from running into the first line of the next one. A missing file is reported
// as a failure, and the loop goes on, so one run names all that are missing.
QByteArray zeitTabellen()
{
    QByteArray text;
    for (const char *name : kTabellen) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

// Turns a braced list of field names and values into a row, so that the case tables below can be
// written as plain literals.
vz::db::RowValues werte(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    vz::db::RowValues out;
    for (const auto &[feld, wert] : paare)
        out.insert(QString::fromLatin1(feld), wert);
    return out;
}

// The stored master rows every case starts from.
QList<vz::db::SeedRows> stammzeilen()
{
    // The cases refer to these codes by name, for instance NORMAL and NACHT as accounts or FRUEH
    // and NACHTD as day models. The case with the read right also compares the number of rows per
    // table with this list, so a row added here changes the counts expected there.
    return {
        {u"zkto"_s,
            {werte({{"zkto_nr", u"NORMAL"_s}, {"bez", u"Normalstunden"_s}, {"typ", 1}}),
                werte({{"zkto_nr", u"NACHT"_s}, {"bez", u"Nachtzuschlag"_s}, {"typ", 4}})}},
        {u"zpau"_s, {werte({{"zpau_nr", u"MITTAG"_s}, {"bez", u"Mittagspause"_s}})}},
        {u"zras"_s, {werte({{"zras_nr", u"TAG"_s}, {"bez", u"Tagraster"_s}})}},
        {u"zson"_s, {werte({{"zson_nr", u"FEIERTAG"_s}, {"bez", u"Feiertag"_s}, {"proz", 100}})}},
        {u"zkar"_s, {werte({{"zkar_nr", u"STEMPEL"_s}, {"bez", u"Stempelregel"_s}})}},
        {u"ztag"_s,
            {werte({{"ztag_nr", u"FRUEH"_s}, {"bez", u"Frühschicht"_s}}),
                werte({{"ztag_nr", u"NACHTD"_s}, {"bez", u"Nachtdienst"_s}})}},
        {u"rtag"_s, {werte({{"rtag_nr", u"RBWOCHE"_s}, {"bez", u"Rufbereitschaft"_s}})}},
        {u"zmod"_s, {werte({{"zmod_nr", u"WOCHE"_s}, {"bez", u"Woche"_s}, {"tage", 7}})}},
    };
}

// Opens the forms by their registered names and works on their controls by object name, then reads
// the result back from the database. setzen() hides the kinds of controls, which lets one table of
// cases describe many cards. einfuegen() adds rows behind the forms' backs, and gelesen() and
// anzahl() look at what was stored.
class Zeitstamm : public StammTest {
protected:
    const char *dictionary() const override
    {
        // The function hands out a bare pointer, so the text has to outlive the call. The static
        // also means the files are read once per process and not for each case.
        static const QByteArray text = zeitTabellen();
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override { return stammzeilen(); }

    // Gives the control of that object name the value as a person would leave
    // it: a time "08:00F" with its flag, a text, hours of a duration, a combo's
    // value, a check box.
    static void setzen(QWidget &form, const QString &name, const QVariant &wert)
    {
        // a lookup: the key picked
        if (auto *s = form.findChild<vz::kl::suchenfeld *>(name)) {
            // Lookups are searched for first and by their own type, since they take a key and none
            // of the value controls handled further down.
            s->setSchluessel(wert.toString());
            return;
        }
        QWidget *w = form.findChild<QWidget *>(name);
        // A fatal assertion leaves only this helper. The calling case runs on, with the failure
        // recorded.
        ASSERT_NE(w, nullptr) << name.toStdString();
        if (auto *z = qobject_cast<projekt::getzeit *>(w)) {
            const QString t = wert.toString();
            // The text carries the time in its first five characters and the flag in the sixth:
            // "06:00F" gives 06:00 and F, "22:00 " gives 22:00 and a blank. A text without a sixth
            // character also gets the blank flag.
            z->Getzeit1->setWert(t.left(5));
            EXPECT_TRUE(z->Getzeit1->insFeldSchreiben()) << name.toStdString();
            z->getFV->wertSchreiben(t.mid(5, 1).isEmpty() ? u" "_s : t.mid(5, 1));
        } else if (auto *e = qobject_cast<geteingabefeld *>(w)) {
            e->setWert(wert);
            // setWert() alone changes the control; insFeldSchreiben() is the step that hands the
            // value on to the bound field, as leaving the control would. Without it a save could
            // miss the value.
            EXPECT_TRUE(e->insFeldSchreiben()) << name.toStdString();
        } else if (auto *c = qobject_cast<getcombobox *>(w)) {
            EXPECT_TRUE(c->wertSchreiben(wert)) << name.toStdString();
        } else if (auto *k = qobject_cast<getkontroll *>(w)) {
            k->setWert(wert);
            EXPECT_TRUE(k->insFeldSchreiben()) << name.toStdString();
        } else {
            ADD_FAILURE() << "no value control " << name.toStdString();
        }
    }

    QVariant gelesen(const QString &tabelle, const QString &schluessel, const QString &nr, const QString &spalte)
    {
        return gespeichert(tabelle, schluessel, nr, spalte);
    }
    int anzahl(const QString &tabelle, const QString &schluessel, const QString &nr)
    {
        // The code goes into the condition as literal text between quotes, so it must not contain
        // a quote itself.
        return storedCount(tabelle, u"%1 = '%2'"_s.arg(schluessel, nr));
    }
    // Inserts a row as another program would.
    void einfuegen(const QString &tabelle, const vz::db::RowValues &zeile)
    {
        auto &s = session();
        // The cursor is opened in the test's own session. The form under test therefore sees the
        // row only through the table, which is why tableUpdate() follows the append.
        auto &c = use(s, tabelle);
        VZ_ASSERT_OK(c.append(zeile));
        VZ_ASSERT_OK(s.tableUpdate({tabelle}));
    }
};

// ---- create, change, delete, duplicate key

// One master card: its entry name, table and key; the controls of a new
// record with the stored value each gives; a change of one control.
struct Kartenfall {
    const char *form;
    const char *tabelle;
    const char *schluessel;
    const char *nummernfeld; // the key control
    const char *neu; // the new code
    // The value given to the control and the value expected in the table are kept apart because
    // they can differ: a duration is entered in hours and stored in minutes. The field name is
    // listed separately as well, since a time control fills one column with the time and another
    // with its flag.
    QList<std::tuple<const char *, QVariant, const char *, QVariant>> felder; // control, value, field, stored
    const char *aenderfeld;
    QVariant aenderwert;
    const char *aenderspalte;
    QVariant gespeichertNachAenderung;
};

QList<Kartenfall> kartenfaelle()
{
    // Durations show the conversion: 0.25 hours become 15 minutes, 7.5 become 450 and a limit of
    // 6.0 becomes 360. getAnzstd is an exception and keeps its 12.5. Times with the flag F are
    // checked through the flag column, as with 06:00F and bisuhrfv2.
    return {
        {"stzpau", "zpau", "zpau_nr", "getZpau_nr", "KURZ",
            {{"getBez", u"Kurzpause"_s, "bez", u"Kurzpause"_s}, {"get_vonpause", u"09:00 "_s, "vonpause", u"09:00"_s},
                {"get_bispause", u"09:30 "_s, "bispause", u"09:30"_s}, {"getPausenzeit", 0.25, "pausenzeit", 15},
                {"getTyp", 3, "typ", 3}, {"getVonmin1", 6.0, "vonmin1", 360}, {"getBismin1", 9.0, "bismin1", 540},
                {"getVbzeit1", 0.5, "vbzeit1", 30}},
            "getBez", u"Frühstück"_s, "bez", u"Frühstück"_s},
        {"stzson", "zson", "zson_nr", "getZson_nr", "HALB",
            {{"getBez", u"Halber Tag"_s, "bez", u"Halber Tag"_s}, {"getProz", 50, "proz", 50},
                {"getRedurl", 2, "redurl", 2}, {"getZkto", u"NORMAL"_s, "zkto_nr", u"NORMAL"_s},
                {"getZras", u"TAG"_s, "zras_nr", u"TAG"_s}, {"chk_giltamfr", true, "giltamfr", true}},
            "getProz", 100, "proz", 100},
        {"stzras", "zras", "zras_nr", "getZras_nr", "NACHT",
            {{"getBez", u"Nachtraster"_s, "bez", u"Nachtraster"_s}, {"get_vonuhr1", u"22:00 "_s, "vonuhr1", u"22:00"_s},
                {"get_bisuhr1", u"24:00 "_s, "bisuhr1", u"24:00"_s}, {"getZkto1", u"NACHT"_s, "zkto_nr1", u"NACHT"_s},
                {"get_vonuhr2", u"00:00F"_s, "vonuhrfv2", u"F"_s}, {"get_bisuhr2", u"06:00F"_s, "bisuhrfv2", u"F"_s},
                {"chk_fest2", true, "fest2", true}},
            "getBez", u"Nacht"_s, "bez", u"Nacht"_s},
        {"stztag", "ztag", "ztag_nr", "getZtag_nr", "SPAET",
            {{"getBez", u"Spätschicht"_s, "bez", u"Spätschicht"_s},
                {"get_vonsoll1", u"14:00 "_s, "vonsoll1", u"14:00"_s},
                {"get_bissoll1", u"22:00 "_s, "bissoll1", u"22:00"_s}, {"get_sollzeit1", 7.5, "sollzeit1", 450},
                {"getZpau1", u"MITTAG"_s, "zpau_nr1", u"MITTAG"_s}, {"getZras", u"TAG"_s, "zras_nr", u"TAG"_s},
                {"getZkar", u"STEMPEL"_s, "zkar_nr", u"STEMPEL"_s}, {"chk_sollfeiert", true, "sollfeiert", true},
                {"getColor", u"255,128,0"_s, "color", u"255,128,0"_s}},
            "get_sollzeit1", 8.0, "sollzeit1", 480},
        {"strtag", "rtag", "rtag_nr", "getRtag_nr", "RBWE",
            {{"getBez", u"Wochenende"_s, "bez", u"Wochenende"_s}, {"getZras", u"TAG"_s, "zras_nr", u"TAG"_s},
                {"getAnzstd", 12.5, "anzstd", 12.5}},
            "getBez", u"Rufbereitschaft Wochenende"_s, "bez", u"Rufbereitschaft Wochenende"_s},
        {"stzkar", "zkar", "zkar_nr", "getZkar_nr", "RUNDEN",
            {{"getBez", u"Viertelstunde"_s, "bez", u"Viertelstunde"_s}, {"get_rund1", 15, "rund1", 15},
                {"get_zuschl2", -5, "zuschl2", -5}, {"get_fruehuhr1", u"06:00 "_s, "fruehuhr1", u"06:00"_s},
                {"get_twuhr3", u"04:00F"_s, "twfv3", u"F"_s}, {"chk_twricht3", true, "twricht3", true}},
            "get_karenz1", 5, "karenz1", 5},
        {"stzsongrup", "zsongrup", "zsongrup_nr", "getNr", "BRUECKE",
            {{"getBez", u"Brückentage"_s, "bez", u"Brückentage"_s}}, "getBez", u"Brückentage und Betriebsruhe"_s, "bez",
            u"Brückentage und Betriebsruhe"_s},
    };
}

TEST_P(Zeitstamm, EachCardCreatesChangesRefusesADuplicateAndDeletesItsRecord)
{
    stammformenAnmelden();
    for (const Kartenfall &f : kartenfaelle()) {
        SCOPED_TRACE(f.form);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const QString schluessel = QString::fromLatin1(f.schluessel);
        const QString neu = QString::fromLatin1(f.neu);
        interaction().clear();
        bool gezeigt = false;
        // The handler is registered first and runs while the modal card is open. A card that never
        // appears would skip every check inside, so gezeigt is tested after the form has closed.
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            gezeigt = true;
            // The verbs are called by name because the cases share only the base class
            // frmbasisform, and cards and list forms arrive here alike.
            auto verb = [&k](const char *name) { return vz::kl::rufeVerb(&k, name); };
            ASSERT_TRUE(verb("Neu"));
            setzen(k, QString::fromLatin1(f.nummernfeld), neu);
            // without a name nothing is stored
            EXPECT_FALSE(verb("Speichern"));
            EXPECT_EQ(anzahl(tabelle, schluessel, neu), 0);
            for (const auto &[feld, wert, spalte, gespeichert] : f.felder)
                setzen(k, QString::fromLatin1(feld), wert);
            EXPECT_TRUE(verb("Speichern")) << boxen().join(u" | "_s).toStdString();
            for (const auto &[feld, wert, spalte, erwartet] : f.felder) {
                const QVariant v = gelesen(tabelle, schluessel, neu, QString::fromLatin1(spalte));
                // Booleans are compared as such, because SQLite has no boolean type of its own and
                // the text form may differ from the one PostgreSQL gives. Other values are
                // compared as text, which also makes a failure readable.
                if (erwartet.typeId() == QMetaType::Bool)
                    EXPECT_EQ(v.toBool(), erwartet.toBool()) << spalte;
                else
                    EXPECT_EQ(v.toString().toStdString(), erwartet.toString().toStdString()) << spalte;
            }
            // The record is still the current one after its first save, so this second save must
            // update it and not add another row.
            setzen(k, QString::fromLatin1(f.aenderfeld), f.aenderwert);
            EXPECT_TRUE(verb("Speichern"));
            EXPECT_EQ(gelesen(tabelle, schluessel, neu, QString::fromLatin1(f.aenderspalte)).toString().toStdString(),
                f.gespeichertNachAenderung.toString().toStdString());
            // the same code again
            ASSERT_TRUE(verb("Neu"));
            // Again only the code is entered, yet the expected message is the one about the
            // duplicate and not the one about the missing name. The check of the code therefore
            // comes before the check of the name.
            setzen(k, QString::fromLatin1(f.nummernfeld), neu);
            EXPECT_FALSE(verb("Speichern"));
            // The rejected record has to be discarded before another one can be chosen. The count
            // then shows that the row saved first is still the only one with this code.
            EXPECT_TRUE(verb("Verwerfen"));
            EXPECT_EQ(anzahl(tabelle, schluessel, neu), 1);
            // the record saved is chosen (navigation combo or list) and deleted
            if (auto *karte = qobject_cast<frmstammdaten *>(&k)) {
                // Setting the combo's value does not move the card by itself; getcboSuchValid()
                // performs the step that a person's choice would trigger. List forms have no such
                // combo and choose by the row whose column 1 holds the code.
                auto *suche = qobject_cast<getcombobox *>(karte->getcboSuch);
                ASSERT_NE(suche, nullptr);
                suche->setWert(neu);
                karte->getcboSuchValid();
            } else if (auto *liste = qobject_cast<frmstammdatenlisteneu *>(&k)) {
                liste->zeileWaehlen(int(spalte(liste->oleListbox, 1).indexOf(neu)));
            }
            // Makes sure the cursor really stands on the new record before the delete. Otherwise a
            // seeded row could be deleted without the cause being visible.
            EXPECT_EQ(k.cursor(tabelle)->value(schluessel).toString().trimmed().toStdString(), neu.toStdString());
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(verb("Loeschen"));
            EXPECT_EQ(anzahl(tabelle, schluessel, neu), 0);
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.form)));
        EXPECT_TRUE(gezeigt);
        // Comparing the joined texts fixes the number and the order of the messages. Any further
        // question, for instance on leaving the card, would fail here.
        EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
            std::string("Bitte Füllen Sie das Feld Bezeichnung aus! | Diese Nummer ist bereits angelegt ! | Wollen "
                        "Sie diesen Datensatz wirklich löschen ?"));
    }
}

// ---- the lookups of the cards

TEST_P(Zeitstamm, TheCardsLookUpAccountsAndSpecialDaysInTheirOwnTables)
{
    stammformenAnmelden();
    const struct {
        const char *form, *nummer, *feld, *getippt, *tabelle, *schluessel, *spalte;
        // Controls to fill in besides the code, the name and the lookup under test.
        QList<std::pair<const char *, QVariant>> weitere;
    } faelle[] = {
        {"stzras", "getZras_nr", "getZkto1", "NACHT", "zras", "zras_nr", "zkto_nr1",
         {{"get_vonuhr1", u"22:00 "_s}, {"get_bisuhr1", u"24:00 "_s}}},
        {"stzson", "getZson_nr", "getZkto", "NORMAL", "zson", "zson_nr", "zkto_nr", {{"getProz", 100}}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.form);
        interaction().clear();
        QString gezeigt;
        beimDialog<frmstammdaten>([&](frmstammdaten &k) {
            ASSERT_TRUE(k.Neu());
            setzen(k, QString::fromLatin1(f.nummer), u"NEU"_s);
            setzen(k, u"getBez"_s, u"Neu"_s);
            for (const auto &[feld, wert] : f.weitere)
                setzen(k, QString::fromLatin1(feld), wert);
            auto *s = k.findChild<vz::kl::suchenfeld *>(QString::fromLatin1(f.feld));
            ASSERT_NE(s, nullptr);
            // typed and Enter: found in the card's own table of accounts
            eintippen(s->textfeld(), QString::fromLatin1(f.getippt), false);
            // The lookup is operated with real keystrokes here, unlike in setzen(), which picks
            // the key directly. Enter has to find the code in the table of accounts and set it as
            // the key.
            QTest::keyClick(s->textfeld(), Qt::Key_Return);
            EXPECT_EQ(s->schluesselText().trimmed(), QString::fromLatin1(f.getippt));
            EXPECT_TRUE(vz::kl::rufeVerb(&k, "Speichern")) << boxen().join(u" | "_s).toStdString();
            // shown again with its name after the card moved on and back
            k.ErsterSatz();
            // Moving to the first record and back makes the card fill the lookup from the stored
            // code. The text read next can therefore not be a leftover of the typing.
            qobject_cast<getcombobox *>(k.getcboSuch)->setWert(u"NEU"_s);
            k.getcboSuchValid();
            gezeigt = s->text();
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.form)));
        EXPECT_EQ(gelesen(QString::fromLatin1(f.tabelle), QString::fromLatin1(f.schluessel), u"NEU"_s,
                          QString::fromLatin1(f.spalte))
                      .toString(),
                  QString::fromLatin1(f.getippt));
        EXPECT_TRUE(gezeigt.startsWith(QString::fromLatin1(f.getippt))) << gezeigt.toStdString();
        // The code alone would also be shown by a lookup that failed to find its row. The name can
        // come only from the account itself: NACHT has to bring Nachtzuschlag and NORMAL
        // Normalstunden.
        EXPECT_TRUE(gezeigt.contains(QByteArray(f.getippt) == "NACHT" ? u"Nachtzuschlag"_s : u"Normalstunden"_s))
            << gezeigt.toStdString();
    }
}

// ---- the delete guards

// A stored row of another table names a seeded record: its form refuses the
// deletion with the message naming the place, and the record stays.
struct Schutzfall {
    const char *form;
    const char *tabelle, *schluessel, *code; // the record
    const char *wort; // the record's word in the message
    // Each entry is a table name and a row. The rows are inserted before the form opens and
    // deleted again afterwards.
    QList<std::pair<const char *, vz::db::RowValues>> zeilen; // the rows that name it
    // The places in the order in which the message lists them, which need not be the order of the
    // inserted rows: the first case inserts the special day before the grid, but the message names
    // Zeitraster first.
    QStringList orte;
};

QList<Schutzfall> schutzfaelle()
{
    // The references often sit in a later column of a numbered group, such as zkto_nr3, zpau_nr2
    // or pzmod_nr3, or in a column with its own name such as fezras_nr. A guard that looks only at
    // the first column would let these deletions pass. In zktosumm the code is not a column value
    // at all but part of a line in the text beweg.
    return {
        {"stzkto", "zkto", "zkto_nr", "NORMAL", "Zeitkonto",
            {{"zson", werte({{"zson_nr", u"URLAUB"_s}, {"zkto_nr", u"NORMAL"_s}})},
                {"zras", werte({{"zras_nr", u"R2"_s}, {"zkto_nr3", u"NORMAL"_s}})}},
            {u"Zeitraster"_s, u"Sondertage"_s}},
        {"stzkto", "zkto", "zkto_nr", "NACHT", "Zeitkonto",
            {{"zktosumm", werte({{"zkto_nr", u"S1"_s}, {"beweg", u"+NORMAL\r\n-NACHT     0,5\r\n"_s}})},
                {"aart", werte({{"aart_nr", u"A1"_s}, {"zkto_nr", u"NACHT"_s}})},
                {"zeitwert", werte({{"pers_nr", u"P1"_s}, {"zkto_nr", u"NACHT"_s}, {"wert", 30}})}},
            {u"Zeitkontensummen"_s, u"Tätigkeiten"_s, u"Zeitwerte"_s}},
        {"stzpau", "zpau", "zpau_nr", "MITTAG", "Pausenmodell",
            {{"ztag", werte({{"ztag_nr", u"T2"_s}, {"zpau_nr2", u"MITTAG"_s}})}}, {u"Tagesmodelle"_s}},
        {"stzras", "zras", "zras_nr", "TAG", "Zeitraster",
            {{"rtag", werte({{"rtag_nr", u"RB2"_s}, {"fezras_nr", u"TAG"_s}})}}, {u"Rufbereitschaftstage"_s}},
        {"stzson", "zson", "zson_nr", "FEIERTAG", "Sondertag",
            {{"zkal", werte({{"datum", QDate(2026, 12, 25)}, {"zson_nr", u"FEIERTAG"_s}, {"bez", u"Weihnachten"_s}})},
                {"zpla", werte({{"pers_nr", u"P1"_s}, {"zson_nr2", u"FEIERTAG"_s}})}},
            {u"Kalendarium"_s, u"Tagesplanung"_s}},
        {"stztag", "ztag", "ztag_nr", "FRUEH", "Tagesmodell",
            {{"zmodtage", werte({{"zmod_nr", u"WOCHE"_s}, {"lfd_nr", 1}, {"ztag_nr", u"FRUEH"_s}})},
                {"zeit", werte({{"pers_nr", u"P1"_s}, {"ztag_nr", u"FRUEH"_s}})}},
            {u"Zeitmodelle"_s, u"Zeiterfassung"_s}},
        {"strtag", "rtag", "rtag_nr", "RBWOCHE", "Rufbereitschaftstag",
            {{"rmodtage", werte({{"rmod_nr", u"RM"_s}, {"lfd_nr", 1}, {"rtag_nr", u"RBWOCHE"_s}})}},
            {u"Rufbereitschaftsmodelle"_s}},
        {"stzkar", "zkar", "zkar_nr", "STEMPEL", "Stempelregel",
            {{"ztag", werte({{"ztag_nr", u"T3"_s}, {"zkar_nr", u"STEMPEL"_s}})}}, {u"Tagesmodelle"_s}},
        {"stzmod", "zmod", "zmod_nr", "WOCHE", "Zeitmodell",
            {{"pers", werte({{"pers_nr", u"P9"_s}, {"pzmod_nr3", u"WOCHE"_s}})}}, {u"Personal"_s}},
    };
}

TEST_P(Zeitstamm, EachDeleteGuardNamesThePlacesThatHoldTheRecordAndKeepsIt)
{
    stammformenAnmelden();
    for (const Schutzfall &f : schutzfaelle()) {
        SCOPED_TRACE(std::string(f.form) + " " + f.code);
        // The rows must be stored before the form is opened, so that the guard finds them when the
        // delete is asked for.
        for (const auto &[tabelle, zeile] : f.zeilen)
            einfuegen(QString::fromLatin1(tabelle), zeile);
        interaction().clear();
        const QString code = QString::fromLatin1(f.code);
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            // Most of these forms are cards with a navigation combo; the accounts are managed in a
            // list form and need their row selected instead.
            if (auto *karte = qobject_cast<frmstammdaten *>(&k)) {
                qobject_cast<getcombobox *>(karte->getcboSuch)->setWert(code);
                karte->getcboSuchValid();
                EXPECT_EQ(karte->hauptTabelle()->value(QString::fromLatin1(f.schluessel)).toString().trimmed(), code);
            } else if (auto *u = qobject_cast<stzkto *>(&k)) {
                const int z = int(spalte(u->oleListbox, 1).indexOf(code));
                ASSERT_GE(z, 0);
                u->oleListbox->setListIndex(z);
                // setListIndex() marks the row; the Click signal is sent by hand to make the form
                // take over the choice, as a mouse click would.
                emit u->oleListbox->Click();
            }
            // No answer is prepared, because the guard has to refuse before the confirmation is
            // asked. The comparison of the messages confirms that only the refusal appeared.
            EXPECT_FALSE(vz::kl::rufeVerb(&k, "Loeschen"));
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.form)));
        // The message separates its parts with bare carriage returns, without line feeds, and
        // gives each place a line of its own.
        EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
            (QString::fromLatin1(f.wort) + u" bereits zugeordnet bei\r\r"_s + f.orte.join(u'\r')
                + u"\r\rDer Löschvorgang wird abgebrochen!"_s)
                .toStdString());
        EXPECT_EQ(anzahl(QString::fromLatin1(f.tabelle), QString::fromLatin1(f.schluessel), code), 1);
        // the next case starts without these rows
        for (const auto &[tabelle, zeile] : f.zeilen) {
            // The condition is built from all columns of the inserted row, so only that row is
            // removed. This matters because two cases use the same account table, and rows left
            // over would add places to the next message. The local list werte hides the helper
            // function of that name inside this loop.
            QStringList bedingung;
            QList<QVariant> werte;
            for (auto it = zeile.begin(); it != zeile.end(); ++it) {
                bedingung.append(u"\"%1\" = ?"_s.arg(it.key()));
                werte.append(it.value());
            }
            ASSERT_TRUE(
                programm
                    ->execute(vz::db::Query(
                        u"DELETE FROM {%1} WHERE %2"_s.arg(QLatin1String(tabelle), bedingung.join(u" AND "_s)), werte))
                    .ok());
        }
    }
}

// A place that names the code in a setting counts as well.
TEST_P(Zeitstamm, AnAccountASettingNamesIsNotDeleted)
{
    stammformenAnmelden();
    // No stored row names NORMAL in this case, since the seeds hold no reference to it. The
    // refusal can come only from this setting, and the message reports it as Einstellungen.
    env.set(u"zkto_ueberstunden"_s, u"NORMAL"_s);
    beimDialog<stzkto>([&](stzkto &u) {
        u.oleListbox->setListIndex(int(spalte(u.oleListbox, 1).indexOf(u"NORMAL"_s)));
        emit u.oleListbox->Click();
        EXPECT_FALSE(u.Loeschen());
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzkto"_s));
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Zeitkonto bereits zugeordnet bei\r\rEinstellungen\r\rDer Löschvorgang wird abgebrochen!"));
}

// ---- sum accounts

TEST_P(Zeitstamm, ASumAccountsMembersAreWrittenAsTheSumEvaluationReadsThem)
{
    stammformenAnmelden();
    QString nachFehlern;
    beimDialog<stzktosumm>([&](stzktosumm &k) {
        ASSERT_TRUE(k.Neu());
        setzen(k, u"getZkto_nr"_s, u"SUMME"_s);
        setzen(k, u"getBez"_s, u"Bewertete Stunden"_s);
        k.gliedHinzufuegen(u"+"_s, u"NORMAL"_s, u"1.5"_s); // a dot is no decimal point here
        // The factor is checked on saving and not when the member is added. The faulty member
        // therefore stays in the grid and has to be removed before the next one is tried.
        EXPECT_FALSE(k.Speichern());
        // Members are counted from 0 here, while the message speaks of Zeile 1.
        k.gliedEntfernen(0);
        k.gliedHinzufuegen(u"+"_s, u"WEG"_s, QString()); // no such account
        EXPECT_FALSE(k.Speichern());
        k.gliedEntfernen(0);
        // Read at this point because a valid save follows. An empty name shows that neither
        // refused attempt left a row behind.
        nachFehlern = gelesen(u"zktosumm"_s, u"zkto_nr"_s, u"SUMME"_s, u"bez"_s).toString();
        k.gliedHinzufuegen(u"+"_s, u"NORMAL"_s, u"1,5"_s);
        k.gliedHinzufuegen(u"-"_s, u"NACHT"_s, u"0,25"_s);
        // NACHT appears twice, once deducted and once added: members are separate lines, and an
        // account may occur in more than one. The factor 1 is not written out, so this line is
        // stored as the sign and the code alone.
        k.gliedHinzufuegen(u"+"_s, u"NACHT"_s, u"1"_s);
        EXPECT_TRUE(k.Speichern());
        // The count after saving shows that the stored text was parsed back into three members,
        // the one without a factor included.
        EXPECT_EQ(k.grdGlieder->rowCount(), 3) << "the members shown again from what was stored";
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzktosumm"_s));
    EXPECT_TRUE(nachFehlern.isEmpty()) << "nothing stored while a member was refused";
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Zeile 1: der Faktor „1.5“ ist keine Zahl über 0 (mit Dezimalkomma, etwa 1,5). | "
                    "Zeile 1: das Zeitkonto „WEG“ ist nicht angelegt."));
    // (read back trimmed: the last line ends in CR LF too)
    EXPECT_EQ(gelesen(u"zktosumm"_s, u"zkto_nr"_s, u"SUMME"_s, u"beweg"_s).toString().toStdString(),
        std::string("+NORMAL    1,5\r\n-NACHT     0,25\r\n+NACHT"));

    // the sum evaluation weighs each member by exactly the factor typed
    const QDate tag(2026, 3, 16);
    einfuegen(u"zeitwert"_s, werte({{"pers_nr", u"P1"_s}, {"datum", tag}, {"zkto_nr", u"NORMAL"_s}, {"wert", 60}}));
    einfuegen(u"zeitwert"_s, werte({{"pers_nr", u"P1"_s}, {"datum", tag}, {"zkto_nr", u"NACHT"_s}, {"wert", 40}}));
    vz::mt::Kontext kontext(*programm);
    // The members give 60 x 1.5 = 90, minus 40 x 0.25 = 10, plus 40 x 1, together 120. A comma
    // misread in a factor, or the line without a factor counted as 0, would change the result.
    EXPECT_DOUBLE_EQ(mtZeitSummen(kontext, u"P1"_s, tag, u"SUMME"_s), 60 * 1.5 - 40 * 0.25 + 40);
}

// ---- cycle models

TEST_P(Zeitstamm, ATimeModelsCycleHoldsItsDaysAndGivesTheDayModelOfEachDay)
{
    stammformenAnmelden();
    QStringList gesehen;
    beimDialog<stzmod>([&](stzmod &k) {
        ASSERT_TRUE(k.Neu());
        setzen(k, u"getNr"_s, u"SCHICHT"_s);
        setzen(k, u"getBez"_s, u"Schichtwoche"_s);
        // Setting the length resizes the grid and renames the kind of model: 14 days give
        // Doppelwochenmodell, 7 give Wochenmodell. Each pair is recorded in gesehen as text and
        // compared after the form has closed.
        setzen(k, u"getTage"_s, 14);
        gesehen << QString::number(k.grdTage->rowCount()) + u' ' + k.labArt->text();
        // The first argument is the day of the cycle and counts from 1, the same number that the
        // message about day 5 shows.
        k.setTagWert(1, u"FRUEH"_s);
        k.setTagWert(3, u"NACHTD"_s);
        k.setTagWert(10, u"FRUEH"_s);
        // a day model that does not exist
        k.setTagWert(5, u"WEG"_s);
        EXPECT_FALSE(k.Speichern());
        // An empty code is valid and means a day without a day model, so clearing day 5 is enough
        // for the save to pass.
        k.setTagWert(5, QString());
        EXPECT_TRUE(k.Speichern());
        // shortening asks before it drops a named day: no keeps the length
        interaction().answer(Answer::No);
        // Day 10 holds FRUEH and would be lost at 7 days, which is why the form asks. After No the
        // grid still has its 14 rows and the old kind.
        setzen(k, u"getTage"_s, 7);
        gesehen << QString::number(k.grdTage->rowCount()) + u' ' + k.labArt->text();
        interaction().answer(Answer::Yes);
        setzen(k, u"getTage"_s, 7);
        gesehen << QString::number(k.grdTage->rowCount()) + u' ' + k.labArt->text();
        EXPECT_TRUE(k.Speichern());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzmod"_s));
    EXPECT_EQ(gesehen.join(u'|'), u"14 Doppelwochenmodell|14 Doppelwochenmodell|7 Wochenmodell"_s);
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Tag 5: das Tagesmodell „WEG“ ist nicht angelegt. | Die Tage 10 sind belegt und werden "
                    "entfernt. Wollen Sie das Modell verkürzen ? | Die Tage 10 sind belegt und werden "
                    "entfernt. Wollen Sie das Modell verkürzen ?"));
    // All seven days are stored, although only days 1 and 3 name a day model. The rows of days 8
    // to 14, written by the first save, must be gone as well.
    EXPECT_EQ(storedCount(u"zmodtage"_s, u"zmod_nr = 'SCHICHT'"_s), 7) << "exactly the days of the cycle";

    // a person on that model from a Monday: each day gets the day model of its cycle day
    einfuegen(u"pers"_s, werte({{"pers_nr", u"P1"_s}, {"pzmod_nr1", u"SCHICHT"_s}, {"pzmod_nr1d", QDate(2015, 1, 5)}}));
    auto &sitzung = session();
    auto &pers = use(sitzung, u"pers"_s);
    // The day model is worked out for the person in the current row of the cursor pers. The cursor
    // must therefore stand on a row before the loop, and the context has to use the same session.
    VZ_ASSERT_OK(pers.first());
    vz::mt::Kontext kontext(sitzung);
    // From 5 January 2015 to 16 March 2026 there are 4088 days, which is 584 full weeks, so that
    // Monday is cycle day 1. The 17th is day 2 and has no model, the 18th is day 3. The 23rd is
    // day 1 again only because the cycle was shortened; with 14 days it would be the empty day 8.
    const struct {
        QDate datum;
        const char *modell;
    } tage[] = {{QDate(2026, 3, 16), "FRUEH"}, {QDate(2026, 3, 17), ""}, {QDate(2026, 3, 18), "NACHTD"},
        {QDate(2026, 3, 23), "FRUEH"}};
    for (const auto &t : tage)
        EXPECT_EQ(mtTagesmodell(kontext, u"pers"_s, t.datum).geplant().trimmed().toStdString(), t.modell)
            << t.datum.toString().toStdString();
}

TEST_P(Zeitstamm, AnOnCallModelTakesOnCallDaysAndKeineRb)
{
    stammformenAnmelden();
    beimDialog<stzmod>([&](stzmod &k) {
        // The entry strmod opens the same class as stzmod, and the name under which it is opened
        // decides the title, the tables and the kind of days it accepts.
        EXPECT_EQ(k.windowTitle(), u"Rufbereitschaftsmodelle"_s);
        ASSERT_TRUE(k.Neu());
        setzen(k, u"getNr"_s, u"RBW"_s);
        setzen(k, u"getBez"_s, u"Bereitschaftswoche"_s);
        setzen(k, u"getTage"_s, 7);
        k.setTagWert(1, u"RBWOCHE"_s);
        // KEINE RB is not a seeded on-call day, yet the save accepts it. Other unknown codes are
        // refused, as the preceding case shows for the time models.
        k.setTagWert(2, u"KEINE RB"_s);
        EXPECT_TRUE(k.Speichern());
        // deleted with its days
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"strmod"_s));
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(), std::string("Wollen Sie diesen Datensatz wirklich löschen ?"));
    // No on-call model is seeded, so both tables must be empty again. A day row left behind would
    // show in the second count.
    EXPECT_EQ(storedCount(u"rmod"_s), 0);
    EXPECT_EQ(storedCount(u"rmodtage"_s), 0);
}

// ---- the account overview and its detail

TEST_P(Zeitstamm, TheAccountOverviewCreatesChangesRefusesAReversedSeasonAndDeletes)
{
    stammformenAnmelden();
    QStringList liste;
    beimDialog<stzkto>([&](stzkto &u) {
        // a new account whose season ends before it starts, then one that holds
        beimDialog<stzktobe>([&](stzktobe &d) {
            // The detail is a dialog opened from within the overview, so its handler is registered
            // inside the handler of the overview and before the verb that opens it.
            setzen(d, u"getNr"_s, u"SOMMER"_s);
            setzen(d, u"getBez"_s, u"Sommerzuschlag"_s);
            setzen(d, u"getTyp"_s, 4);
            for (const char *tag : {"chk_giltammo", "chk_giltamdi", "chk_giltammi", "chk_giltamdo", "chk_giltamfr"})
                setzen(d, QString::fromLatin1(tag), true);
            setzen(d, u"getGiltvon"_s, u"01.09"_s);
            setzen(d, u"getGiltbis"_s, u"01.05"_s);
            // Start and end are given as day and month without a year, and an end before the start
            // is refused instead of being read as a season across the turn of the year. The detail
            // stays open, so the dates can be corrected and saved.
            EXPECT_FALSE(d.Speichern());
            setzen(d, u"getGiltvon"_s, u"01.05"_s);
            setzen(d, u"getGiltbis"_s, u"30.09"_s);
            EXPECT_TRUE(d.Speichern());
        });
        EXPECT_TRUE(u.Neu());
        // The list is read right after Neu() returns and must already contain the new account in
        // its place by code.
        liste = spalte(u.oleListbox, 1);
        // the kind changed in the detail of the row chosen
        beimDialog<stzktobe>([&](stzktobe &d) {
            EXPECT_FALSE(d.getNr->isEnabled());
            setzen(d, u"getKbez"_s, u"Sommer"_s);
            EXPECT_TRUE(d.Speichern());
        });
        // No row is selected between Neu() and this call. The change arrives at SOMMER, which
        // shows that the overview stands on the account just created.
        EXPECT_TRUE(u.Bearbeiten());
        EXPECT_EQ(gelesen(u"zkto"_s, u"zkto_nr"_s, u"SOMMER"_s, u"kbez"_s).toString(), u"Sommer"_s);
        // Only the short name was changed, so the kind entered at the creation must survive the
        // second save.
        EXPECT_EQ(gelesen(u"zkto"_s, u"zkto_nr"_s, u"SOMMER"_s, u"typ"_s).toInt(), 4);
        // a second account of the same code
        beimDialog<stzktobe>([&](stzktobe &d) {
            setzen(d, u"getNr"_s, u"SOMMER"_s);
            setzen(d, u"getBez"_s, u"doppelt"_s);
            EXPECT_FALSE(d.Speichern());
            // The rejected entry is discarded first, so that leaving the detail does not ask about
            // unsaved data; such a question would appear in the list of messages.
            d.Verwerfen();
            EXPECT_TRUE(d.Verlassen());
        });
        u.Neu();
        interaction().answer(Answer::Yes);
        // The abandoned second entry must not have moved the choice: the delete still has to hit
        // SOMMER, and the count at the end of the case checks it.
        EXPECT_TRUE(u.Loeschen());
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzkto"_s));
    EXPECT_EQ(liste.join(u','), u"NACHT,NORMAL,SOMMER"_s);
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Das Ende des Gültigkeitszeitraums liegt vor seinem Beginn; das Zeitkonto würde nie "
                    "gelten. | Diese Nummer ist bereits angelegt ! | Wollen Sie diesen Datensatz wirklich "
                    "löschen?"));
    EXPECT_EQ(anzahl(u"zkto"_s, u"zkto_nr"_s, u"SOMMER"_s), 0);
}

TEST_P(Zeitstamm, AStoredAccountOfAnotherKindIsShownAndKeptWhenChanged)
{
    // Kind 2 stands for an account stored with a kind that the detail has no name for. It is
    // inserted directly, since the case is about data that already exists.
    einfuegen(u"zkto"_s, werte({{"zkto_nr", u"ALT"_s}, {"bez", u"Altes Konto"_s}, {"typ", 2}}));
    stammformenAnmelden();
    QString art;
    beimDialog<stzkto>([&](stzkto &u) {
        u.oleListbox->setListIndex(int(spalte(u.oleListbox, 1).indexOf(u"ALT"_s)));
        emit u.oleListbox->Click();
        beimDialog<stzktobe>([&](stzktobe &d) {
            // The combo shows such a kind as "Art" with its number. A combo without a matching
            // entry could otherwise write a different kind back when something else on the form is
            // saved.
            art = d.getTyp->currentText();
            setzen(d, u"getKbez"_s, u"alt"_s);
            EXPECT_TRUE(d.Speichern());
        });
        EXPECT_TRUE(u.Bearbeiten());
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzkto"_s));
    EXPECT_EQ(art, u"Art 2"_s);
    EXPECT_EQ(gelesen(u"zkto"_s, u"zkto_nr"_s, u"ALT"_s, u"typ"_s).toInt(), 2);
    EXPECT_EQ(gelesen(u"zkto"_s, u"zkto_nr"_s, u"ALT"_s, u"kbez"_s).toString(), u"alt"_s);
}

TEST_P(Zeitstamm, AnAccountEnteredInTheDetailAppliesOnTheDaysTheUserMeant)
{
    stammformenAnmelden();
    beimDialog<stzkto>([&](stzkto &u) {
        beimDialog<stzktobe>([&](stzktobe &d) {
            setzen(d, u"getNr"_s, u"SOMMER"_s);
            setzen(d, u"getBez"_s, u"Sommerzuschlag"_s);
            for (const char *tag : {"chk_giltammo", "chk_giltamfr"})
                setzen(d, QString::fromLatin1(tag), true);
            setzen(d, u"getGiltvon"_s, u"01.05"_s);
            setzen(d, u"getGiltbis"_s, u"30.09"_s);
            EXPECT_TRUE(d.Speichern());
        });
        EXPECT_TRUE(u.Neu());
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzkto"_s));
    vz::mt::Kontext kontext(*programm);
    // Both conditions have to hold, the ticked weekday and the season from 1 May to 30 September.
    // 5 May lies in the season but is a Tuesday; 2 October is a Friday but falls after the end.
    // The boundary day 1 May counts as inside.
    const struct {
        QDate datum;
        bool gilt;
    } tage[] = {{QDate(2026, 5, 1), true}, // Friday, first day of the season
        {QDate(2026, 5, 4), true}, // Monday
        {QDate(2026, 5, 5), false}, // Tuesday
        {QDate(2026, 9, 28), true}, // Monday
        {QDate(2026, 10, 2), false}, // Friday after the season
        {QDate(2027, 4, 30), false}}; // Friday before it
    for (const auto &t : tage)
        EXPECT_EQ(mtGiltamZkto(kontext, u"SOMMER"_s, t.datum, false), t.gilt) << t.datum.toString().toStdString();
}

// ---- the day model, its pause rules and its grid as the engine reads them

TEST_P(Zeitstamm, ADayModelWithTwoSpansTwoPauseRulesAndAGridGivesTheMinutesMeant)
{
    stammformenAnmelden();
    // Wraps the steps common to the four masters: open by name, start a record, fill it, save and
    // leave. The action is copied into the handler, which runs while oeffneForm() is active.
    auto mitForm = [this](const char *name, std::function<void(frmbasisform &)> handlung) {
        beimDialog<frmbasisform>([handlung](frmbasisform &k) {
            ASSERT_TRUE(vz::kl::rufeVerb(&k, "Neu"));
            handlung(k);
            EXPECT_TRUE(vz::kl::rufeVerb(&k, "Speichern"));
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(name)));
    };
    // The pause rules and the grid are created before the day model, because the day model refers
    // to them by their codes P30, P15 and R1.
    mitForm("stzpau", [](frmbasisform &k) {
        setzen(k, u"getZpau_nr"_s, u"P30"_s);
        setzen(k, u"getBez"_s, u"Mittag"_s);
        setzen(k, u"get_vonpause"_s, u"12:00 "_s);
        setzen(k, u"get_bispause"_s, u"13:00 "_s);
        setzen(k, u"getPausenzeit"_s, 0.5);
    });
    mitForm("stzpau", [](frmbasisform &k) {
        setzen(k, u"getZpau_nr"_s, u"P15"_s);
        setzen(k, u"getBez"_s, u"Frühstück"_s);
        setzen(k, u"get_vonpause"_s, u"09:00 "_s);
        setzen(k, u"get_bispause"_s, u"09:15 "_s);
        setzen(k, u"getPausenzeit"_s, 0.25);
    });
    mitForm("stzras", [](frmbasisform &k) {
        setzen(k, u"getZras_nr"_s, u"R1"_s);
        setzen(k, u"getBez"_s, u"Tag und Abend"_s);
        setzen(k, u"get_vonuhr1"_s, u"06:00 "_s);
        setzen(k, u"get_bisuhr1"_s, u"18:00 "_s);
        setzen(k, u"getZkto1"_s, u"NORMAL"_s);
        setzen(k, u"get_vonuhr2"_s, u"18:00 "_s);
        setzen(k, u"get_bisuhr2"_s, u"24:00 "_s);
        setzen(k, u"getZkto2"_s, u"NACHT"_s);
    });
    mitForm("stztag", [](frmbasisform &k) {
        setzen(k, u"getZtag_nr"_s, u"GETEILT"_s);
        setzen(k, u"getBez"_s, u"Geteilter Dienst"_s);
        setzen(k, u"get_vonsoll1"_s, u"07:00 "_s);
        setzen(k, u"get_bissoll1"_s, u"12:00 "_s);
        setzen(k, u"get_sollzeit1"_s, 4.75);
        setzen(k, u"get_vonsoll2"_s, u"13:00 "_s);
        setzen(k, u"get_bissoll2"_s, u"19:30 "_s);
        setzen(k, u"get_sollzeit2"_s, 6.25);
        setzen(k, u"getZpau1"_s, u"P30"_s);
        setzen(k, u"getZpau2"_s, u"P15"_s);
        setzen(k, u"getZras"_s, u"R1"_s);
    });
    // None of the four forms may have shown a message, so the minutes checked below come from
    // entries that were accepted as they were.
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

    vz::mt::Kontext kontext(*programm);
    const QDate tag(2026, 3, 17);
    // Fills mxZtag in the context, and the following reads take their codes from it. The order
    // therefore matters: first the day model, then its pause rules and its grid.
    ASSERT_TRUE(mtZtagLesen(kontext, u"GETEILT"_s, tag));
    // The hours entered arrive at the engine as minutes: 4.75 x 60 = 285 for the first span and
    // 6.25 x 60 = 375 for the second.
    EXPECT_EQ(kontext.mxZtag.sollzeit1, 285);
    EXPECT_EQ(kontext.mxZtag.sollzeit2, 375);
    EXPECT_EQ(kontext.mxZtag.vonsoll2.trimmed(), u"13:00"_s);
    // Loads both pause rules into the context before mtPause() is asked for the minutes between
    // 07:00 and 19:30.
    ASSERT_TRUE(mtZpauLesen(kontext, kontext.mxZtag.zpau_nr1, kontext.mxZtag.zpau_nr2));
    // both pause windows lie in the day: 30 and 15 minutes
    EXPECT_EQ(mtPause(kontext, kontext.mxZtag.zpau_nr1, kontext.mxZtag.zpau_nr2, u"07:00 "_s, u"19:30 "_s), 45);
    ASSERT_TRUE(mtZrasLesen(kontext, kontext.mxZtag.zras_nr));
    const auto &i1 = kontext.mxZras.intervalle[0];
    const auto &i2 = kontext.mxZras.intervalle[1];
    // From 06:00 to 18:00 are 720 minutes. The second interval gives 360 only if its end 24:00 is
    // read as the end of the day; read as midnight at the start of the day, the difference would
    // be negative.
    EXPECT_EQ(vz::mt::Uhrzeit::lesen(i1.bis()) - vz::mt::Uhrzeit::lesen(i1.von()), 720);
    EXPECT_EQ(vz::mt::Uhrzeit::lesen(i2.bis()) - vz::mt::Uhrzeit::lesen(i2.von()), 360) << "up to the open end";
    EXPECT_EQ(i2.zkto_nr.trimmed(), u"NACHT"_s);
}

// ---- the holiday calendar

TEST_P(Zeitstamm, AHolidayEnteredOncePerDateGivesItsKind)
{
    stammformenAnmelden();
    QStringList jahr;
    beimDialog<stzkal>([&](stzkal &k) {
        ASSERT_TRUE(k.Neu());
        setzen(k, u"getDatum"_s, QDate(2026, 12, 25));
        setzen(k, u"getZson"_s, u"FEIERTAG"_s);
        setzen(k, u"getBez"_s, u"1. Weihnachtstag"_s);
        EXPECT_TRUE(k.Speichern());
        // the same date again, and one without a name
        ASSERT_TRUE(k.Neu());
        setzen(k, u"getDatum"_s, QDate(2026, 12, 25));
        setzen(k, u"getZson"_s, u"FEIERTAG"_s);
        setzen(k, u"getBez"_s, u"doppelt"_s);
        // The name differs and the kind is allowed, so the date alone causes the refusal: a date
        // can hold one holiday.
        EXPECT_FALSE(k.Speichern());
        // The refused record is still open and is corrected in place. With the date now free, the
        // empty name is the next thing to stop the save, and the third attempt passes.
        setzen(k, u"getDatum"_s, QDate(2026, 12, 26));
        setzen(k, u"getBez"_s, QString());
        EXPECT_FALSE(k.Speichern());
        setzen(k, u"getBez"_s, u"2. Weihnachtstag"_s);
        EXPECT_TRUE(k.Speichern());
        // Reads the date from column 0 and the name from column 2 of the grid. The expected text
        // also fixes the order by date and shows that the refused entries left no row.
        for (int z = 0; z < k.grdFeiertage->rowCount(); ++z)
            jahr << k.grdFeiertage->item(z, 0)->text() + u' ' + k.grdFeiertage->item(z, 2)->text();
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stzkal"_s));
    EXPECT_EQ(jahr.join(u'|'), u"25.12.2026 1. Weihnachtstag|26.12.2026 2. Weihnachtstag"_s);
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Für den 25.12.2026 ist bereits ein Feiertag eingetragen. | Bitte Füllen Sie das Feld "
                    "Bezeichnung aus!"));
    EXPECT_EQ(storedCount(u"zkal"_s), 2);
    // The reader returns the code of the special day, not the name of the holiday. A date without
    // an entry gives an empty text.
    EXPECT_EQ(mtFeiertag(*programm, QDate(2026, 12, 25)), u"FEIERTAG"_s);
    EXPECT_EQ(mtFeiertag(*programm, QDate(2026, 12, 27)), QString());
}

// ---- the entries of the start mask

TEST_P(Zeitstamm, EachEntryOfTheTimeMastersOpensItsForm)
{
    stammformenAnmelden();
    // Two registrations are needed: the first makes the forms available by name, the second
    // provides the flyout whose entries open them.
    systemmaskeFlyoutsAnmelden();
    // The parent is declared before the panel, so the panel is destroyed first and detaches
    // itself. In the reverse order the parent would delete its child, and the unique_ptr would
    // delete it a second time.
    QWidget eltern;
    std::unique_ptr<QWidget> panel(vz::kl::flyoutErzeugen(u"systemmaske_zeitvorgaben"_s, &eltern));
    auto *flyout = qobject_cast<startmaskeflyout *>(panel.get());
    ASSERT_NE(flyout, nullptr);
    const struct {
        const char *eintrag, *form;
    } eintraege[] = {{"labMenue2_1", "stzmod"}, {"labMenue2_2", "stztag"}, {"labMenue2_4", "stzkto"},
        {"labMenue2_5", "stzktosumm"}, {"Labstartmaske1", "stzpau"}, {"Labstartmaske2", "stzras"},
        {"Labstartmaske13", "stzkar"}, {"Labstartmaske3", "stzson"}, {"Labstartmaske4", "stzsongrup"},
        {"Labstartmaske5", "stlobe"}, {"Labstartmaske12", "stzkal"}, {"Labstartmaske7", "strtag"},
        {"Labstartmaske8", "strmod"}};
    for (const auto &e : eintraege) {
        SCOPED_TRACE(e.eintrag);
        QString geoeffnet;
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            // The object name identifies the form, because strmod and stzmod share one class and
            // the type could not tell them apart. An entry that opens nothing leaves geoeffnet
            // empty and fails the comparison.
            geoeffnet = k.objectName();
            EXPECT_TRUE(k.Verlassen());
        });
        labstartmaske *eintrag = flyout->eintrag(QString::fromLatin1(e.eintrag));
        ASSERT_NE(eintrag, nullptr);
        eintrag->Click();
        EXPECT_EQ(geoeffnet.toStdString(), e.form);
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// ---- the surcharges of the rates

TEST_P(Zeitstamm, SurchargesComeBackFromTheRateReaderAroundTheirValidFromDates)
{
    // The person has to exist before the detail can pick P1 in its lookup. P2, asked for further
    // down, needs no row, since it serves only as a person without a surcharge of its own.
    einfuegen(u"pers"_s, werte({{"pers_nr", u"P1"_s}, {"name1", u"Berger"_s}}));
    stammformenAnmelden();
    auto zuschlag = [this](stlobe &u, const QString &person, const QDate &ab, int typ, double wert) {
        beimDialog<stlobebe>([&](stlobebe &d) {
            setzen(d, u"getZkto"_s, u"NACHT"_s);
            setzen(d, u"getPers"_s, person);
            setzen(d, u"getGiltab"_s, ab);
            setzen(d, u"getTyp"_s, typ);
            setzen(d, u"getEwert"_s, wert);
            // A refused save leaves the detail open. It is discarded and left here, otherwise
            // Neu() in the overview would not return.
            if (!d.Speichern()) {
                d.Verwerfen();
                EXPECT_TRUE(d.Verlassen());
            }
        });
        u.Neu();
    };
    QStringList liste;
    beimDialog<stlobe>([&](stlobe &u) {
        // An empty person makes the row general, and the list shows it as Standard. Kinds 5 and 6
        // appear as Prozent and Betrag.
        zuschlag(u, QString(), QDate(2026, 1, 1), 5, 25);
        zuschlag(u, u"P1"_s, QDate(2026, 3, 1), 6, 3.5);
        // Kind and amount differ from the first row and still the save is refused, because only
        // account, person and date form the key. The list read afterwards must hold two rows.
        zuschlag(u, QString(), QDate(2026, 1, 1), 6, 1); // the same person, account and date again
        for (int z = 0; z < u.oleListbox->ListCount(); ++z)
            liste << u.oleListbox->CellText(z, 2) + u' ' + u.oleListbox->CellText(z, 3) + u' '
                    + u.oleListbox->CellText(z, 4);
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stlobe"_s));
    EXPECT_EQ(liste.join(u'|'), u"Standard 01.01.2026 Prozent|P1 01.03.2026 Betrag"_s);
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(),
        std::string("Für dieses Zeitkonto, diese Person und dieses Datum ist bereits ein Zuschlag angelegt."));
    // A row applies from its own date on, and the person's own row takes precedence over the
    // general one. P1 gets 3.5 on 16 March from the row of 1 March, but 25 on 27 February, when
    // only the general row of 1 January applies.
    const struct {
        const char *person;
        QDate datum;
        int typ;
        double wert;
    } faelle[] = {{"P1", QDate(2026, 3, 16), 6, 3.5}, // the person's own row from its date
        {"P1", QDate(2026, 2, 27), 5, 25}, // before it the general row
        {"P2", QDate(2026, 3, 16), 5, 25}, // another person: the general row
        {"P1", QDate(2025, 12, 31), 0, 0}}; // before every row: none
    // the rate reader reads through the caller's open `lobe`
    use(*programm, u"lobe"_s);
    for (const auto &f : faelle) {
        const QList<bhLobeZeile> z = bhlobe(QString::fromLatin1(f.person), u"NACHT"_s, f.datum);
        // An empty result is mapped to kind 0 and amount 0, which lets the day before the first
        // surcharge stand in the same table as the others.
        EXPECT_EQ(z.isEmpty() ? 0 : z.front().typ, f.typ) << f.person << " " << f.datum.toString().toStdString();
        EXPECT_DOUBLE_EQ(z.isEmpty() ? 0 : z.front().ewert, f.wert) << f.person;
    }
}

// ---- the read right only

class LesendeZeitstamm : public Zeitstamm {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Zeitstamm::seeds();
        QList<vz::db::RowValues> programme;
        // The bytes are handed out in the order of kFormen starting at 40, so the twelve forms
        // take 40 to 51. The names are stored in capitals.
        int byte = 40;
        for (const char *name : kFormen)
            programme.append(
                werte({{"typ", u"PROG"_s}, {"name", QString::fromLatin1(name).toUpper()}, {"byte", byte++}}));
        out.append({u"glprog"_s, programme});
        return out;
    }
    static constexpr const char *kFormen[] = {"stzkto", "stzktosumm", "stzpau", "stzras", "stztag", "stzson",
        "stzsongrup", "stzkal", "stzmod", "strtag", "strmod", "stzkar"};
};

TEST_P(LesendeZeitstamm, WithTheReadRightOnlyNothingIsCreatedOrDeleted)
{
    QString rechte(254, u'2');
    // Byte 40 is index 39 of the string. The range must cover each form in kFormen, so a longer
    // list needs a longer loop; programs outside it keep the right 2.
    for (int i = 0; i < 13; ++i)
        rechte[39 + i] = u'1';
    env.set(u"rechteprog"_s, rechte);
    stammformenAnmelden();
    for (const char *name : kFormen) {
        SCOPED_TRACE(name);
        int status = 0;
        bool neu = true, geloescht = true;
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            status = k.nStatus;
            neu = vz::kl::rufeVerb(&k, "Neu") && vz::kl::rufeVerb(&k, "Speichern");
            // The confirmation is answered with Yes in advance, so a delete that got as far as the
            // question would go through and be noticed in the row counts.
            interaction().answer(Answer::Yes);
            geloescht = vz::kl::rufeVerb(&k, "Loeschen");
            EXPECT_TRUE(k.Verlassen());
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(name)));
        // The status is taken inside the handler, while the form exists. The value 1 shows that
        // the form found its own entry in glprog and the matching position in the rights.
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(neu && geloescht);
    }
    // These are the row counts of stammzeilen(). They are compared after all forms have run, so a
    // row created or deleted by any of them shows up here.
    const struct {
        const char *tabelle;
        int zeilen;
    } bestand[]
        = {{"zkto", 2}, {"zpau", 1}, {"zras", 1}, {"ztag", 2}, {"zson", 1}, {"zkar", 1}, {"rtag", 1}, {"zmod", 1}};
    for (const auto &b : bestand)
        EXPECT_EQ(storedCount(QString::fromLatin1(b.tabelle)), b.zeilen) << b.tabelle;
}

// The derived suite runs its own case only; those of Zeitstamm are started by the instantiation
// that follows.
INSTANTIATE_TEST_SUITE_P(
    Engines, LesendeZeitstamm, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

INSTANTIATE_TEST_SUITE_P(
    Engines, Zeitstamm, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
