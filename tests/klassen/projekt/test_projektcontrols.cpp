// Project controls and code combos over real code tables of the dictionary,
// on both engines: lists read with bound values, the bound field written on
// a choice, Del and the Tab of a confirmed choice, the works pair with its
// cursors, the half-day absences and the staff set chooser.
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/fehlzeit.h"
#include "klassen/projekt/getcbofirm.h"
#include "klassen/projekt/organisation.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// A form with its own data session, as the base forms are (none while its
// tables are not open).
class Wirt : public QWidget, public glFormDaten {
public:
    // The layout must exist before neu() is called, because neu() adds each control to it.
    explicit Wirt(std::shared_ptr<vz::db::Session> sitzung = nullptr) : m_sitzung(std::move(sitzung))
    {
        new QVBoxLayout(this);
        resize(600, 400);
    }
    // Null until a session is passed in or tabellenOeffnen() is called; a control on the form has
    // to cope with both states.
    std::shared_ptr<vz::db::Session> datensitzung() const override { return m_sitzung; }
    QList<glCursorObjekt> cursorObjekte() const override { return {}; }
    std::optional<QStringList> updateTables() const override { return std::nullopt; }
    void tabellenOeffnen(std::shared_ptr<vz::db::Session> sitzung) { m_sitzung = std::move(sitzung); }

    // Creates a control with the form as its parent, so the control can reach the form from its
    // constructor on and is deleted together with it. Controls are laid out in the order of the
    // calls.
    template <typename T>
    T *neu()
    {
        auto *w = new T(this);
        layout()->addWidget(w);
        return w;
    }

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
};

// Joins the named table definitions from the resources into one dictionary text. A missing file is
// reported as a failure and skipped, so one run names all the missing ones.
std::string tabellen(std::initializer_list<const char *> namen)
{
    std::string text;
    for (const char *name : namen) {
        QFile f(u":/vazido/dictionary/%1.tbl"_s.arg(QString::fromLatin1(name)));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "dictionary file missing: " << name;
            continue;
        }
        text += f.readAll().toStdString() + "\n";
    }
    return text;
}

