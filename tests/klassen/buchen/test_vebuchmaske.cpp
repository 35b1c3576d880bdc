// The booking masks offscreen on both engines: a host form carries a mask
// over a staged disposition; the list parts are fakes that record what the
// mask asks of them; selection and called forms are answered through the
// table of forms.
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchmaske.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "tests/klassen/suchentest.h"
#include "tests/programs/hooktest.h"
#include "tests/support/tempdir.h"

#include <QAction>

using namespace Qt::StringLiterals;
using vz::buch::Staging;
using vz::test::zeile;

namespace {

// The expectations take this day as today: 17.03.2026 is refused as lying in the future and the
// field falls back to 16.03.2026, which is itself accepted. It has to agree with the day the masks
// work with.
const QDate kHeute(2026, 3, 16);
// First day of the open booking period, handed to the masks as the setting `BuchungsPeriode`. The
// bound is inclusive: 28.02.2026 is refused and replaced by this date, 01.03.2026 passes without a
// message.
const QDate kPeriode(2026, 3, 1);

// A list part that records the mask's calls.
class Listenfake : public QWidget, public vz::kl::Buchungslistenteil {
public:
    // The log is held by reference and shared by the fakes of one mask, so the order of calls
    // across different parts can be compared. It must outlive the fake.
    Listenfake(const QString &name, QStringList &log) : m_name(name), m_log(log)
    {
        // Created as a child of the fake, so Qt deletes it with the fake; `feld` is only a
        // borrowed pointer.
        feld = new QLineEdit(this);
    }
    void MaskeLoeschen() override { m_log.append(m_name + u":MaskeLoeschen"_s); }
    void ListboxFuellen() override { m_log.append(m_name + u":ListboxFuellen"_s); }
    void LetzteBuchungChecken() override { m_log.append(m_name + u":LetzteBuchungChecken"_s); }
    void stundensatzermitteln() override { m_log.append(m_name + u":stundensatzermitteln"_s); }
    // The mask's focus key for this part leads here; the layout test presses F5 and compares the
    // focus widget with this very field.
    QWidget *schluesselfeld() override { return feld; }
    QLineEdit *feld = nullptr;

private:
    QString m_name;
    QStringList &m_log;
};

// The form that carries a mask.
class Buchungshost : public frmbasisform, public vz::kl::Buchungsform {
public:
    explicit Buchungshost(int layout) : frmbasisform(u"buchhost"_s), m_layout(layout)
    {
        // Makes further tables known to the form's lookups. It happens in the constructor because
        // the fixture opens the form right after creating it.
        vz::test::suchaliaseEintragen(*this, {u"zkal"_s, u"artieinh"_s, u"artibest"_s});
        resize(1400, 700);
    }

    // After the form opened: the draft in its session and the mask.
    void aufbauen()
    {
        // Draft and context both work in the form's data session, which is dereferenced here. That
        // is why this is a separate step after opening and not part of the constructor.
        m_entwurf = std::make_unique<vz::buch::Buchungsentwurf>(*datensitzung());
        m_kontext = std::make_unique<vz::mt::Kontext>(*datensitzung());
        ASSERT_TRUE(m_entwurf->cursorcreate().ok());
        // The mask fetches its list parts through the factories registered under their names, so
        // the fixture's SetUp has to run first. A factory registered later has no effect on a mask
        // that already exists.
        maske = vz::kl::buchungsmaskeErzeugen(m_layout, *this, this);
        maske->resize(1380, 500);
        maske->show();
        kopf = new vz::kl::suchenbuchen(*this, this);
        kopf->move(0, 520);
        kopf->show();
    }

    // Valid only between `aufbauen` and `abbauen`; outside that span the pointer behind it is
    // empty. The same holds for `kontext`.
    vz::buch::Buchungsentwurf &entwurf() override { return *m_entwurf; }
    vz::mt::Kontext &kontext() override { return *m_kontext; }
    bool lNeuButton() const override { return neuButton; }
    // Nothing is written: the host counts the request and gives the answer the test has set. With
    // `speichernGelingt` false it plays a save that was refused, which the mask must take as a
    // reason not to go on.
    bool speichern() override
    {
        ++speicherungen;
        return speichernGelingt;
    }
    // The reload without a key only counts. It leaves the draft alone, so when a test finds
    // `geaendert` cleared after a reload, the mask has cleared it and not this host.
    void CursorFuellen() override { ++neuGeladen; }
    // Loads one disposition by its 26 character key. The key is recorded before loading, so
    // `geladen` names the request even when the load fails.
    void CursorFuellen(const QString &schluessel) override
    {
        geladen.append(schluessel);
        ASSERT_TRUE(m_entwurf->cursorfuellen(schluessel).ok());
        m_entwurf->modusNeu = false;
        neuButton = true;
        // Comes last, after the draft is filled and both flags say "stored booking": the mask
        // reads the staged rows and locks or frees order and date according to the mode.
        maske->Fuellen();
    }
    // Starts a new booking on freshly created staging cursors. The mask keeps its own copy of
    // order and date, which is how they survive into the new booking although the staged rows are
    // gone.
    void neu() override
    {
        ++neus;
        ASSERT_TRUE(m_entwurf->cursorcreate().ok());
        m_entwurf->modusNeu = true;
        m_entwurf->geaendert = false;
        neuButton = false;
        maske->Fuellen();
    }
    // Only counted; accepting an order in a new booking is expected to ask for it at least once.
    void speichernVerwerfenFreigeben() override { ++freigaben; }
    // The mask, the header bar and the draft go before the form's data
    // session closes with the form.
    void abbauen()
    {
        // Qt would delete these children by itself, but only in the base class destructor, when
        // the host's own members, draft and context included, are already destroyed. Deleting them
        // by hand keeps the order: first the widgets, then what they work on.
        delete kopf;
        kopf = nullptr;
        delete maske;
        maske = nullptr;
        m_kontext.reset();
        m_entwurf.reset();
    }