vz::db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    vz::db::RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Sends press and release straight to the widget, whether or not it has the focus. sendEvent
// delivers at once, so the key has been handled when this returns and the events can live on the
// stack.
void taste(QWidget *w, Qt::Key k)
{
    QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// The user picks the row at `position` (from 1) in the opened list.
void waehlen(getcombobox *c, int position)
{
    // Qt emits activated for a choice by the user but not for setCurrentIndex, so the signal is
    // emitted by hand. Positions count from 1 and Qt indexes from 0: position 2 selects index 1.
    c->setCurrentIndex(position - 1);
    emit c->activated(position - 1);
}

// Reads one column of the list from top to bottom. Rows and columns both count from 1, and hidden
// columns can be read as well.
QStringList spalte(const getcombobox *c, int s)
{
    QStringList texte;
    for (int z = 1; z <= c->zeilenzahl(); ++z)
        texte << c->liste(z, s);
    return texte;
}

// Walks the cursor from its first row to the end and so moves its record pointer. The values keep
// the order of the cursor, so comparisons check the sorting too; trimming removes the padding of
// fixed-width fields.
QStringList aliasWerte(vz::db::Cursor &c, const QString &feld)
{
    QStringList werte;
    for (auto s = c.first(); s.ok() && c.onRow(); s = c.skip())
        werte << c.value(feld).toString().trimmed();
    return werte;
}

class ProjektControls : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        // The string is static because the caller gets a bare pointer into it; a local string
        // would be gone on return.
        static const std::string text = tabellen({"ustc", "logp", "zson", "firm", "pers", "tepekopf", "auftkopf", "artieinh", "karb"});
        return text.c_str();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Codes and names are seeded out of order, so a sorted list in a test is the work of the
        // control and not of the insertion order. Some codes and names hold quotes, per cent signs
        // or underscores on purpose. The table firm gets no rows here.
        return {
            {u"ustc"_s,
             {zeile({{"ustc_nr", u"1"_s}, {"bez", u"Normal"_s}, {"prozent", 19.0}}),
              zeile({{"ustc_nr", u"2"_s}, {"bez", u""_s}, {"prozent", 7.0}}),
              zeile({{"ustc_nr", u"3"_s}, {"bez", u"FREI 3"_s}, {"prozent", 0.0}}),
              zeile({{"ustc_nr", u"4"_s}, {"bez", u"Frei klein"_s}, {"prozent", 5.5}}),
              zeile({{"ustc_nr", u"0"_s}, {"bez", u"Ermäßigt"_s}, {"prozent", 7.0}})}},
            {u"logp"_s,
             {zeile({{"logp_nr", u"L2"_s}, {"bez", u"O'Brien-Gruppe"_s}}),
              zeile({{"logp_nr", u"L%"_s}, {"bez", u"50% Zuschlag"_s}}),
              zeile({{"logp_nr", u"L1"_s}, {"bez", u"A_Gruppe"_s}})}},
            {u"zson"_s,
             {zeile({{"zson_nr", u"URL"_s}, {"bez", u"Urlaub"_s}, {"zbez", u"U"_s}, {"redurl", 1}, {"auk", true}}),
              zeile({{"zson_nr", u"FEI"_s}, {"bez", u"Feiertag"_s}, {"zbez", u"F"_s}, {"auk", false}}),
              zeile({{"zson_nr", u"KRA"_s}, {"bez", u"Krank"_s}, {"zbez", u"K"_s}, {"auk", true}})}},
            {u"tepekopf"_s,
             {zeile({{"team_nr", u"T1"_s}, {"bez", u"Straßenbau"_s}}),
              zeile({{"team_nr", u"T%"_s}, {"bez", u"Grünpflege"_s}}),
              zeile({{"team_nr", u"T10"_s}, {"bez", u"Winterdienst"_s}})}},
            {u"pers"_s,
             {zeile({{"pers_nr", u"P3"_s}, {"name1", u"Weber"_s}, {"name2", u"Ute"_s}, {"ogr2", u"T1"_s},
                     {"ogr3", u"2"_s}, {"ogr4", u"L1"_s}}),
              zeile({{"pers_nr", u"P1"_s}, {"name1", u"Becker"_s}, {"name2", u"Jan"_s}, {"ogr2", u"T10"_s},
                     {"ogr3", u"1"_s}, {"ogr4", u"L%"_s}}),
              zeile({{"pers_nr", u"P'2"_s}, {"name1", u"Adam"_s}, {"name2", u"Eva"_s}, {"ogr2", u"T1"_s},
                     {"ogr3", u"1"_s}, {"ogr4", u"L2"_s}}),
              zeile({{"pers_nr", u"P4"_s}, {"name1", u"Zander"_s}, {"name2", u"Tom"_s}, {"ogr2", u"T%"_s},
                     {"ogr3", u"2"_s}, {"ogr4", u"L1"_s}})}},
            {u"auftkopf"_s, {zeile({{"auft_nr", u"A1"_s}, {"rgart", u"E"_s}, {"status", 1}})}},
            {u"artieinh"_s,
             {zeile({{"artieinh_nr", 12}, {"bez", u"Liter"_s}}), zeile({{"artieinh_nr", 1}, {"bez", u"Stück"_s}}),
              zeile({{"artieinh_nr", 99}, {"bez", u"LV-Einheit"_s}})}},
            {u"karb"_s, {zeile({{"karb_nr", u"1"_s}, {"einheit", 12}}), zeile({{"karb_nr", u"2"_s}, {"einheit", 0}})}},
        };
    }

    void SetUp() override
    {
        DbSessionTest::SetUp();
        // A skip or fatal failure in the base ends only the base method, so it has to be asked for
        // here before the session is touched.
        if (HasFatalFailure() || IsSkipped())
            return;
        setProjektUmgebung(&env);
        texte.install();
        sitzung = sessionPtr(session());
        // The session is made current before the form exists, so controls find the same session
        // through the form and as the current one.
        vz::db::setCurrentSession(sitzung);
        form = std::make_unique<Wirt>(sitzung);
    }

    void TearDown() override
    {
        // Keys still waiting are dropped first, then the form goes with its controls, while the
        // environment and the session they use are still there. The base tears down last.
        vz::kl::tastenpufferLeeren();
        form.reset();
        setProjektUmgebung(nullptr);
        DbSessionTest::TearDown();
    }

    // Fills the table of works on demand, since one test first needs it empty. The rows go in
    // unsorted, and "10" shows whether numbers are ordered as text.
    void firmen()
    {
        auto &c = use(*sitzung, u"firm"_s);
        VZ_ASSERT_OK(c.append(zeile({{"firm_nr", u"2"_s}, {"bez", u"Bauhof Nord"_s}})));
        VZ_ASSERT_OK(c.append(zeile({{"firm_nr", u"1"_s}, {"bez", u"Stadtgärtnerei"_s}})));
        VZ_ASSERT_OK(c.append(zeile({{"firm_nr", u"10"_s}, {"bez", u"Abwasser"_s}})));
    }

    // The order header open buffered, as a card holds it.
    vz::db::Cursor &auftkopf()
    {
        // Table buffering keeps changes in the cursor until they are saved, which lets a test ask
        // hasChanges(). first() then stands on A1, the only seeded order.
        auto &c = use(*sitzung, u"auftkopf"_s, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
        EXPECT_TRUE(c.first().ok());
        return c;
    }

    // Focus can be given only in a shown and active window; the events are processed so that
    // showing and activation have taken effect before a test sets the focus.
    void zeigen()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        QApplication::processEvents();
    }

    projektumgebung env;
    vz::ui::RecordingTransientText texte;
    std::shared_ptr<vz::db::Session> sitzung;
    std::unique_ptr<Wirt> form;
};

} // namespace

TEST_P(ProjektControls, VatCodesWithoutEmptyOrFreeNamesOrderedByCode)
{
    auto *ustc = form->neu<getcboustc_nr>();
    // Code 2 is missing because its name is empty, and code 3 because it is named "FREI 3", while
    // "Frei klein" stays. That leaves 0, 1 and 4 in the order of the codes, with the rate as text
    // in two decimals and a comma: 5.5 becomes 5,50.
    EXPECT_EQ(spalte(ustc, 1), (QStringList{u"Ermäßigt"_s, u"Normal"_s, u"Frei klein"_s}));
    EXPECT_EQ(spalte(ustc, 2), (QStringList{u"7,00"_s, u"19,00"_s, u"5,50"_s}));
    EXPECT_EQ(spalte(ustc, 3), (QStringList{u"0"_s, u"1"_s, u"4"_s}));
    EXPECT_EQ(ustc->spaltenbreiten(), u"100,100,0"_s);
}

TEST_P(ProjektControls, TheUnitComboListsEveryUnitByNumberAndIsBoundToTheNumber)
{
    // The cursor is opened before the combo is bound, because the control source names it by its
    // alias karb.
    auto &karb = use(*sitzung, u"karb"_s, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
    ASSERT_TRUE(karb.first().ok());
    auto *einheit = form->neu<getcboeinheit>();
    EXPECT_EQ(spalte(einheit, 1), (QStringList{u"Stück"_s, u"Liter"_s, u"LV-Einheit"_s}));
    EXPECT_EQ(spalte(einheit, 2), (QStringList{u"1"_s, u"12"_s, u"99"_s}));
    EXPECT_EQ(einheit->wert().toDouble(), 0.0) << "no unit chosen yet";
    einheit->setControlSource(u"karb.einheit"_s);
    einheit->ausFeldLesen();
    // The first row of karb holds unit 12, which the list shows as Liter.
    EXPECT_EQ(einheit->currentText(), u"Liter"_s);
    // Row 1 is Stück, so the choice must write 1 over the 12 in the current row.
    waehlen(einheit, 1);
    EXPECT_EQ(karb.value(u"einheit"_s).toInt(), 1);
    // a row without a unit (0) shows none
    ASSERT_TRUE(karb.skip(1).ok());
    // The list has no row with number 0, so reading the field must clear the selection left from
    // the row before.
    einheit->ausFeldLesen();
    EXPECT_EQ(einheit->currentIndex(), -1);
    EXPECT_EQ(einheit->wert().toDouble(), 0.0);
}

TEST_P(ProjektControls, ChoosingStoresTheCodeInTheBoundFieldAndDelEmptiesOnlyWhereAllowed)
{
    vz::db::Cursor &kopf = auftkopf();
    auto *ustc = form->neu<getcboustc_nr>();
    ustc->setControlSource(u"auftkopf.ustc_nr"_s);
    auto *status = form->neu<getcbokopfstatus>();
    status->setControlSource(u"auftkopf.status"_s);
    auto *rgart = form->neu<getcborgart>();
    // This combo brings its control source along, whereas the other two are bound by the test.
    EXPECT_EQ(rgart->controlSource(), u"auftkopf.rgart"_s);
    for (auto *c : {static_cast<getcombobox *>(ustc), static_cast<getcombobox *>(status), static_cast<getcombobox *>(rgart)})
        c->ausFeldLesen();
    // The seeded order has rgart E and status 1, and each code shows up as its text.
    EXPECT_EQ(rgart->currentText(), u"Einzelrechnung"_s);
    EXPECT_EQ(status->currentText(), u"angelegt"_s);

    // The VAT list is sorted as 0, 1, 4, so row 2 stands for code 1.
    waehlen(ustc, 2);
    EXPECT_EQ(kopf.value(u"ustc_nr"_s).toString().trimmed(), u"1"_s);
    waehlen(status, 4);
    EXPECT_EQ(kopf.value(u"status"_s).toDouble(), 4.0); // a number: the field is numeric
    waehlen(rgart, 1);
    EXPECT_EQ(kopf.value(u"rgart"_s).toString(), u"S"_s);

    // Del: the VAT combo empties and stores that; the status combo keeps its value
    taste(ustc, Qt::Key_Delete);
    EXPECT_EQ(ustc->wert().toString(), u""_s);
    EXPECT_EQ(kopf.value(u"ustc_nr"_s).toString().trimmed(), u""_s);
    taste(status, Qt::Key_Delete);
    EXPECT_EQ(status->wert().toDouble(), 4.0);
    EXPECT_EQ(kopf.value(u"status"_s).toDouble(), 4.0);
    // ... and with darfleersein off nothing empties
    rgart->darfleersein = false;
    // The combo holds S from the choice above, so an unchanged S shows that Del neither emptied
    // the combo's field nor went back to the seeded E.
    taste(rgart, Qt::Key_Delete);
    EXPECT_EQ(kopf.value(u"rgart"_s).toString(), u"S"_s);
    // all of it is still a buffered change of the card
    EXPECT_TRUE(kopf.hasChanges());
}

TEST_P(ProjektControls, ConfirmedChoiceWithAutoListboxFuellenMovesOnByTab)
{
    auto *vspe = form->neu<getcbovspe>();
    // Created straight after the combo, so this field is next in the tab order and shows where a
    // Tab leads.
    auto *danach = form->neu<QLineEdit>();
    vspe->AutoListboxFuellen = true;
    zeigen();
    vspe->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), vspe);

    waehlen(vspe, 2);
    // The choice does not move the focus itself: it puts a Tab into the key buffer, and the focus
    // moves when the buffer is worked off.
    EXPECT_FALSE(vz::kl::tastenpufferLeer());
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(QApplication::focusWidget(), danach);

    // also after Del has emptied it
    vspe->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    taste(vspe, Qt::Key_Delete);
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(vspe->wert().toString(), u""_s);
    EXPECT_EQ(QApplication::focusWidget(), danach);

    // without the mark the focus stays
    vspe->AutoListboxFuellen = false;
    vspe->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    waehlen(vspe, 1);
    // An empty buffer proves that no Tab was queued, so the unchanged focus is not just a matter
    // of keys still waiting.
    EXPECT_TRUE(vz::kl::tastenpufferLeer());
    EXPECT_EQ(QApplication::focusWidget(), vspe);
}