    // Both pointers are null before `aufbauen` and after `abbauen`; in between the host is the
    // parent of the widgets.
    vz::kl::vebuchmaske *maske = nullptr;
    vz::kl::suchenbuchen *kopf = nullptr;
    bool neuButton = true;
    bool speichernGelingt = true;
    // The host does not reset these counters, so a test either starts from a fresh host or
    // remembers the earlier value, as with `neuGeladen`. `neus` also counts the calls that a test
    // makes through `neueBuchung`.
    int speicherungen = 0, neuGeladen = 0, neus = 0, freigaben = 0;
    QStringList geladen;

private:
    int m_layout;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
    std::unique_ptr<vz::buch::Buchungsentwurf> m_entwurf;
};

// Common base of the mask tests, run once for each database engine. SetUp registers the recording
// list parts, `oeffneMaske` opens a host and builds the mask, `laden` and `neueBuchung` bring a
// booking into it, and the tests then compare the fields, the staged rows, the message boxes and
// the calls of other forms. Derived fixtures add seed rows and put a real list part in place of a
// fake.
class BuchungsmaskeTest : public vz::test::SuchenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the text; a local string would be
        // gone on return. The text is built once and is the same for both engines.
        static const std::string text =
            std::string(vz::test::suchtabellen()) +
            vz::test::dictionaryTables(
                {"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "artieinh", "teba", "artibest"})
                .toStdString();
        return text.c_str();
    }

    QList<vz::db::SeedRows> seeds() const override
    {
        // Each level of fixture starts from its parent's rows and appends its own. The same table
        // can therefore occur more than once in the list, as `auftkopf` does.
        auto s = SuchenTest::seeds();
        // The order's own activity A1 and its place X2, X2, 8, X2 differ from those of its
        // disposition 4 and its plan 7, so a test can tell which source a field was filled from.
        // The blanks around the text are there to show that accepting the order trims it.
        s.append({u"auftkopf"_s,
                  {zeile({{"auft_nr", u"B1"_s}, {"status", 1}, {"aart_nr", u"A1"_s}, {"satzart", u"F"_s},
                          {"fuma_nr", u"X1"_s}, {"kund_nr", u"K0001"_s}, {"abam_nr", u"X1"_s}, {"firm_nr", u"X2"_s},
                          {"obje_nr", u"X2"_s}, {"stra_nr", u"X2"_s}, {"orts_nr", 8}, {"kost_nr", u"X2"_s},
                          {"auft_text", u"  Hecke schneiden  "_s}})}});
        // Three kinds of activity: A1 has a time account, a vehicle rule and a unit, A2 has none
        // of them, A3 has a unit alone. Changing from A1 to A2 shows which fields must be locked
        // and emptied.
        s.append({u"aart"_s,
                  {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}, {"zkto_nr", u"Z1"_s}, {"fumabuch", u"F"_s},
                          {"einheit", 2}}),
                   zeile({{"aart_nr", u"A2"_s}, {"bez", u"Kehren"_s}}),
                   zeile({{"aart_nr", u"A3"_s}, {"bez", u"Streuen"_s}, {"einheit", 2}})}});
        // Disposition 3 has status 6 and counts as invoiced, so changing it is refused;
        // disposition 4 is open. The latter has an activity and a text of its own, which must win
        // over those of the order header.
        s.append({u"auftdisp"_s,
                  {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 3}, {"dispdat", QDate(2026, 3, 10)}, {"aart_nr", u"A1"_s},
                          {"auftstatus", 6}}),
                   zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A2"_s},
                          {"auftstatus", 1}, {"text", u"Vier"_s}})}});
        // The plan that the selection `toauftplanaw` returns. Its object X1 and activity A2 differ
        // from the order's X2 and A1, so the staged header shows whether the plan's values were
        // taken.
        s.append({u"auftplan"_s,
                  {zeile({{"auft_nr", u"B1"_s}, {"plan_nr", 7}, {"aart_nr", u"A2"_s}, {"obje_nr", u"X1"_s},
                          {"text", u"Plantext"_s}, {"anfrage_nr", 55}, {"planstatus", 1}})}});
        // Two calendar days with a holiday key: F1 has a row in `zson`, FX has none. The second
        // one leads to the caption "Fehlt !!!" in place of a holiday name.
        s.append({u"zkal"_s,
                  {zeile({{"datum", QDate(2026, 3, 13)}, {"zson_nr", u"F1"_s}, {"region", u"   "_s}}),
                   zeile({{"datum", QDate(2026, 3, 12)}, {"zson_nr", u"FX"_s}, {"region", u"   "_s}})}});
        s.append({u"zson"_s, {zeile({{"zson_nr", u"F1"_s}, {"bez", u"Stadtfest"_s}, {"zras_nr", u"R1"_s}})}});
        s.append({u"artieinh"_s, {zeile({{"artieinh_nr", 2}, {"bez", u"Std"_s}})}});
        // Catalogue rows of object X1. Their units 3 and 4 differ from the unit 2 that A1 and A3
        // carry themselves, so the unit shown tells whether it came from the catalogue or from the
        // activity.
        s.append({u"karb"_s,
                  {zeile({{"karb_nr", u"K6"_s}, {"lv", u"L"_s}, {"key_nr", u"X1"_s}, {"aart_nr", u"A1"_s},
                          {"lv_menge", 12.5}, {"lv_einheit", 3}}),
                   zeile({{"karb_nr", u"K7"_s}, {"lv", u"L"_s}, {"key_nr", u"X1"_s}, {"aart_nr", u"A3"_s},
                          {"lv_menge", 7.0}, {"lv_einheit", 4}})}});
        s.append({u"teba"_s,
                  {zeile({{"teba_nr", u"T1"_s}, {"langtext", u"Eins."_s}}),
                   zeile({{"teba_nr", u"T2"_s}, {"langtext", u"Zwei."_s}})}});
        return s;
    }

    void SetUp() override
    {
        SuchenTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own function, so it has to
        // be asked for here. Otherwise the settings below would be made on a fixture that is not
        // set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"BuchungsPeriode"_s, kPeriode);
        // With "0" the cost centre may stay empty; the test of the checks switches to "2" to make
        // it mandatory.
        env.set(u"kost"_s, u"0"_s);
        env.set(u"Planung"_s, u"1"_s);
        env.set(u"rechtefunk"_s, u"*"_s);
        // Registers a fake for each list part. `mid(6)` cuts off "vebuch", so the calls of
        // "vebuchpers" appear in the log as "pers:...". The factories capture the fixture, so they
        // must not stay registered after it is gone.
        for (const char *k : {"vebuchpers", "vebuchfuma", "vebucharti"}) {
            const QString name = QString::fromLatin1(k);
            vz::kl::listenteilAnmelden(name, [this, name](vz::kl::vebuchmaske &) {
                return new Listenfake(name.mid(6), log);
            });
        }
        // Answers the order selection with "nothing chosen", so a test that sets it off in passing
        // simply goes on.
        antworten(u"toauftawneu"_s, QString());
    }

    void TearDown() override
    {
        // The registration outlives the single test, while the factories point into this fixture;
        // an empty factory takes them out again. This also applies to a real part that a derived
        // fixture registered under the same name.
        for (const char *k : {"vebuchpers", "vebuchfuma", "vebucharti"})
            vz::kl::listenteilAnmelden(QString::fromLatin1(k), {});
        // Empty when no mask was opened, for instance after a skip. Otherwise the order is fixed:
        // take the mask apart, close the form, destroy it, and only then let the base take down
        // the surroundings.
        if (bh) {
            bh->abbauen();
            bh->done(0);
            bh.reset();
        }
        SuchenTest::TearDown();
    }

    // The host with the mask of `layout`.
    void oeffneMaske(int layout = 1)
    {
        // Assigning destroys a host that is still held, and without `abbauen`. A test that opens
        // several masks therefore has to take the previous one down itself.
        bh = std::make_unique<Buchungshost>(layout);
        ASSERT_TRUE(oeffnen(*bh));
        bh->aufbauen();
        log.clear();
    }
    // Needs an earlier `oeffneMaske`, as do `e` and `disp`; there is no check for a host that does
    // not exist.
    vz::kl::vebuchmaske &m() { return *bh->maske; }
    vz::buch::Buchungsentwurf &e() { return bh->entwurf(); }
    vz::db::Cursor *disp() { return e().cursor(Staging::Disp); }
    // Loads a stored disposition as the form does.
    void laden(const char *auft, int nr)
    {
        // The key has a fixed layout: the order number filled with blanks on the right to 20
        // characters, then the disposition number set to the right in 6. For "B1" and 4 that is
        // "B1", 18 blanks, five blanks and "4", 26 characters in all.
        bh->CursorFuellen(QString::fromLatin1(auft).leftJustified(20, u' ') + QString::number(nr).rightJustified(6, u' '));
    }
    // Starts a new booking on an order typed into the order field.
    void neueBuchung(const char *auft)
    {
        // `neu` has to come first because the order field is locked while a stored disposition is
        // shown and would not take the input.
        bh->neu();
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), QString::fromLatin1(auft));
    }
    // The message boxes since the moment when `n` was taken from `boxen().size()`. The list of
    // boxes goes on growing through a test, so each step compares only its own part.
    QStringList boxenSeit(qsizetype n) const { return boxen().mid(n); }

    // Declared before `log` and hence destroyed after it, although the fakes inside refer to the
    // log. TearDown resets the host first, so the two never meet in that order.
    std::unique_ptr<Buchungshost> bh;
    QStringList log;
};

// ---------------------------------------------------------------- vebuchmaske

class vebuchmaske : public BuchungsmaskeTest {};

TEST_P(vebuchmaske, LayoutsHaveTheirPartsAndFillTheListPartsPersonsVehiclesMaterial)
{
    struct Fall {
        int layout;
        QStringList teile;
        QStringList fuellen;
        QList<QKeySequence> tasten;
    };
    // The parts are listed in the order in which the layout creates them, which differs: layout 2
    // begins with the persons. The filling order does not follow it and stays persons, vehicles,
    // material. The keys belong to the part and not to its position, so layout 3, without
    // vehicles, has F5 and F7 and leaves F6 out.
    const QList<Fall> faelle{
        {1, {u"oDatum"_s, u"oAuftrag"_s, u"oTaetigkeit"_s, u"oPersonen"_s, u"oMaterial"_s, u"oFahrzeuge"_s},
         {u"pers"_s, u"fuma"_s, u"arti"_s}, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_F7)}},
        {2, {u"oPersonen"_s, u"oDatum"_s, u"oAuftrag"_s, u"oTaetigkeit"_s, u"oFahrzeuge"_s},
         {u"pers"_s, u"fuma"_s}, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6)}},
        {3, {u"oDatum"_s, u"oAuftrag"_s, u"oTaetigkeit"_s, u"oPersonen"_s, u"oMaterial"_s},
         {u"pers"_s, u"arti"_s}, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F7)}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.layout);
        oeffneMaske(f.layout);
        QStringList teile;
        // `children()` gives the direct children in the order they were added, which makes the
        // comparison one of order as well as of presence. The prefix "o" picks the parts out of
        // the other child objects.
        for (QObject *o : m().children())
            if (o->objectName().startsWith(u'o'))
                teile.append(o->objectName());
        EXPECT_EQ(teile, f.teile);
        laden("B1", 4);
        QStringList erwartet;
        // Each part is first cleared and then filled, and the next part starts only when the
        // previous one is done.
        for (const QString &t : f.fuellen)
            erwartet << t + u":MaskeLoeschen"_s << t + u":ListboxFuellen"_s;
        EXPECT_EQ(log, erwartet);
        QList<QKeySequence> tasten;
        for (QAction *a : m().fokustasten())
            tasten.append(a->shortcut());
        EXPECT_EQ(tasten, f.tasten);
        // F5 reaches the person part's key field
        vz::test::drueckeTaste(bh.get(), Qt::Key_F5);
        // The cast holds only because this fixture registers fakes for the list parts; with a real
        // part registered it would be invalid.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<Listenfake *>(m().oPersonen)->feld);
        // Taken down inside the loop, since the next `oeffneMaske` would otherwise replace the
        // host while its mask still exists.
        bh->abbauen();
        bh->done(0);
        bh.reset();
    }
}

TEST_P(vebuchmaske, FillingShowsALoadedDispositionAndPreparesANewOne)
{
    oeffneMaske();
    laden("B1", 4);
    EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s);
    EXPECT_EQ(m().werte().nDisp_Nr, 4);
    EXPECT_EQ(m().werte().dDispDat, QDate(2026, 3, 11));
    EXPECT_EQ(m().werte().cAart_Nr.trimmed(), u"A2"_s);
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled());
    EXPECT_FALSE(m().oDatum->getDispDat->getDatum->isEnabled());
    // The disposition's own text is shown and not the "Hecke schneiden" of its order.
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Vier"_s);

    // a new booking keeps order and date, stages the order again, number 0
    bh->neu();
    EXPECT_EQ(m().werte().nDisp_Nr, 0);
    EXPECT_TRUE(m().oAuftrag->getAuft_Nr->isEnabled());
    EXPECT_TRUE(m().oDatum->getDispDat->getDatum->isEnabled());
    // Still the date of the disposition loaded before, so several bookings of one day can follow
    // each other without typing it again.
    EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, 11));
    EXPECT_EQ(e().cursor(Staging::Auft)->value(u"auft_nr"_s).toString().trimmed(), u"B1"_s);
}