TEST_P(ProjektControls, QuotesAndWildcardsInCodesAreMatchedAsPlainValues)
{
    // the rate groups: names with a quote, a per cent sign and an underscore
    auto *vspe = form->neu<getcbovspe>();
    // The list is sorted by name, which puts the codes in the order L%, L1, L2.
    EXPECT_EQ(spalte(vspe, 1), (QStringList{u"50% Zuschlag"_s, u"A_Gruppe"_s, u"O'Brien-Gruppe"_s}));
    EXPECT_EQ(spalte(vspe, 2), (QStringList{u"L%"_s, u"L1"_s, u"L2"_s}));

    // The steps repeat for each set below: set the organisation form, let orgauswahl() refill the
    // second combo, choose a value there, then build the set with mengeBauen(). setWert() is not a
    // choice by the user, so the steps are called by hand.
    auto *org = form->neu<organisation>();
    org->Getcombobox1->setWerteliste(u"Einzeln,Alle,Team,Betrieb,Lohngruppe"_s);
    // the rate group "L%" is exactly that group, no pattern
    org->Getcombobox1->setWert(u"Lohngruppe"_s);
    org->orgauswahl();
    org->Getcombobox2->setWert(u"L%"_s);
    ASSERT_TRUE(org->mengeBauen());
    vz::db::Cursor *menge = sitzung->cursor(u"curTempKlPers"_s);
    ASSERT_NE(menge, nullptr);
    // Taken as a pattern, L% would also match L1 and L2 and so all four persons; as a plain value
    // it finds P1 alone.
    EXPECT_EQ(aliasWerte(*menge, u"pers_nr"_s), QStringList{u"P1"_s});
    // a person number with a quote
    org->Getcombobox1->setWert(u"Einzeln"_s);
    org->orgauswahl();
    org->Getcombobox2->setWert(u"P'2"_s);
    ASSERT_TRUE(org->mengeBauen());
    EXPECT_EQ(aliasWerte(*sitzung->cursor(u"curTempKlPers"_s), u"name1"_s), QStringList{u"Adam"_s});
    // the team "T%" and the team "T1": neither takes "T10"
    org->Getcombobox1->setWert(u"Team"_s);
    org->orgauswahl();
    org->Getcombobox2->setWert(u"T%"_s);
    ASSERT_TRUE(org->mengeBauen());
    // As a pattern T% would match the teams of all four persons, but only P4 is in the team with
    // that very code.
    EXPECT_EQ(aliasWerte(*sitzung->cursor(u"curTempKlPers"_s), u"pers_nr"_s), QStringList{u"P4"_s});
    org->Getcombobox2->setWert(u"T1"_s);
    ASSERT_TRUE(org->mengeBauen());
    // P1 belongs to T10 and must stay out, which a comparison by the beginning of the code would
    // miss.
    EXPECT_EQ(aliasWerte(*sitzung->cursor(u"curTempKlPers"_s), u"pers_nr"_s), (QStringList{u"P'2"_s, u"P3"_s}));
    EXPECT_EQ(storedCount(u"pers"_s), 4); // nothing was changed
}

TEST_P(ProjektControls, StaffSetByOrganisationForm)
{
    auto *org = form->neu<organisation>();
    org->Getcombobox1->setWerteliste(u"Einzeln,Alle,Team,Betrieb,Lohngruppe,Abteilung"_s);
    // Looks the cursor up by its alias at each call, so it reads the set as it stands after the
    // latest choice.
    auto menge = [&] { return aliasWerte(*sitzung->cursor(u"curTempKlPers"_s), u"pers_nr"_s); };

    // chosen by the user: "Team" lists the teams by name, takes the first
    waehlen(org->Getcombobox1, 3);
    EXPECT_EQ(spalte(org->Getcombobox2, 1), (QStringList{u"Grünpflege"_s, u"Straßenbau"_s, u"Winterdienst"_s}));
    // The teams are listed by name, so Grünpflege with code T% comes first although T1 was seeded
    // before it.
    EXPECT_EQ(org->Getcombobox2->wert().toString(), u"T%"_s);
    EXPECT_EQ(menge(), QStringList{u"P4"_s});
    // another team rebuilds the set
    waehlen(org->Getcombobox2, 2);
    EXPECT_EQ(menge(), (QStringList{u"P'2"_s, u"P3"_s}));
    // the set has every field of the staff table
    EXPECT_EQ(sitzung->cursor(u"curTempKlPers"_s)->table().fields.size(), sitzung->tableDef(u"pers"_s)->fields.size());

    // One case: the position in the list of organisation forms, the names then expected in the
    // second combo, and the persons in the set after its first row was taken.
    struct Fall {
        int form;
        QStringList liste;
        QStringList set;
    };
    // Position 3 is covered above and 6 below. In case 1 the first name is Adam Eva, hence P'2; in
    // case 4 it is Abwasser, works 10, which no person has in ogr3; in case 5 it is the group L%,
    // hence P1.
    const QList<Fall> faelle = {
        {1, {u"Adam Eva"_s, u"Becker Jan"_s, u"Weber Ute"_s, u"Zander Tom"_s}, {u"P'2"_s}},
        {2, {u"Alle"_s}, {u"P'2"_s, u"P1"_s, u"P3"_s, u"P4"_s}},
        {4, {u"Abwasser"_s, u"Bauhof Nord"_s, u"Stadtgärtnerei"_s}, {}}, // no staff in works 10
        {5, {u"50% Zuschlag"_s, u"A_Gruppe"_s, u"O'Brien-Gruppe"_s}, {u"P1"_s}},
    };
    // Needed before the loop, or case 4 would find no works to list.
    firmen();
    for (const Fall &f : faelle) {
        waehlen(org->Getcombobox1, f.form);
        EXPECT_EQ(spalte(org->Getcombobox2, 1), f.liste) << f.form;
        EXPECT_EQ(org->Getcombobox2->listIndex(), 1) << f.form;
        EXPECT_EQ(menge(), f.set) << f.form;
    }
    // the works chosen by the user
    waehlen(org->Getcombobox1, 4);
    // Row 3 is Stadtgärtnerei with number 1, and ogr3 is 1 for P'2 and P1.
    waehlen(org->Getcombobox2, 3);
    EXPECT_EQ(menge(), (QStringList{u"P'2"_s, u"P1"_s}));

    // a form the class does not know: no list, the set stays
    waehlen(org->Getcombobox1, 6);
    EXPECT_EQ(org->Getcombobox2->zeilenzahl(), 0);
    EXPECT_EQ(menge(), (QStringList{u"P'2"_s, u"P1"_s}));
}