TEST_P(vebuchmaske, TestenChecksInOrderWithMessageAndFocus)
{
    oeffneMaske();
    laden("B1", 3); // invoiced (status 6)
    auto n = boxen().size();
    EXPECT_FALSE(m().testen());
    EXPECT_EQ(boxenSeit(n),
              QStringList{u"Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"_s});

    neueBuchung("B1"); // new mode: the invoiced check is skipped
    // The starting point of the cases below: a new booking whose date is empty. Order, cost centre
    // and activity are tested only after the date has been filled in.
    m().oDatum->getDispDat->getDatum->setDatum(QDate());
    struct Fall {
        std::function<void()> vorher;
        QString meldung;
        std::function<QWidget *()> fokus;
    };
    // The cases build on each other: each one repairs the field the previous case complained about
    // and breaks the next one. They therefore show the order date, order, cost centre, activity,
    // and cannot be rearranged or run alone.
    auto *datum = m().oDatum->getDispDat->getDatum;
    auto *auftrag = m().oAuftrag->getAuft_Nr;
    const QList<Fall> faelle{
        {[] {}, u"Sie müssen ein Buchungsdatum erfassen !"_s, [datum] { return datum; }},
        {[&] {
             datum->setDatum(kHeute);
             auftrag->setText(QString());
         },
         u"Sie müssen einen Auftrag erfassen !"_s, [auftrag] { return auftrag->textfeld(); }},
        {[&] {
             eintippen(auftrag->textfeld(), u"B1"_s);
             m().oAuftrag->getKost_Nr->schluesselLeeren();
             m().oAuftrag->getKost_Nr->SetAll(u"Enabled"_s, true); // as with setting kost "2" at the start
             env.set(u"kost"_s, u"2"_s);
         },
         u"Sie müssen eine Kostenstelle erfassen !"_s, [this] { return m().oAuftrag->getKost_Nr->textfeld(); }},
        {[&] {
             env.set(u"kost"_s, u"0"_s);
             m().oTaetigkeit->getAart_Nr->schluesselLeeren();
         },
         u"Sie müssen eine Tätigkeit erfassen !"_s, [this] { return m().oTaetigkeit->getAart_Nr->textfeld(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        f.vorher();
        n = boxen().size();
        // The list comparison also proves that the check stops at the first fault, since a second
        // message would make it longer.
        EXPECT_FALSE(m().testen());
        EXPECT_EQ(boxenSeit(n), QStringList{f.meldung});
        EXPECT_EQ(QApplication::focusWidget(), f.fokus());
    }
    // Repairs the last open field. Now the check succeeds and must not show a box.
    m().oTaetigkeit->getAart_Nr->setSchluessel(u"A2"_s);
    n = boxen().size();
    EXPECT_TRUE(m().testen());
    EXPECT_EQ(boxen().size(), n);
}

TEST_P(vebuchmaske, SpeichernStagesTheHeaderNewOrChanged)
{
    oeffneMaske();
    neueBuchung("B1");
    m().oDatum->getDispDat->getDatum->setDatum(QDate(2026, 3, 9));
    ASSERT_TRUE(m().Speichern());
    // The state is what the later save goes by: a booking begun with `neu` is staged as new, a
    // loaded one as changed, even though no field was touched in between.
    EXPECT_EQ(disp()->value(u"ngeaendert"_s).toInt(), vz::buch::zustand::Neu);
    EXPECT_EQ(disp()->value(u"auft_nr"_s).toString().trimmed(), u"B1"_s);
    EXPECT_EQ(disp()->value(u"dispdat"_s).toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(disp()->value(u"aart_nr"_s).toString().trimmed(), u"A1"_s);
    // Customer and activity were not entered here; they came from order B1 when it was accepted.
    EXPECT_EQ(disp()->value(u"kund_nr"_s).toString().trimmed(), u"K0001"_s);

    laden("B1", 4);
    ASSERT_TRUE(m().Speichern());
    EXPECT_EQ(disp()->value(u"ngeaendert"_s).toInt(), vz::buch::zustand::Geaendert);

    // a refused check stages nothing
    laden("B1", 3);
    EXPECT_FALSE(m().Speichern());
    // The check runs before anything is written into the staged row, so a refusal for the invoiced
    // disposition leaves its state as it was loaded.
    EXPECT_EQ(disp()->value(u"ngeaendert"_s).toInt(), vz::buch::zustand::Unveraendert);
}

TEST_P(vebuchmaske, LetzteBuchungCheckenAsksEachListPart)
{
    oeffneMaske(1);
    m().LetzteBuchungChecken();
    EXPECT_EQ(log, (QStringList{u"pers:LetzteBuchungChecken"_s, u"fuma:LetzteBuchungChecken"_s,
                                u"arti:LetzteBuchungChecken"_s}));
}

TEST_P(vebuchmaske, EachButtonAsksTheSaveQuestionFirst)
{
    // Prepares empty answers for the forms the buttons open, so each call is recorded and returns
    // at once.
    antworten(u"vepeab"_s, QString());
    antworten(u"veauftfr"_s, QString());
    antworten(u"veauftlv"_s, QString());
    oeffneMaske();
    laden("B1", 4);
    const QString frage = u"Wollen Sie die aktuelle Buchung erst speichern?"_s;
    struct Fall {
        cmdbutton *knopf;
        QString form;
    };
    // Both buttons go through the same three situations. They share one mask, so the flags of
    // draft and host are set anew before each click.
    for (const Fall &f : {Fall{m().butUebersicht, u"vepeab"_s}, Fall{m().butRechnung, u"veauftfr"_s}}) {
        SCOPED_TRACE(f.form.toStdString());
        // no: the form opens, the reload drops the changes
        e().geaendert = true;
        aufrufe.clear();
        auto n = boxen().size();
        interaction().answer(vz::ui::Answer::No);
        // Remembered because the counter runs on through both passes of the loop; only the
        // difference of one reload matters.
        const int geladen = bh->neuGeladen;
        klicken(f.knopf);
        EXPECT_EQ(boxenSeit(n), QStringList{frage});
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe.at(0).form, f.form);
        EXPECT_FALSE(e().geaendert);
        EXPECT_EQ(bh->neuGeladen, geladen + 1);
        // yes and a refused save: nothing opens
        e().geaendert = true;
        // The mask is to ask the host to save, get false, and give up the call. The flag is set
        // back to true before the next situation.
        bh->speichernGelingt = false;
        aufrufe.clear();
        interaction().answer(vz::ui::Answer::Yes);
        klicken(f.knopf);
        EXPECT_TRUE(aufrufe.isEmpty());
        bh->speichernGelingt = true;
        // no changes: no question
        e().geaendert = false;
        n = boxen().size();
        klicken(f.knopf);
        EXPECT_EQ(boxen().size(), n);
        // The list was emptied before the refused save and that click added nothing, so the one
        // entry is the call made without a question.
        EXPECT_EQ(aufrufe.size(), 1);
    }
    // The call left over from the last pass: the order number goes out filled to 20 characters,
    // the disposition number as a plain number.
    EXPECT_EQ(aufrufe.at(0).argumente, (QVariantList{u"B1"_s.leftJustified(20, u' '), 4}));

    // fixed prices on an order not billed at fixed prices: the message, nothing else
    aufrufe.clear();
    auto n = boxen().size();
    klicken(m().butFestpreise);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie haben einen Auftrag gebucht, der nicht nach \rFestpreis abgerechnet wird !"_s});
    EXPECT_TRUE(aufrufe.isEmpty());
    // on a fixed-price order the fixed-price form opens with order and disposition
    neueBuchung("FP");
    klicken(m().butFestpreise);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.at(0).form, u"veauftlv"_s);
    // The disposition number is 0 because the booking is new and has not received a number yet.
    EXPECT_EQ(aufrufe.at(0).argumente, (QVariantList{u"FP"_s.leftJustified(20, u' '), 0}));
}


// Runs each test of the suite once per engine; `engineName` puts the engine into the test's name.
// The other suites that depend on the database are instantiated in the same way.
INSTANTIATE_TEST_SUITE_P(Engines, vebuchmaske, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ------------------------------------------------------------- vebuchauftrag

class vebuchauftrag : public BuchungsmaskeTest {};

TEST_P(vebuchauftrag, AcceptingAnOrderInANewBookingStagesItsRowAndActivity)
{
    oeffneMaske();
    neueBuchung("B1");
    // The pointer is to the draft's cursor of the order row. `neu` creates the cursors anew, so it
    // is fetched after `neueBuchung` and not before.
    const vz::db::Cursor *a = e().cursor(Staging::Auft);
    EXPECT_EQ(a->value(u"auft_nr"_s).toString().trimmed(), u"B1"_s);
    EXPECT_EQ(a->value(u"aart_nr"_s).toString().trimmed(), u"A1"_s);
    EXPECT_EQ(disp()->value(u"kund_nr"_s).toString().trimmed(), u"K0001"_s);
    EXPECT_EQ(disp()->value(u"firm_nr"_s).toString().trimmed(), u"X2"_s);
    EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s);
    EXPECT_EQ(m().werte().cUstc_Nr, vz::buch::ohneSteuer());
    // The text comes from the order header, where it is stored with two blanks on either side.
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Hecke schneiden"_s);
    EXPECT_EQ(m().oAuftrag->getObje_Nr->schluesselText().trimmed(), u"X2"_s);
    EXPECT_EQ(m().oTaetigkeit->taetigkeit(), u"A1"_s);
    EXPECT_EQ(m().werte().cAart_Nr.trimmed(), u"A1"_s);
    // The vehicle of the order header arrives in the activity part, because activity A1 carries
    // the vehicle rule "F".
    EXPECT_EQ(m().oTaetigkeit->getFuma_Nr->schluesselText().trimmed(), u"X1"_s);
    EXPECT_GT(bh->freigaben, 0);
    EXPECT_EQ(m().oAuftrag->labAuftrag->caption(), u"Einzelauftrag"_s);
}

TEST_P(vebuchauftrag, ClosedOrderIsRefusedInANewBooking)
{
    oeffneMaske();
    bh->neu();
    // Counted after `neu`, so that only the message caused by typing the number is compared.
    const auto n = boxen().size();
    eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"ZU"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s});
    EXPECT_TRUE(m().oAuftrag->auftragsnummer().isEmpty());
    // The refusal must leave the staging alone too: the field being empty is not enough, since a
    // save works from the staged row.
    EXPECT_NE(e().cursor(Staging::Auft)->value(u"auft_nr"_s).toString().trimmed(), u"ZU"_s);
}