TEST_P(ProjektControls, WorksPairOffersStandardAndAllAndKeepsBothCombosInStep)
{
    {
        // an empty table of works
        Wirt leer(sitzung);
        auto *paar = leer.neu<getcbofirm>();
        EXPECT_EQ(spalte(paar->getcboFirm_nr, 1), (QStringList{u"STANDARD"_s, u"ALLE"_s}));
        EXPECT_EQ(spalte(paar->getcboFirmbez, 1), (QStringList{u"STANDARD"_s, u"ALLE"_s}));
        // These cursors live in the shared session and would outlast the form leer, so they are
        // closed to let the next pair start without them.
        sitzung->close(u"curFirm_nr"_s);
        sitzung->close(u"curfirmbez"_s);
    }
    firmen();
    QStringList gerufen;
    auto *paar = form->neu<getcbofirm>();
    paar->zusatzCursoruhst = [&](const QString &nr) { gerufen << nr; };
    // The two fixed entries stay on top and are not sorted in. The numbers follow as text, so 10
    // comes before 2, while the other combo sorts the same works by name.
    EXPECT_EQ(spalte(paar->getcboFirm_nr, 1), (QStringList{u"STANDARD"_s, u"ALLE"_s, u"1"_s, u"10"_s, u"2"_s}));
    EXPECT_EQ(spalte(paar->getcboFirmbez, 1),
              (QStringList{u"STANDARD"_s, u"ALLE"_s, u"Abwasser"_s, u"Bauhof Nord"_s, u"Stadtgärtnerei"_s}));
    EXPECT_EQ(paar->getcboFirm_nr->wert().toString(), u"STANDARD"_s);
    EXPECT_EQ(paar->getcboFirmbez->wert().toString(), u"STANDARD"_s);

    // the cursors of the lists, in the form's session
    EXPECT_EQ(aliasWerte(*sitzung->cursor(u"curFirm_nr"_s), u"firm_nr"_s),
              (QStringList{u"STANDARD"_s, u"ALLE"_s, u"1"_s, u"10"_s, u"2"_s}));
    EXPECT_EQ(aliasWerte(*sitzung->cursor(u"curfirmbez"_s), u"bez"_s),
              (QStringList{u"STANDARD"_s, u"ALLE"_s, u"Abwasser"_s, u"Bauhof Nord"_s, u"Stadtgärtnerei"_s}));

    // a works chosen by name: the number follows, cursoruhst once with the padded number
    waehlen(paar->getcboFirmbez, 4);
    // Row 4 by name is Bauhof Nord, whose number is 2; in the other list that is row 5, so the
    // pair is matched by number and not by position.
    EXPECT_EQ(paar->getcboFirm_nr->wert().toString(), u"2"_s);
    EXPECT_EQ(paar->getcboFirm_nr->currentText(), u"2"_s);
    // The hook gets the number filled with blanks to ten characters, while wert() gives it without
    // them. A single entry shows that bringing the other combo into step does not call the hook
    // again.
    EXPECT_EQ(gerufen, QStringList{u"2         "_s});
    waehlen(paar->getcboFirm_nr, 2);
    EXPECT_EQ(paar->getcboFirmbez->currentText(), u"ALLE"_s);
    EXPECT_EQ(gerufen.last(), u"ALLE      "_s);

    // Del clears neither
    taste(paar->getcboFirm_nr, Qt::Key_Delete);
    taste(paar->getcboFirmbez, Qt::Key_Delete);
    EXPECT_EQ(paar->getcboFirm_nr->wert().toString(), u"ALLE"_s);
    EXPECT_EQ(paar->getcboFirmbez->wert().toString(), u"ALLE"_s);

    // a form sets a default works and runs the change handling
    paar->getcboFirm_nr->setWert(u"10        "_s);
    // setWert() stands for a value set by code, so the change handling has to be called
    // explicitly. The padded number still finds the works 10.
    paar->getcboFirm_nr->InteractiveChange();
    EXPECT_EQ(paar->getcboFirmbez->currentText(), u"Abwasser"_s);
    EXPECT_EQ(gerufen.last(), u"10        "_s);
}