TEST_P(vebuchauftrag, OrderKindLabelAndDoneBox)
{
    oeffneMaske();
    struct Fall {
        const char *auft;
        QString caption;
        bool erledigtFrei;
    };
    // The caption follows the kind of order. The box for "done" is free for single and external
    // orders and locked for "DA" and "BH".
    for (const Fall &f : {Fall{"X1", u"Einzelauftrag"_s, true}, Fall{"EX", u"Externauftrag"_s, true},
                          Fall{"DA", u"Dauerauftrag"_s, false}, Fall{"BH", u"Vazidoauftrag"_s, false}}) {
        SCOPED_TRACE(f.auft);
        neueBuchung(f.auft);
        EXPECT_EQ(m().oAuftrag->labAuftrag->caption(), f.caption);
        EXPECT_EQ(m().oAuftrag->getctrlErledigt->isEnabled(), f.erledigtFrei);
    }
    // ticked: the staged order is closed on saving
    neueBuchung("X1");
    m().oAuftrag->getctrlErledigt->setChecked(true);
    // Date and activity are set because `Speichern` runs the checks first; without them it could
    // return false before the order row is reached.
    m().oDatum->getDispDat->getDatum->setDatum(kHeute);
    m().oTaetigkeit->getAart_Nr->setSchluessel(u"A2"_s);
    ASSERT_TRUE(m().Speichern());
    EXPECT_EQ(e().cursor(Staging::Auft)->value(u"status"_s).toInt(), 3);
}

TEST_P(vebuchauftrag, PlanPickAsksTheSaveQuestionAndStagesThePlan)
{
    // The answer has the layout of a booking key: the order in 20 characters, the plan number to
    // the right in 6. The mask has to take it apart again to find plan 7.
    antworten(u"toauftplanaw"_s, u"B1"_s.leftJustified(20, u' ') + u"     7"_s);
    oeffneMaske();
    laden("B1", 4);
    e().geaendert = true;
    // Enabled by hand so that the click counts whatever state the filling left the button in.
    m().oAuftrag->butSuchenDisp->setEnabled(true);
    auto n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    klicken(m().oAuftrag->butSuchenDisp);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.at(0).argumente.at(0), 1);
    // After the answer "no" the mask itself starts one new booking through the host, and the plan
    // is staged into that one, not into the loaded disposition 4.
    EXPECT_EQ(bh->neus, 1);
    EXPECT_EQ(disp()->value(u"plan_nr"_s).toInt(), 7);
    EXPECT_EQ(disp()->value(u"anfrage_nr"_s).toInt(), 55);
    EXPECT_EQ(disp()->value(u"aart_nr"_s).toString().trimmed(), u"A2"_s);
    EXPECT_EQ(disp()->value(u"text"_s).toString(), u"Plantext"_s);
    // A plan does not bring a booking date, so the field is empty and open for input, while the
    // order is fixed by the plan and locked.
    EXPECT_FALSE(m().oDatum->datum().isValid());
    EXPECT_TRUE(m().oDatum->getDispDat->getDatum->isEnabled());
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled());
    // the plan and request numbers stay in the staged header
    eintippen(m().oDatum->getDispDat->getDatum, u"16.03.2026"_s);
    ASSERT_TRUE(m().Speichern());
    EXPECT_EQ(disp()->value(u"ngeaendert"_s).toInt(), vz::buch::zustand::Neu);
    EXPECT_EQ(disp()->value(u"plan_nr"_s).toInt(), 7);
    EXPECT_EQ(disp()->value(u"anfrage_nr"_s).toInt(), 55);
    // Object X1 is the plan's; the order header would have given X2.
    EXPECT_EQ(disp()->value(u"obje_nr"_s).toString().trimmed(), u"X1"_s);

    // yes with a refused save keeps the booking
    laden("B1", 4);
    e().geaendert = true;
    bh->speichernGelingt = false;
    interaction().answer(vz::ui::Answer::Yes);
    m().oAuftrag->butSuchenDisp->setEnabled(true);
    klicken(m().oAuftrag->butSuchenDisp);
    // Still the one call from the first half: loading goes through `CursorFuellen` and does not
    // count as a new booking, and the refused save prevented a second one.
    EXPECT_EQ(bh->neus, 1);
    EXPECT_EQ(m().werte().nDisp_Nr, 4);

    // no plan chosen: nothing changes, no question
    antworten(u"toauftplanaw"_s, QString());
    n = boxen().size();
    klicken(m().oAuftrag->butSuchenDisp);
    // The draft still counts as changed here, so the silence shows the order of steps: the
    // selection opens first and the question follows only when a plan was chosen.
    EXPECT_EQ(boxen().size(), n);
    EXPECT_EQ(bh->neus, 1);
}

TEST_P(vebuchauftrag, ObjectBringsStreetDistrictAndCostCentreAStreetItsDistrict)
{
    oeffneMaske();
    neueBuchung("B1"); // the order's place: X2, X2, 8, X2
    auto *a = m().oAuftrag;
    // Enter searches in these lookups (Tab passes them)
    eintippen(a->getObje_Nr->textfeld(), u"X1"_s, false);
    QTest::keyClick(a->getObje_Nr->textfeld(), Qt::Key_Return);
    // Accepting object X1 replaces the whole place taken from the order: street X2 becomes X1,
    // district 8 becomes 7, cost centre X2 becomes X1.
    EXPECT_EQ(a->getStra_Nr->schluesselText().trimmed(), u"X1"_s);
    EXPECT_EQ(a->getOrts_Nr->schluessel().toInt(), 7);
    EXPECT_EQ(a->getKost_Nr->schluesselText().trimmed(), u"X1"_s);
    eintippen(a->getStra_Nr->textfeld(), u"X2"_s, false);
    QTest::keyClick(a->getStra_Nr->textfeld(), Qt::Key_Return);
    // A street brings only its district. The cost centre stays with the one from the object, which
    // gives a mixed place of X1, X2, 8 and X1.
    EXPECT_EQ(a->getOrts_Nr->schluessel().toInt(), 8);
    EXPECT_EQ(a->getKost_Nr->schluesselText().trimmed(), u"X1"_s);
    // what the part shows is what the header stages
    m().oDatum->getDispDat->getDatum->setDatum(kHeute);
    ASSERT_TRUE(m().Speichern());
    EXPECT_EQ(disp()->value(u"obje_nr"_s).toString().trimmed(), u"X1"_s);
    EXPECT_EQ(disp()->value(u"stra_nr"_s).toString().trimmed(), u"X2"_s);
    EXPECT_EQ(disp()->value(u"orts_nr"_s).toInt(), 8);
}

TEST_P(vebuchauftrag, TextBlocksAreAppendedInTheOrderChosen)
{
    // The selection returns the keys one after the other, each filled to 10 characters. T2 stands
    // first, against the order of the keys in the table, to show that the order of choice counts.
    antworten(u"totebaaw"_s, u"T2"_s.leftJustified(10, u' ') + u"T1"_s.leftJustified(10, u' '));
    oeffneMaske();
    laden("B1", 4);
    m().oAuftrag->getAuft_text->RightClick();
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.at(0).argumente, (QVariantList{2, u"*"_s}));
    // The blocks are appended to the existing text without a separator: "Vier", then "Zwei.", then
    // "Eins.".
    EXPECT_EQ(m().oAuftrag->getAuft_text->toPlainText(), u"VierZwei.Eins."_s);
    // The selection's result is shared between forms; it is emptied after use so the next reader
    // does not take an old key for a new choice.
    EXPECT_TRUE(toAwKey().isEmpty());
}

TEST_P(vebuchauftrag, OverviewsAskTheSaveQuestion)
{
    antworten(u"veauftueau"_s, QString());
    antworten(u"veauftuedi"_s, QString());
    oeffneMaske();
    laden("B1", 4);
    e().geaendert = true;
    // One answer is enough for both clicks. The "no" drops the changes, so the second button finds
    // nothing to ask about.
    interaction().answer(vz::ui::Answer::No);
    klicken(m().oAuftrag->butInfoAuftrag);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe.at(0).argumente.at(1), 2);
    EXPECT_EQ(bh->neuGeladen, 1);
    klicken(m().oAuftrag->butInfoDisposition);
    ASSERT_EQ(aufrufe.size(), 2);
    EXPECT_EQ(aufrufe.at(1).argumente.at(1), 4);
    // Unchanged after the second click: without dropped changes there is nothing to bring back and
    // no reload is asked for.
    EXPECT_EQ(bh->neuGeladen, 1);
}