TEST_P(ProjektControls, WorksPairMadeBeforeTheFormsTablesKeepsItsCursorsInTheFormOnce)
{
    firmen();
    // another form's session is current; this form has not opened its tables
    auto andere = sessionPtr(session());
    vz::db::setCurrentSession(andere);
    Wirt spaet;
    QStringList gerufen;
    auto *paar = spaet.neu<getcbofirm>();
    // Two fixed entries plus the three works.
    EXPECT_EQ(paar->getcboFirm_nr->zeilenzahl(), 5);        // read from the current session
    EXPECT_EQ(andere->cursor(u"curFirm_nr"_s), nullptr);    // but no cursor in another form
    paar->zusatzCursoruhst = [&](const QString &nr) { gerufen << nr; };
    // Row 4 is number 10, chosen while the form still has no session, so the hook runs before any
    // cursor of the pair exists in the form.
    waehlen(paar->getcboFirm_nr, 4);

    spaet.tabellenOeffnen(sitzung);
    spaet.show();
    // Once the form has its session, showing it makes the pair create its cursors there.
    QApplication::processEvents();
    ASSERT_NE(sitzung->cursor(u"curFirm_nr"_s), nullptr);
    EXPECT_EQ(sitzung->cursor(u"curfirmbez"_s)->table().fields.size(), 2);
    EXPECT_EQ(paar->getcboFirm_nr->wert().toString(), u"10"_s); // the choice stays
    // Still the one call from the choice above: creating the cursors later must not report the
    // works a second time.
    EXPECT_EQ(gerufen, QStringList{u"10        "_s});            // and no second creation
}

TEST_P(ProjektControls, HalfDayAbsencesListTheMarkedKindsAndCopyTheFirstChoice)
{
    vz::db::Cursor &kopf = auftkopf();
    (void)kopf;
    auto *fz = form->neu<fehlzeit>();
    // Feiertag is left out because its auk is false. Urlaub stands before Krank, so the list is
    // not in ascending order of name or code.
    EXPECT_EQ(spalte(fz->getZson_nr1, 1), (QStringList{u"Urlaub"_s, u"Krank"_s}));
    EXPECT_EQ(spalte(fz->getZson_nr2, 2), (QStringList{u"URL"_s, u"KRA"_s}));
    EXPECT_EQ(spalte(fz->getZson_nr1, 3), (QStringList{u"U"_s, u"K"_s}));

    // Row 2 is Krank. The choice in the first combo is copied to the second; the steps below show
    // that nothing is copied the other way.
    waehlen(fz->getZson_nr1, 2);
    EXPECT_EQ(fz->getZson_nr2->wert().toString(), u"KRA"_s);
    waehlen(fz->getZson_nr2, 1); // the second alone
    EXPECT_EQ(fz->getZson_nr1->wert().toString(), u"KRA"_s);
    EXPECT_EQ(fz->getZson_nr2->wert().toString(), u"URL"_s);
    // an empty first choice leaves the second
    taste(fz->getZson_nr1, Qt::Key_Delete);
    EXPECT_EQ(fz->getZson_nr1->wert().toString(), u""_s);
    EXPECT_EQ(fz->getZson_nr2->wert().toString(), u"URL"_s);
}