INSTANTIATE_TEST_SUITE_P(Engines, vebuchauftrag, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// --------------------------------------------------------------- vebuchdatum

class vebuchdatum : public BuchungsmaskeTest {};

TEST_P(vebuchdatum, LeavingTheDateChecksPeriodFutureAndHoliday)
{
    oeffneMaske();
    neueBuchung("B1");
    struct Fall {
        QString getippt;
        QString meldung;
        QDate danach;
        QString feiertag;
        QString zras;
    };
    // A refused date is not left standing but replaced by the nearest limit: 28.02. becomes the
    // first day of the period, 17.03. becomes today. The last case comes after two holidays and
    // shows that caption and surcharge key are cleared again on an ordinary day.
    const QList<Fall> faelle{
        {u"28.02.2026"_s, u"Sie können nicht in abgeschlossene Perioden buchen !"_s, kPeriode, {}, {}},
        {u"17.03.2026"_s, u"Sie können nicht in die Zukunft buchen !"_s, kHeute, {}, {}},
        {u"01.03.2026"_s, {}, kPeriode, {}, {}},
        {u"13.03.2026"_s, {}, QDate(2026, 3, 13), u"Stadtfest"_s, u"R1"_s},
        {u"12.03.2026"_s, {}, QDate(2026, 3, 12), u"Fehlt !!!"_s, {}},
        {u"16.03.2026"_s, {}, kHeute, {}, {}},
    };
    auto *feld = m().oDatum->getDispDat->getDatum;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt.toStdString());
        const auto n = boxen().size();
        eintippen(feld, f.getippt);
        EXPECT_EQ(boxenSeit(n), f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        EXPECT_EQ(feld->datum(), f.danach);
        // The staged header has to carry the same date as the field, also when the mask has
        // corrected it.
        EXPECT_EQ(disp()->value(u"dispdat"_s).toDate(), f.danach);
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(m().werte().dDispDat, f.danach);
            EXPECT_EQ(m().oDatum->labFeiertag->caption(), f.feiertag);
            EXPECT_EQ(m().werte().cZsonZras_Nr.trimmed(), f.zras);
        } else {
            // The correction does not count as leaving the field; the user stays there to confirm
            // or change it.
            EXPECT_EQ(QApplication::focusWidget(), feld);
        }
    }
}


INSTANTIATE_TEST_SUITE_P(Engines, vebuchdatum, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ----------------------------------------------------------- vebuchtaetigkeit

class vebuchtaetigkeit : public BuchungsmaskeTest {};

TEST_P(vebuchtaetigkeit, AcceptedActivitySetsVehicleRuleUnitAndSharedActivity)
{
    oeffneMaske();
    neueBuchung("X1");
    auto *t = m().oTaetigkeit;
    // Accepting the order already caused calls to the list parts. Clearing the log here ties the
    // request for hourly rates to the typed activity.
    log.clear();
    eintippen(t->getAart_Nr->textfeld(), u"A1"_s);
    EXPECT_EQ(m().werte().cAart_Nr.trimmed(), u"A1"_s);
    EXPECT_TRUE(t->getFuma_Nr->isEnabled());
    // The vehicle lookup is narrowed to the record kind that the activity names in `fumabuch`.
    EXPECT_EQ(t->getFuma_Nr->eigenschaftText(u"satzart"_s), u"F"_s);
    EXPECT_TRUE(t->getMenge->isEnabled());
    EXPECT_EQ(t->getcboEinheit->wert().toInt(), 2);
    EXPECT_TRUE(log.contains(u"pers:stundensatzermitteln"_s));
    // A value that the change to A2 has to remove: an activity without a unit locks the quantity,
    // and a locked quantity must not be kept.
    t->getMenge->setWert(4.5);

    // an activity without time account, vehicle rule or unit: the shared
    // activity follows it all the same
    eintippen(t->getAart_Nr->textfeld(), u"A2"_s);
    EXPECT_EQ(m().werte().cAart_Nr.trimmed(), u"A2"_s);
    EXPECT_FALSE(t->getFuma_Nr->isEnabled());
    EXPECT_FALSE(t->getMenge->isEnabled());
    EXPECT_EQ(t->getMenge->wert().toDouble(), 0.0);
    EXPECT_EQ(t->getcboEinheit->wert().toInt(), 0);
}


// The instantiation may stand before the next test of the same suite: the tests are generated when
// the program starts, so the one below also runs on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, vebuchtaetigkeit, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

TEST_P(vebuchtaetigkeit, TheObjectsCatalogueGivesQuantityAndUnit)
{
    // With "O" the object's catalogue is consulted. The setting is changed once more while the
    // mask is open, and the change takes effect at the next accepted activity.
    env.set(u"LV"_s, u"O"_s);
    oeffneMaske();
    neueBuchung("X1");
    auto *t = m().oTaetigkeit;
    m().oAuftrag->getObje_Nr->setSchluessel(u"X1"_s);
    // only a quantity of 0 is replaced; the unit always follows the catalogue
    eintippen(t->getAart_Nr->textfeld(), u"A1"_s);
    // The quantity was 0 and is filled from row K6 with 12.5. For A3 the field already holds 4.0,
    // so the 7.0 of row K7 is passed over while its unit 4 is still taken.
    EXPECT_EQ(t->getMenge->wert().toDouble(), 12.5);
    EXPECT_EQ(t->getcboEinheit->wert().toInt(), 3);
    t->getMenge->setWert(4.0);
    eintippen(t->getAart_Nr->textfeld(), u"A3"_s);
    EXPECT_EQ(t->getMenge->wert().toDouble(), 4.0);
    EXPECT_EQ(t->getcboEinheit->wert().toInt(), 4);
    // without the setting: the activity's own unit, the quantity kept
    env.set(u"LV"_s, u"F"_s);
    eintippen(t->getAart_Nr->textfeld(), u"A1"_s);
    EXPECT_EQ(t->getMenge->wert().toDouble(), 4.0);
    EXPECT_EQ(t->getcboEinheit->wert().toInt(), 2);
}

// --------------------------------------------------------------- suchenbuchen

class suchenbuchen : public BuchungsmaskeTest {};

TEST_P(suchenbuchen, EachChoiceOpensItsSelectionAndLoadsTheFirstBooking)
{
    oeffneMaske();
    struct Fall {
        QString wahl;
        QString form;
        QVariantList argumente;
    };
    // The arguments are those each selection form expects, in its order. "Auftrag" and "Alle
    // Buchungen" share one form and differ in the first argument, 1 or 5, and in the second, which
    // is an empty order number of 20 blanks or the start of the period.
    const QList<Fall> faelle{
        {u"Alle"_s, u"toauftpersaw"_s, {1, QString(), kPeriode, true, false}},
        {u"Auftrag"_s, u"toauftdispaw"_s, {1, QString(20, u' '), 99, kPeriode, false, false}},
        {u"Fahrzeug"_s, u"toauftfumaaw"_s, {1, QString(20, u' '), kPeriode, u"A"_s, false}},
        {u"Alle Buchungen"_s, u"toauftdispaw"_s, {5, kPeriode, 99, kPeriode, false, false}},
    };
    // The 26 character booking key the host must be given. The answer below is longer, since the
    // selection adds a further number and a second booking; the header bar has to cut both off.
    const QString schluessel = u"B1"_s.leftJustified(20, u' ') + u"     4"_s;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wahl.toStdString());
        // two bookings chosen: the first one's disposition loads
        antworten(f.form, schluessel + u"     1"_s + u"X1"_s.leftJustified(20, u' ') + u"     1      1"_s);
        aufrufe.clear();
        bh->geladen.clear();
        bh->kopf->getcboOrgform->setWert(f.wahl);
        // Setting the value alone does not stand for the user's choice, so the handler is called
        // as well. It also creates or removes the second field.
        bh->kopf->auswahlGeaendert();
        // The field for a single order or vehicle exists only for the choices that need one; for
        // the others the pointer is null.
        EXPECT_EQ(bh->kopf->getWasDenn != nullptr, f.wahl == u"Auftrag" || f.wahl == u"Fahrzeug");
        bh->kopf->Aktualisieren->trigger();
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe.at(0).form, f.form);
        EXPECT_EQ(aufrufe.at(0).argumente, f.argumente);
        EXPECT_EQ(bh->geladen, QStringList{schluessel});
        EXPECT_TRUE(toAwKey().isEmpty());
        // The button is locked again after use and a new choice has to release it.
        EXPECT_FALSE(bh->kopf->butAktualisieren->isEnabled());
    }
    EXPECT_EQ(m().werte().nDisp_Nr, 4);

    // nothing chosen: the form keeps its disposition
    antworten(u"toauftdispaw"_s, QString());
    bh->geladen.clear();
    bh->kopf->Aktualisieren->trigger();
    EXPECT_TRUE(bh->geladen.isEmpty());
}

TEST_P(suchenbuchen, TheFocusReachingTheTriggerOpensTheSelection)
{
    antworten(u"toauftpersaw"_s, QString());
    oeffneMaske();
    laden("B1", 4);
    bh->kopf->getcboOrgform->setFocus();
    QApplication::processEvents();
    aufrufe.clear(); // the empty mandatory order field left: its selection
    bh->kopf->auswahlGeaendert(); // "Alle": the focus is sent on to the trigger
    // The change of focus is queued as a key press, so it takes place only when the buffer is
    // worked off; the events it causes are processed after that.
    vz::kl::tastenpufferAbarbeiten();
    QApplication::processEvents();
    QStringList formen;
    for (const auto &a : aufrufe)
        formen.append(a.form);
    // Comparing the whole list shows that the selection opens exactly once, though the trigger can
    // be reached both by focus and by click.
    EXPECT_EQ(formen, QStringList{u"toauftpersaw"_s});
    EXPECT_FALSE(bh->kopf->butAktualisieren->isEnabled());
}


INSTANTIATE_TEST_SUITE_P(Engines, suchenbuchen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ------------------------------------------------------------ butuebabverloe

TEST(butuebabverloe, ModesSwitchCaptionsAndDelete)
{
    // Needs no database and therefore no engine parameter. The group starts in the mode for new
    // entries, where there is nothing to delete; the test goes to change mode and back to show
    // that captions and delete button follow both ways.
    vz::kl::butuebabverloe g;
    EXPECT_TRUE(g.istNeumodus());
    EXPECT_FALSE(g.cmdLoeschen->isEnabled());
    EXPECT_EQ(g.cmdAbhaken->Caption(), u"Übern.+ \\<Abhaken"_s);
    g.aendernmodus();
    EXPECT_EQ(g.cmdUebernehmen->Caption(), u"Änd. \\<Übernehmen"_s);
    EXPECT_EQ(g.cmdVerwerfen->Caption(), u"Änd. \\<Verwerfen"_s);
    EXPECT_TRUE(g.cmdLoeschen->isEnabled());
    EXPECT_FALSE(g.istNeumodus());
    g.neumodus();
    EXPECT_EQ(g.cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
    EXPECT_FALSE(g.cmdLoeschen->isEnabled());
}

TEST(butuebabverloe, WithoutFullAccessAllFourAreDisabled)
{
    QWidget form;
    // Set before the group is created and the form shown, so the restriction is there when the
    // group looks at its form. The group is a child of the form on the stack and is deleted with
    // it.
    form.setProperty("nStatus", 1);
    auto *g = new vz::kl::butuebabverloe(&form);
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(g->ButtonCount(), 4);
    for (cmdbutton *b : g->Buttons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// ----------------------------------------------------------------- list parts

// The real list parts over an order with external rates and no VAT (B2) with
// two open dispositions of one date.
class Listenteiltest : public BuchungsmaskeTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        auto s = BuchungsmaskeTest::seeds();
        // `wiesatz` 2 selects the external rates, the fields ending in `_ex`. Order B1 has no such
        // kind and gives the contrast of an order without rates.
        s.append({u"auftkopf"_s,
                  {zeile({{"auft_nr", u"B2"_s}, {"status", 1}, {"wiesatz", 2}, {"aart_nr", u"A2"_s},
                          {"kund_nr", u"K0001"_s}})}});
        s.append({u"auftdisp"_s,
                  {zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 1}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A2"_s},
                          {"auftstatus", 1}}),
                   zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 2}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A2"_s},
                          {"auftstatus", 1}})}});
        return s;
    }
};

// ----------------------------------------------------------------- vebuchfuma

// The real vehicle part over an order with external rates (B2): disposition 1
// holds a vehicle line booked by km at an older rate, disposition 2 none.
class vebuchfuma : public Listenteiltest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        auto s = Listenteiltest::seeds();
        // The stored amount fits the old rate: 120 km × 0.45 = 54, plus 10 standby, gives 64. With
        // the present rate of 0.50 it would be 70, so a recalculation on opening would show at
        // once.
        s.append({u"auftfuma"_s,
                  {zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 1}, {"dispdat", QDate(2026, 3, 11)}, {"satzart", u"F"_s},
                          {"fuma_nr", u"V1"_s}, {"lfd_nr", 1}, {"pauschal", 3}, {"km", 120.0}, {"ekmsatz", 0.45},
                          {"ebereitsatz", 10.0}, {"egesamtbg", 64.0}})}});
        // V1 and V2 differ in the billing kind they bring for external orders, 2 and 4; V1's
        // internal kind is 4, so a mix-up of the two shows. V2 was sold before the disposition
        // date. W1 exists only as a machine, record kind "M".
        s.append({u"fuma"_s,
                  {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"bez1", u"Kehrer"_s}, {"bez2", u"Groß"_s},
                          {"verart1_ex", 2}, {"verart1_in", 4}, {"fmgp_nr", u"G1"_s}}),
                   zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V2"_s}, {"bez1", u"Alt"_s}, {"verart1_ex", 4},
                          {"vkdat", QDate(2026, 3, 1)}}),
                   zeile({{"satzart", u"M"_s}, {"fuma_nr", u"W1"_s}, {"bez1", u"Mäher"_s}, {"verart1_ex", 1}})}});
        const QDate ab(2026, 1, 1);
        s.append({u"fumavesa"_s,
                  {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"giltab", ab}, {"epausch1_ex", 50.0},
                          {"estd1_ex", 40.0}, {"ekm1_ex", 0.5}, {"ebereit_ex", 10.0}}),
                   zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V2"_s}, {"giltab", ab}, {"estd1_ex", 30.0},
                          {"ekm1_ex", 1.0}}),
                   zeile({{"satzart", u"M"_s}, {"fuma_nr", u"W1"_s}, {"giltab", ab}, {"epausch1_ex", 80.0},
                          {"ebereit_ex", 5.0}})}});
        return s;
    }
    void SetUp() override
    {
        Listenteiltest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Follows the base SetUp because it replaces the fake registered there. Persons and
        // material remain fakes, so only the vehicle part is under test.
        vz::kl::vebuchfumaAnmelden();
    }
    // The qualified name is needed, since `vebuchfuma` alone means the fixture here. The cast
    // relies on the registration in SetUp.
    vz::kl::vebuchfuma &f() { return *static_cast<vz::kl::vebuchfuma *>(m().oFahrzeuge); }
    // Reads the vehicle lines straight from the draft, lines marked as deleted included, which the
    // list box no longer shows. A failed read is reported and gives an empty list, so check the
    // size before using `at(0)`.
    QList<vz::buch::Entwurfszeile> gestagt()
    {
        const auto w = e().werte();
        EXPECT_TRUE(w.ok());
        return w ? w->fuma : QList<vz::buch::Entwurfszeile>{};
    }
    void fahrzeug(const QString &nr) { eintippen(f().getFuma_Nr->textfeld(), nr); }
    void oeffneZeile(int zeile)
    {
        // `MaskeFuellen` opens the line that is selected in the list box; the index counts from 0.
        f().oleListbox->setListIndex(zeile);
        f().MaskeFuellen();
    }
    double wert(getbetrag *feld) const { return feld->wert().toDouble(); }
};

TEST_P(vebuchfuma, AnOpenedLineKeepsItsStagedValuesRatesFollowTheClerksPick)
{
    oeffneMaske();
    laden("B2", 1);
    ASSERT_EQ(f().oleListbox->ListCount(), 1);
    EXPECT_EQ(f().oleListbox->CellText(0, 3), u"Kehrer Groß"_s);
    EXPECT_EQ(f().oleListbox->CellText(0, 6).trimmed(), u"120,00"_s);
    // The last column holds the line's key, by which the part finds the staged row again when a
    // line is opened.
    EXPECT_EQ(f().oleListbox->CellText(0, 10), vz::buch::zeilenschluessel(vz::buch::Listenteil::Fahrzeuge, gestagt().at(0).werte));

    // opening shows the line as staged: km billing at the old rate, not the default kind or today's rates
    const auto n = boxen().size();
    oeffneZeile(0);
    EXPECT_EQ(boxenSeit(n), QStringList{});
    EXPECT_EQ(f().getcboVerrArt->wert().toInt(), 3);
    EXPECT_EQ(wert(f().getKm), 120.0);
    EXPECT_EQ(wert(f().getKmSatz), 0.45);
    EXPECT_EQ(wert(f().getGesamt), 64.0);
    EXPECT_FALSE(f().getFuma_Nr->isEnabled());
    EXPECT_FALSE(f().neumodus());
    EXPECT_EQ(f().butUebVerLoe->cmdUebernehmen->Caption(), u"Änd. Übern.\\<4"_s);

    // taking it over unchanged stores the same values (state 1)
    ASSERT_TRUE(f().uebernehmen());
    // Taken again after the take-over, since `gestagt` returns a copy of the lines and not a view
    // on them.
    auto z = gestagt().at(0);
    EXPECT_EQ(z.zustand, vz::buch::zustand::Geaendert);
    EXPECT_EQ(z.zahl("pauschal"), 3);
    EXPECT_EQ(z.zahl("km"), 120.0);
    EXPECT_EQ(z.zahl("ekmsatz"), 0.45);
    EXPECT_EQ(z.zahl("egesamtbg"), 64.0);
    EXPECT_TRUE(e().geaendert);
    EXPECT_TRUE(f().neumodus());

    // the clerk picks hours: now the vehicle's rates are read, km goes to 0
    oeffneZeile(0);
    f().getcboVerrArt->setWert(2);
    // Stands for the user's pick. The rates are read here and not when the value is set, which is
    // how opening a line can set the kind and leave the old rate alone.
    f().verrArtGewaehlt();
    EXPECT_EQ(f().getcboVerrArt->wert().toInt(), 2);
    EXPECT_EQ(wert(f().getStdSatz), 40.0);
    EXPECT_EQ(wert(f().getKm), 0.0);
    f().getStd->setWert(2.5);
    f().betragNeu();
    EXPECT_EQ(wert(f().getGesamt), 110.0); // 2.5 × 40 + standby 10
}