// Runs each test of the fixture once per engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ProjektControls, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

TEST(ProjektCodeCombos, FixedListsAndTheirCodes)
{
    projektumgebung env;
    // Only a pointer to the local environment is registered, so it has to be taken back before
    // this function ends.
    setProjektUmgebung(&env);
    struct Fall {
        // Returns the combo to check rather than the control made, because getcbopauschal and
        // getcboverm are containers that hold their combo in Getcombobox1.
        std::function<getcombobox *(QWidget *)> neu;
        QStringList texte;
        QStringList codes;
    };
    const QList<Fall> faelle = {
        {[](QWidget *p) { return new getcbokopfstatus(p); },
         {u"angelegt"_s, u"disponiert"_s, u"erledigt"_s, u"in Arbeit"_s, u"Arbeit erledigt"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}},
        {[](QWidget *p) { return new getcborgart(p); },
         {u"Sammelrechnung"_s, u"Einzelrechnung"_s, u"Vazido (ohne Berechnung)"_s},
         {u"S"_s, u"E"_s, u"B"_s}},
        {[](QWidget *p) { return new getcbotebatyp(p); },
         {u"Daueraufträge"_s, u"Einzelaufträge"_s, u"Extern-Aufträge"_s, u"Dispositionstexte"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {[](QWidget *p) { return (new getcbopauschal(p))->Getcombobox1; },
         {u"Pauschal"_s, u"Stundensatz"_s, u"Kilometer"_s, u"Std + KM"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {[](QWidget *p) { return (new getcboverm(p))->Getcombobox1; },
         {u""_s, u"Vermögenshaushalt"_s, u"Verwaltungshaushalt"_s},
         {u"1"_s, u"2"_s, u"3"_s}},
    };
    for (const Fall &f : faelle) {
        // A new parent for each case, which deletes the control at the end of the round.
        QWidget wirt;
        getcombobox *c = f.neu(&wirt);
        EXPECT_EQ(spalte(c, 1), f.texte);
        EXPECT_EQ(spalte(c, 2), f.codes);
        EXPECT_EQ(c->gebundeneSpalte(), 2);
        // List positions count from 1, so position 2 belongs to codes[1]; as column 2 is the bound
        // one, wert() gives the code and not the text.
        c->setListIndex(2);
        EXPECT_EQ(c->wert().toString(), f.codes[1]);
    }

    // the text module kind is a number, 0 when created
    getcbotebatyp teba;
    // The list holds its codes as text, yet the value is a double even with no row chosen; list
    // position 0 means no choice.
    EXPECT_EQ(teba.wert().typeId(), QMetaType::Double);
    EXPECT_EQ(teba.wert().toDouble(), 0.0);
    EXPECT_EQ(teba.listIndex(), 0);
    teba.setListIndex(3);
    EXPECT_EQ(teba.wert().toDouble(), 3.0);

    // the status list comes from setting kopfstati
    env.set(u"kopfstati"_s, u"neu,1,fertig,3"_s);
    // The setting must be in place before the combo is created. Its text holds pairs of name and
    // code, so four parts give two rows, and codes may leave gaps.
    getcbokopfstatus status;
    EXPECT_EQ(spalte(&status, 1), (QStringList{u"neu"_s, u"fertig"_s}));
    EXPECT_EQ(spalte(&status, 2), (QStringList{u"1"_s, u"3"_s}));
    setProjektUmgebung(nullptr);
}