TEST_P(vebuchfuma, ChoosingAVehicleTakesItsDefaultKindAndRatesASoldOneWarns)
{
    struct Fall {
        QString nr;
        QString art;
        int verrArt;
        double stdsatz, kmsatz, gesamt;
        QStringList meldungen;
    };
    // The total before any hours or km are entered. V1 by the hour shows the standby rate of 10
    // alone, V2 has no standby rate and shows 0, W1 billed flat has 80 + 5 = 85.
    const QList<Fall> faelle{
        {u"V1"_s, u"F"_s, 2, 40.0, 0.0, 10.0, {}},
        // sold before the booking date: the warning, and this vehicle's own rates
        {u"V2"_s, u"F"_s, 4, 30.0, 1.0, 0.0, {u"Dieses Fahrzeug ist seit dem 01.03.2026 verkauft"_s}},
        // a machine (no vehicle of that number): flat amount + standby
        {u"W1"_s, u"M"_s, 1, 0.0, 0.0, 85.0, {}},
    };
    oeffneMaske();
    laden("B2", 2);
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.nr.toStdString());
        const auto n = boxen().size();
        fahrzeug(c.nr);
        EXPECT_EQ(boxenSeit(n), c.meldungen);
        EXPECT_EQ(f().getFuma_Nr->artfeld()->wert().toString().trimmed(), c.art);
        EXPECT_EQ(f().getcboVerrArt->wert().toInt(), c.verrArt);
        EXPECT_EQ(wert(f().getStdSatz), c.stdsatz);
        EXPECT_EQ(wert(f().getKmSatz), c.kmsatz);
        EXPECT_EQ(wert(f().getGesamt), c.gesamt);
        // Empties the entry, so that the next vehicle starts without the kind and rates of this
        // one.
        f().verwerfen();
    }

    // a fixed-price order (no rate kind): flat, no rates
    laden("B1", 4);
    fahrzeug(u"V1"_s);
    EXPECT_EQ(f().getcboVerrArt->wert().toInt(), 1);
    EXPECT_EQ(wert(f().getStdSatz), 0.0);
    EXPECT_EQ(wert(f().getGesamt), 0.0);
}

TEST_P(vebuchfuma, TakeOverStagesANewLineOnceAndThePendingEntryBeforeSaving)
{
    oeffneMaske();
    laden("B2", 2);
    fahrzeug(u"V1"_s);
    f().getStd->setWert(1.33);
    f().betragNeu(); // 80 minutes
    // 1.33 hours are turned into whole minutes first: 80 minutes × 40 / 60 = 53.33, with standby
    // 63.33. Multiplying 1.33 × 40 directly would give 53.20 and a total of 63.20.
    EXPECT_DOUBLE_EQ(wert(f().getGesamt), 63.33); // 80/60 × 40 rounded + standby 10
    ASSERT_TRUE(f().uebernehmen());
    ASSERT_EQ(gestagt().size(), 1);
    const auto z = gestagt().at(0);
    EXPECT_EQ(z.zustand, vz::buch::zustand::Neu);
    EXPECT_EQ(z.text("auft_nr").trimmed(), u"B2"_s);
    EXPECT_EQ(z.zahl("disp_nr"), 2);
    EXPECT_EQ(z.text("fuma_nr").trimmed(), u"V1"_s);
    EXPECT_EQ(z.text("satzart"), u"F"_s);
    EXPECT_EQ(z.text("fmgp_nr").trimmed(), u"G1"_s);
    EXPECT_EQ(z.zahl("lfd_nr"), 1);
    EXPECT_EQ(z.zahl("pauschal"), 2);
    EXPECT_EQ(z.zahl("estdsatz"), 40.0);
    EXPECT_EQ(z.zahl("ebereitsatz"), 10.0);
    EXPECT_DOUBLE_EQ(z.zahl("egesamtbg"), 63.33);
    EXPECT_EQ(f().oleListbox->ListCount(), 1);
    EXPECT_TRUE(e().geaendert);
    EXPECT_TRUE(f().getFuma_Nr->isEnabled());

    // the same vehicle again is refused, by choice and by take-over
    const QString gebucht = u"Diese/s Fahrzeug/Maschine haben Sie bereits gebucht!"_s;
    auto n = boxen().size();
    fahrzeug(u"V1"_s);
    EXPECT_FALSE(f().uebernehmen());
    // Two messages for two actions: the choice of the vehicle already warns, and the take-over
    // checks again by itself and refuses.
    EXPECT_EQ(boxenSeit(n), (QStringList{gebucht, gebucht}));
    EXPECT_EQ(gestagt().size(), 1);

    // an entry left in the fields is taken over when the form saves
    fahrzeug(u"W1"_s);
    // The step a form takes before it saves. Nobody pressed the take-over button for W1, yet the
    // entry becomes the second staged line.
    m().LetzteBuchungChecken();
    EXPECT_EQ(gestagt().size(), 2);
    EXPECT_EQ(f().oleListbox->ListCount(), 2);
}

TEST_P(vebuchfuma, DeletingRemovesANewLineAndMarksALoadedOne)
{
    oeffneMaske();
    laden("B2", 1);
    fahrzeug(u"W1"_s);
    ASSERT_TRUE(f().uebernehmen());
    ASSERT_EQ(f().oleListbox->ListCount(), 2);
    // The new line is deleted first, so the loaded one keeps index 0 for the second half.
    oeffneZeile(1);
    ASSERT_TRUE(f().loeschen());
    ASSERT_EQ(gestagt().size(), 1); // the new line is gone without trace
    oeffneZeile(0);
    ASSERT_TRUE(f().loeschen());
    ASSERT_EQ(gestagt().size(), 1);
    // A loaded line stays in the draft with the state "deleted", because the save still has to
    // remove the stored row; only the list box drops it.
    EXPECT_EQ(gestagt().at(0).zustand, vz::buch::zustand::Geloescht);
    EXPECT_EQ(f().oleListbox->ListCount(), 0);
}

TEST_P(vebuchfuma, MessagesWithoutVehicleOrSelectionAndTheInvoicedDisposition)
{
    oeffneMaske();
    laden("B2", 2);
    // The three actions are tried with nothing entered and nothing selected. Their texts differ in
    // wording and in the blank before the exclamation mark, and the comparison is exact.
    const QList<std::pair<std::function<void()>, QString>> faelle{
        {[this] { f().uebernehmen(); }, u"Sie müssen ein/e Fahrzeug/Maschine auswählen !"_s},
        {[this] { f().MaskeFuellen(); }, u"Sie müssen ein/e Fahrzeug/Maschine auswählen!"_s},
        {[this] { f().loeschen(); }, u"Sie haben kein/e Fahrzeug/Maschine ausgewählt !"_s},
    };
    for (const auto &[handlung, meldung] : faelle) {
        const auto n = boxen().size();
        handlung();
        EXPECT_EQ(boxenSeit(n), QStringList{meldung});
    }
    EXPECT_TRUE(gestagt().isEmpty());

    laden("B1", 3); // invoiced
    // Nothing can be taken over into an invoiced disposition; the part locks its button when it is
    // filled.
    EXPECT_FALSE(f().butUebVerLoe->cmdUebernehmen->isEnabled());
}

TEST_P(vebuchfuma, TheConditionProgramBeforeStagingGetsTheEntryAndCanRefuseIt)
{
    vz::test::TempDir ordner;
    // The folder in which condition programs are looked up; the name is appended directly, hence
    // the closing slash. `ordner` has to live until the end of the test because the script is run
    // from there.
    env.set(u"fxppfad"_s, ordner.path() + u'/');
    // accepts only billing kind 2 (its third argument)
    vz::test::hookSkript(ordner.path(), u"fmpruef"_s, "[ \"$1$2$3\" = \"FV12\" ]");
    // The blanks around the name are intended: the part has to trim it. The script compares record
    // kind, number and billing kind in one string, "FV12" for V1 by the hour; the machine billed
    // flat gives "MW11", and the exit code then means refusal.
    env.set(u"VEAUFTFM_VorSpeichern"_s, u" fmpruef "_s);
    oeffneMaske();
    laden("B2", 2);
    fahrzeug(u"W1"_s); // a machine billed flat: refused, the entry stays
    EXPECT_FALSE(f().uebernehmen());
    EXPECT_TRUE(gestagt().isEmpty());
    EXPECT_EQ(f().getFuma_Nr->schluesselText().trimmed(), u"W1"_s);
    f().verwerfen();
    fahrzeug(u"V1"_s);
    EXPECT_TRUE(f().uebernehmen());
    EXPECT_EQ(gestagt().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, vebuchfuma, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ----------------------------------------------------------------- vebucharti

// The real material part over the order with external rates and no VAT (B2):
// disposition 1 holds a line of article M1 at an older price.
class vebucharti : public Listenteiltest {
protected:
    const char *dictionary() const override
    {
        // A static of its own, since the base keeps its text in another one. The table `ustc` is
        // needed by the material part alone.
        static const std::string text =
            std::string(BuchungsmaskeTest::dictionary()) + vz::test::dictionaryTables({"ustc"}).toStdString();
        return text.c_str();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        auto s = Listenteiltest::seeds();
        // The line differs from the article master in price, 7.25 against 9.50, and in unit, 2
        // against 3, so values read anew would be noticed. Its running number 3 is also on
        // purpose: the next line must get 4, which merely counting the lines would not give.
        s.append({u"auftarti"_s,
                  {zeile({{"auft_nr", u"B2"_s}, {"disp_nr", 1}, {"dispdat", QDate(2026, 3, 11)}, {"lfd_nr", 3},
                          {"artiart", 3}, {"arti_nr", u"M1"_s}, {"lort_nr", u"X2"_s}, {"bez", u"Kies"_s},
                          {"einheit", 2}, {"kalkmenge", 4.0}, {"liefermenge", 4.0}, {"eeinzelpreis", 7.25},
                          {"ustc_nr", vz::buch::ohneSteuer()}})}});
        // M1 has an ordinary and an external price, M2 only the ordinary one, to which the
        // external rate kind has to fall back. M3 alone is kept in stock.
        s.append({u"arti"_s,
                  {zeile({{"arti_nr", u"M1"_s}, {"bez", u"Kies"_s}, {"einheit", 3}, {"evkpreis", 8.0},
                          {"evkpreisex", 9.5}}),
                   zeile({{"arti_nr", u"M2"_s}, {"bez", u"Split"_s}, {"einheit", 2}, {"evkpreis", 6.0}}),
                   // held in stock: 5 at X1, minimum stock 2
                   zeile({{"arti_nr", u"M3"_s}, {"bez", u"Sand"_s}, {"einheit", 2}, {"evkpreis", 3.0}, {"lager", true},
                          {"minbest", 2.0}})}});
        s.append({u"artibest"_s, {zeile({{"lort_nr", u"X1"_s}, {"arti_nr", u"M3"_s}, {"bestand", 5.0}})}});
        return s;
    }
    void SetUp() override
    {
        Listenteiltest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As with the vehicles, this replaces the fake from the base SetUp, while persons and
        // vehicles stay fakes.
        vz::kl::vebuchartiAnmelden();
    }
    vz::kl::vebucharti &a() { return *static_cast<vz::kl::vebucharti *>(m().oMaterial); }
    QList<vz::buch::Entwurfszeile> gestagt()
    {
        const auto w = e().werte();
        EXPECT_TRUE(w.ok());
        return w ? w->arti : QList<vz::buch::Entwurfszeile>{};
    }
    void artikel(const QString &nr) { eintippen(a().getArti_Nr->textfeld(), nr); }
    double wert(getbetrag *feld) const { return feld->wert().toDouble(); }
};

TEST_P(vebucharti, AnOpenedLineKeepsItsStagedPriceUnitAndStoragePlace)
{
    oeffneMaske();
    laden("B2", 1);
    ASSERT_EQ(a().oleListbox->ListCount(), 1);
    a().oleListbox->setListIndex(0);
    a().MaskeFuellen();
    EXPECT_FALSE(a().neumodus());
    EXPECT_EQ(wert(a().getEinzelpreis), 7.25); // not the master's 9.50
    EXPECT_EQ(a().getcboEinheit->wert().toInt(), 2);
    EXPECT_EQ(a().getLort_Nr->schluesselText().trimmed(), u"X2"_s);
    // The total is worked out from the staged values: 4 × 7.25 = 29.
    EXPECT_EQ(wert(a().getGesamtPreis), 29.0);
    ASSERT_TRUE(a().uebernehmen());
    const auto z = gestagt().at(0);
    EXPECT_EQ(z.zustand, vz::buch::zustand::Geaendert);
    EXPECT_EQ(z.zahl("eeinzelpreis"), 7.25);
    EXPECT_EQ(z.zahl("einheit"), 2);
    EXPECT_EQ(z.text("lort_nr").trimmed(), u"X2"_s);
    EXPECT_EQ(z.zahl("artiart"), 3);
    EXPECT_EQ(z.text("ustc_nr"), vz::buch::ohneSteuer());
}

TEST_P(vebucharti, PickedArticlesTakeTheMasterAndFreeArticlesTheirTextRunningNumbersGoOn)
{
    oeffneMaske();
    laden("B2", 1);
    struct Fall {
        QString nr;
        double preis;
        int einheit;
    };
    // external rate kind: the external price, or the ordinary one when it is 0
    for (const Fall &c : {Fall{u"M1"_s, 9.5, 3}, Fall{u"M2"_s, 6.0, 2}}) {
        SCOPED_TRACE(c.nr.toStdString());
        artikel(c.nr);
        EXPECT_EQ(wert(a().getEinzelpreis), c.preis);
        EXPECT_EQ(a().getcboEinheit->wert().toInt(), c.einheit);
        a().verwerfen();
    }
    artikel(u"M2"_s);
    a().getMenge->setWert(2.0);
    // Setting the quantity does not run the handler for leaving the field, so it is called by
    // hand; true means the quantity is accepted.
    ASSERT_TRUE(a().mengeVerlassen());
    ASSERT_TRUE(a().uebernehmen());
    // From here on the input counts as text and is not looked up. "Sand" is also the name of
    // article M3, yet the staged line has no article number.
    a().setFreierArtikel(true);
    artikel(u"Sand"_s);
    EXPECT_EQ(a().artikeltext(), u"Sand"_s);
    a().getEinzelpreis->setWert(1.5);
    ASSERT_TRUE(a().uebernehmen());
    // the same free text again is refused
    artikel(u"Sand"_s);
    const auto n = boxen().size();
    EXPECT_FALSE(a().uebernehmen());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Dieses Material haben Sie bereits gebucht!"_s});
    const auto z = gestagt();
    ASSERT_EQ(z.size(), 3);
    // The running numbers continue after the highest one loaded: 4 and 5 after 3. `artiart` tells
    // the lines apart: 2 for a picked article without stock keeping, 1 for free text.
    EXPECT_EQ(z.at(1).zahl("lfd_nr"), 4);
    EXPECT_EQ(z.at(1).zahl("artiart"), 2);
    EXPECT_EQ(z.at(1).zahl("eeinzelpreis"), 6.0);
    EXPECT_EQ(z.at(1).text("ustc_nr"), vz::buch::ohneSteuer()); // an order without VAT
    EXPECT_EQ(z.at(2).zahl("lfd_nr"), 5);
    EXPECT_EQ(z.at(2).zahl("artiart"), 1);
    EXPECT_EQ(z.at(2).text("arti_nr").trimmed(), QString());
    EXPECT_EQ(z.at(2).text("bez").trimmed(), u"Sand"_s);
    EXPECT_EQ(z.at(2).text("ustc_nr"), vz::buch::ohneSteuer());
}

TEST_P(vebucharti, AStoragePlaceWithoutStockOfTheArticleWarnsAndStays)
{
    oeffneMaske();
    laden("B2", 2);
    artikel(u"M3"_s);
    EXPECT_EQ(a().getLort_Nr->schluesselText().trimmed(), u"X1"_s); // the place that holds it
    EXPECT_TRUE(a().getLort_Nr->isEnabled());
    const auto lagerort = [this](const QString &nr) {
        // The qualified call sets the text through the base class and passes over the field's own
        // `setText`. The lookup is then started explicitly, and its return value says whether the
        // place was accepted.
        a().getLort_Nr->textfeld()->QLineEdit::setText(nr);
        return a().getLort_Nr->klicken(1);
    };
    const auto n = boxen().size();
    EXPECT_TRUE(lagerort(u"X2"_s));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Der Artikel befindet sich nicht an diesem Lagerort !"_s});
    EXPECT_EQ(a().getLort_Nr->schluesselText().trimmed(), u"X2"_s);
    // a place that holds it says nothing
    const auto k = boxen().size();
    EXPECT_TRUE(lagerort(u"X1"_s));
    EXPECT_EQ(boxenSeit(k), QStringList{});
}

TEST_P(vebucharti, TheStockChecksOfAQuantityAndTheRefusalWithoutMinusStock)
{
    const QString rest = u"Der Restbestand beträgt nur noch       5,00"_s;
    const QString mindest = u"Der Mindestbestand wird unterschritten !"_s;
    struct Fall {
        const char *minus;
        double menge;
        QStringList meldungen;
        bool angenommen;
    };
    // The stock is 5 and the minimum 2. A quantity of 6 exceeds the stock, and the setting decides
    // between refusal and warning. A quantity of 3 leaves 2, which equals the minimum and already
    // warns; 2 leaves 3 and passes in silence.
    const QList<Fall> faelle{
        {"0", 6.0, {rest}, false},   // beyond the stock: refused
        {"1", 6.0, {rest}, true},    // only a warning
        {"0", 3.0, {mindest}, true}, // leaves the minimum stock
        {"0", 2.0, {}, true},
    };
    oeffneMaske();
    laden("B2", 2);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.minus) + " " + std::to_string(f.menge));
        env.set(u"ArtikelMinusBestand"_s, QString::fromLatin1(f.minus));
        artikel(u"M3"_s);
        const auto n = boxen().size();
        eintippen(a().getMenge, QString::number(f.menge, 'f', 0));
        EXPECT_EQ(boxenSeit(n), f.meldungen);
        // The input tries to leave the field. Focus still on the quantity means it was refused,
        // focus elsewhere that it was accepted.
        EXPECT_EQ(QApplication::focusWidget() == a().getMenge, !f.angenommen) << "a refusal keeps the focus";
        a().verwerfen();
    }

    // a refused quantity is not taken over: not by the button, not when the form saves
    env.set(u"ArtikelMinusBestand"_s, u"0"_s);
    artikel(u"M3"_s);
    // Set without leaving the field, so its check has not run yet. The take-over and the step
    // before saving must each make the check themselves, and each shows the message once.
    a().getMenge->setWert(6.0);
    auto n = boxen().size();
    EXPECT_FALSE(a().uebernehmen());
    EXPECT_EQ(boxenSeit(n), QStringList{rest});
    n = boxen().size();
    m().LetzteBuchungChecken();
    EXPECT_EQ(boxenSeit(n), QStringList{rest});
    EXPECT_TRUE(gestagt().isEmpty());
    EXPECT_EQ(a().getArti_Nr->schluesselText().trimmed(), u"M3"_s) << "the entry stays";
    EXPECT_EQ(QApplication::focusWidget(), a().getMenge);
    // within the stock it is
    a().getMenge->setWert(5.0);
    EXPECT_TRUE(a().uebernehmen());
    ASSERT_EQ(gestagt().size(), 1);
    EXPECT_EQ(gestagt().at(0).zahl("liefermenge"), 5.0);
    // Kind 3 marks an article that is kept in stock, in contrast to the 2 that M2 receives.
    EXPECT_EQ(gestagt().at(0).zahl("artiart"), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, vebucharti, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
