// The plan variant of the booking masks offscreen on both engines: a host
// form switches the variant on (a plan draft), opens on a new booking and
// saves through the one writer with the plan options. Each part's differences
// are a table of cases run against the live variant in the same host.
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchmaske.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "tests/klassen/suchentest.h"

using namespace Qt::StringLiterals;
using vz::buch::Staging;
using vz::test::zeile;

namespace {

// The day the mask is expected to take as today: a to-date of 20.03.2026 must fall back to it.
// kTag, the booking day, lies five days earlier and inside the booking period that SetUp starts on
// 1 March 2026.
const QDate kHeute(2026, 3, 16);
const QDate kTag(2026, 3, 11);

// The form that carries a booking mask: the plan variant's host (a plan
// draft, opened on a new booking, saved through the writer with the plan
// options) or, for the comparison, the live variant's.
class Planhost : public frmbasisform, public vz::kl::Buchungsform {
public:
    // The flag just picks the variant here. Draft, writer, context and mask stay null until
    // aufbauen() has run on the opened form.
    explicit Planhost(bool plan) : frmbasisform(u"buchplanhost"_s), m_plan(plan)
    {
        vz::test::suchaliaseEintragen(*this, {u"zkal"_s, u"artieinh"_s});
        resize(1400, 800);
    }

    // After the form opened: the draft stages the last disposition as the
    // form's start does; the first show drops it for a new booking.
    void aufbauen(const QString &letzte)
    {
        // The draft comes first because the writer below is built on its session, and the mask is
        // built last because it gets this host and can call entwurf() and kontext(), which
        // dereference these pointers.
        m_entwurf = std::make_unique<vz::buch::Buchungsentwurf>(*datensitzung(), m_plan);
        m_kontext = std::make_unique<vz::mt::Kontext>(*datensitzung());
        ASSERT_TRUE(m_entwurf->cursorcreate().ok());
        ASSERT_TRUE(m_entwurf->cursorfuellen(letzte).ok());
        // shared_from_this() hands the writer a shared_ptr to the draft's own session, so the
        // writer works on the very rows the mask stages.
        m_schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(m_entwurf->sitzung().shared_from_this());
        maske = vz::kl::buchungsmaskeErzeugen(1, *this, this);
        maske->resize(1380, 780);
        maske->show();
        maske->ListboxKorrigieren();
        // neu() creates the cursors afresh, which drops the disposition staged by cursorfuellen()
        // above. The tests rely on this to see an empty booking after opening.
        neu();
    }
    // Takes things down in the reverse sense of aufbauen(): the mask goes first while the draft
    // and context it can reach still exist, then the writer before the draft. A second call does
    // no harm, since deleting null and resetting an empty pointer do nothing.
    void abbauen()
    {
        delete maske;
        maske = nullptr;
        m_schreiber.reset();
        m_kontext.reset();
        m_entwurf.reset();
    }

    // Valid only between aufbauen() and abbauen(); outside that span the pointer is null.
    vz::buch::Buchungsentwurf &entwurf() override { return *m_entwurf; }
    vz::mt::Kontext &kontext() override { return *m_kontext; }
    // True while a stored disposition is shown, false during a new booking. It follows modusNeu
    // directly, so code that switches the mode has to do so before the mask is refilled.
    bool lNeuButton() const override { return !m_entwurf->modusNeu; }
    // Saves in a fixed order: the mask stages its fields, the draft is read, the plan question is
    // put, the writer runs, and the draft learns the numbers given out. A refusal by the mask,
    // unreadable draft values or a failed write return false; the last two also show their
    // message.
    bool speichern() override
    {
        maske->LetzteBuchungChecken();
        if (!maske->Speichern())
            return false;
        // Read after the mask's Speichern(), because that call puts header values such as cost
        // centre, vehicle and unit into the staged disposition. Read earlier, they would be absent
        // from what is written.
        const auto w = m_entwurf->werte();
        if (!w) {
            glMeldung(w.error().text);
            return false;
        }
        vz::buch::Schreiboptionen o;
        o.plan = m_plan;
        // The writer decides whether a question is due for these values. If not, planErledigen
        // keeps its default and no box appears. The wording depends on the variant, and a test
        // expecting the question must register its answer before calling speichern().
        if (m_schreiber->planFrage(*w, o))
            o.planErledigen =
                glFrageJN(m_plan ? QStringLiteral("Wollen Sie das geplante Budget zu diesem Auftrag jetzt ausbuchen?")
                                 : QStringLiteral("Solle der Status der Planung dieses Auftrags auf Erledigt gesetzt "
                                                  "werden?"));
        const vz::buch::Schreibergebnis erg = m_schreiber->schreiben(*w, o);
        if (!erg.ok) {
            glMeldung(erg.meldung);
            return false;
        }
        // Passes the disposition number and the material counter from the writer back to the draft
        // before the mask is refilled, so the first save of P1 shows number 1. EXPECT is used
        // because ASSERT can't stand in a function that returns bool.
        EXPECT_TRUE(m_entwurf->gespeichert(erg.dispNr, erg.materialLfd).ok());
        maske->Fuellen();
        return true;
    }
    void CursorFuellen() override {}
    // Every restage refills the mask.
    void CursorFuellen(const QString &schluessel) override
    {
        // Takes a key in the form schluessel() builds. modusNeu is cleared before Fuellen(), so
        // the mask is filled with lNeuButton() already true.
        ASSERT_TRUE(m_entwurf->cursorfuellen(schluessel).ok());
        m_entwurf->modusNeu = false;
        maske->Fuellen();
    }
    void neu() override
    {
        // Both flags are reset after the cursors are created and before the mask is filled, so the
        // empty booking starts in new mode and counts as unchanged.
        ASSERT_TRUE(m_entwurf->cursorcreate().ok());
        m_entwurf->modusNeu = true;
        m_entwurf->geaendert = false;
        maske->Fuellen();
    }
    void speichernVerwerfenFreigeben() override {}

    // Null before aufbauen() and after abbauen(), which deletes it. The fixture's m() dereferences
    // it unchecked.
    vz::kl::vebuchmaske *maske = nullptr;

private:
    bool m_plan;
    // Members are destroyed in reverse order of declaration, so the draft outlives the writer and
    // the context even when abbauen() was not called.
    std::unique_ptr<vz::buch::Buchungsentwurf> m_entwurf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> m_schreiber;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
};

// Builds the 26-character disposition key: the order number padded with blanks to 20 places, then
// the number right-aligned in 6. For "P5" and 1 that is "P5", 18 blanks, 5 blanks and "1". Longer
// parts are not cut, so they would shift the layout. The zeitwert rows carry this key in their
// auft_nr column.
QString schluessel(const char *auft, int nr)
{
    return QString::fromLatin1(auft).leftJustified(20, u' ') + QString::number(nr).rightJustified(6, u' ');
}

// A case run in the live and in the plan variant: what it shows in either.
struct Fall {
    // Label for the failure trace; vergleichen() adds the variant to it.
    const char *was;
    // Performs the steps and returns what is seen as one string, several facts being joined with a
    // bar. The functions are put in the table before a host exists, so they must fetch widgets
    // through m(), p(), f() or a() when called and not hold pointers from earlier.
    std::function<QString()> sehen;
    QString live, plan;
};

// Fixture for both variants: it extends the seeded tables, registers the list parts, and opens one
// host at a time. Tests type into the real widgets and then read the staged rows with gestagt() or
// the database with gespeichert(). The parameter is the database engine.
class vebuchplan : public vz::test::SuchenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the string; a local one would be gone
        // on return. The text is put together once per process.
        static const std::string text =
            std::string(vz::test::suchtabellen()) +
            vz::test::dictionaryTables({"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "artieinh", "teba",
                                        "fumakost", "auft", "artibest", "zpla", "zpau", "zras", "zmodtage", "zeitperi",
                                        "info", "zeit", "zeitstem", "zkar", "purl", "ustc"})
                .toStdString();
        return text.c_str();
    }

    QList<vz::db::SeedRows> seeds() const override
    {
        auto s = SuchenTest::seeds();
        // P1 is the order for new bookings: status 1, cost centre X2 and vehicle V1 are values the
        // header cases look for. P4 has the status the plan variant refuses in a new booking, and
        // P5 owns the stored disposition.
        s.append({u"auftkopf"_s,
                  {// taxed, with cost centre, vehicle and an activity with a unit
                   zeile({{"auft_nr", u"P1"_s}, {"status", 1}, {"aart_nr", u"A1"_s}, {"satzart", u"F"_s},
                          {"fuma_nr", u"V1"_s}, {"firm_nr", u"X2"_s},
                          {"obje_nr", u"X2"_s}, {"stra_nr", u"X2"_s}, {"orts_nr", 8}, {"kost_nr", u"X2"_s},
                          {"wiesatz", 2}, {"mwst", true}, {"ustc_nr", vz::buch::ohneSteuer()}, {"rgart", u"B"_s}}),
                   zeile({{"auft_nr", u"P4"_s}, {"status", 4}, {"aart_nr", u"A2"_s}}),
                   zeile({{"auft_nr", u"P5"_s}, {"status", 5}, {"aart_nr", u"A2"_s}, {"wiesatz", 2}})}});
        // A1 brings unit 2, account Z1 and a vehicle mark, and is the activity of P1. A2 has none
        // of these, so choosing it leaves the vehicle field disabled. The account Z1 turns up
        // again among the values the live person part stages.
        s.append({u"aart"_s,
                  {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}, {"zkto_nr", u"Z1"_s}, {"fumabuch", u"F"_s},
                          {"einheit", 2}}),
                   zeile({{"aart_nr", u"A2"_s}, {"bez", u"Kehren"_s}})}});
        // a disposition of P5 booked by the live form: a vehicle by km with
        // rates, material with a price, two outside invoices
        s.append({u"auftdisp"_s,
                  {zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"dispdat", kTag}, {"aart_nr", u"A2"_s},
                          {"auftstatus", 5}, {"fuma_nr", u"V1"_s}, {"satzart", u"F"_s}, {"efrekostbg", 12.0},
                          {"plan_nr", 7}, {"anfrage_nr", 55}})}});
        // The amount agrees with the line: 120 km at 0.45 gives 54. The cases change the hours and
        // expect this 54 to stay, so amount and hours are deliberately independent in the
        // expectations.
        s.append({u"auftfuma"_s,
                  {zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"dispdat", kTag}, {"satzart", u"F"_s},
                          {"fuma_nr", u"V1"_s}, {"lfd_nr", 1}, {"pauschal", 3}, {"km", 120.0}, {"ekmsatz", 0.45},
                          {"anzstd", 1.0}, {"egesamtbg", 54.0}})}});
        // Four units at 7.25 come to 29, which is the material share of the gross amount checked
        // after the plan save. The tax code is padded to 10 characters.
        s.append({u"auftarti"_s,
                  {zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"dispdat", kTag}, {"lfd_nr", 1}, {"artiart", 3},
                          {"arti_nr", u"M1"_s}, {"lort_nr", u"X2"_s}, {"bez", u"Kies"_s}, {"einheit", 2},
                          {"kalkmenge", 4.0}, {"liefermenge", 4.0}, {"eeinzelpreis", 7.25},
                          {"ustc_nr", u"1"_s.leftJustified(10, u' ')}})}});
        s.append({u"auftpers"_s,
                  {zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1}, {"dispdat", kTag},
                          {"anzstd", 2.0}})}});
        // The attendance value is in minutes: the 2 hours of the staff row above are 120 here. The
        // order is referred to by the 26-character key, not by the bare number.
        s.append({u"zeitwert"_s,
                  {zeile({{"pers_nr", u"P1"_s}, {"datum", kTag}, {"zkto_nr", u"0100"_s}, {"auft_nr", schluessel("P5", 1)},
                          {"wert", 120.0}, {"status", 1}})}});
        // The first two rows belong to disposition 1 and add up to 150.25. The 999 belongs to
        // disposition 2 and would show in the sum if the rows were selected by order alone.
        s.append({u"auftrech"_s,
                  {zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"ergbetrag", 100.0}}),
                   zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 1}, {"ergbetrag", 50.25}}),
                   zeile({{"auft_nr", u"P5"_s}, {"disp_nr", 2}, {"ergbetrag", 999.0}})}});
        // Status 1 must still be there after a save in which the plan question was answered with
        // No.
        s.append({u"auftplan"_s, {zeile({{"auft_nr", u"P5"_s}, {"plan_nr", 7}, {"planstatus", 1}})}});
        s.append({u"fuma"_s,
                  {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"bez1", u"Kehrer"_s}, {"verart1_ex", 2},
                          {"fmgp_nr", u"G1"_s}})}});
        // Valid from before the booking day. Two hours at 40 plus 10 standby give the 90 that the
        // live vehicle case expects; the plan case expects 0 for both rates and for the amount.
        s.append({u"fumavesa"_s,
                  {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"giltab", QDate(2026, 1, 1)},
                          {"estd1_ex", 40.0}, {"ebereit_ex", 10.0}})}});
        // The two prices differ so that the case can tell them apart: the live part is expected to
        // stage 9.5, the plan part 0. Unit 3 is expected in either variant.
        s.append({u"arti"_s,
                  {zeile({{"arti_nr", u"M1"_s}, {"bez", u"Kies"_s}, {"einheit", 3}, {"evkpreis", 8.0},
                          {"evkpreisex", 9.5}})}});
        s.append({u"artieinh"_s, {zeile({{"artieinh_nr", 2}, {"bez", u"Std"_s}}), zeile({{"artieinh_nr", 3}, {"bez", u"t"_s}})}});
        s.append({u"info"_s, {zeile({{"pvondat", QDate(2026, 3, 1)}})}});
        // a copy of the orders P1 and P5 under Q1 and Q5, for the live save beside the plan save
        for (vz::db::SeedRows &t : s)
            if (QStringList{u"auftkopf"_s, u"auftdisp"_s, u"auftfuma"_s, u"auftarti"_s, u"auftrech"_s, u"auftplan"_s}
                    .contains(t.table)) {
                // A copy of the rows is walked because the loop appends to t.rows; appending to
                // the list being walked could invalidate its iterators.
                const auto zeilen = t.rows;
                for (vz::db::RowValues z : zeilen) {
                    // Rows of other orders and of P4 are passed over; P1 and P5 become Q1 and Q5
                    // by changing the first letter. The staff and attendance tables are not in the
                    // list above, so the copying gives Q5 no person.
                    QString nr = z.value(u"auft_nr"_s).toString();
                    if (!nr.startsWith(u'P') || nr.startsWith(u"P4"))
                        continue;
                    nr[0] = u'Q';
                    z.insert(u"auft_nr"_s, nr);
                    t.rows.append(z);
                }
            }
        return s;
    }

    void SetUp() override
    {
        SuchenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set to the same day as the pvondat of the seeded info row; the booking day lies after
        // it.
        env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 1));
        // The cost centre case switches this to 1 for one check and back again, because the cases
        // that follow run under the same settings.
        env.set(u"kost"_s, u"0"_s);
        env.set(u"Planung"_s, u"1"_s);
        env.set(u"rechtefunk"_s, u"*"_s);
        env.set(u"mwst"_s, u"1"_s);
        env.set(u"mwsttabelle"_s, u"1"_s); // the yard's own orders (kind B) carry no VAT in the live variant
        // The list parts must be registered before a host builds its mask. p(), f() and a() cast
        // to these classes without a check, so another part in their place would be undefined
        // behaviour.
        vz::kl::vebuchpersAnmelden();
        vz::kl::vebuchfumaAnmelden();
        vz::kl::vebuchartiAnmelden();
        // Gives these selection forms an empty answer. The team button test looks for two of these
        // names among the recorded calls.
        for (const char *f : {"totepeawneu", "totefmawneu", "toauftplanaw", "toauftawneu"})
            antworten(QString::fromLatin1(f), QString());
    }

    void TearDown() override
    {
        // Replaces the registrations made in SetUp with empty ones, so that they don't carry over
        // into later tests of the same process.
        for (const char *k : {"vebuchpers", "vebuchfuma", "vebucharti"})
            vz::kl::listenteilAnmelden(QString::fromLatin1(k), {});
        // The host goes before the base fixture is taken down, since its draft and writer work on
        // the data session.
        schliessen();
        SuchenTest::TearDown();
    }

    void schliessen()
    {
        // Without a host there is nothing to do, so this can run before the first oeffne() and
        // again in TearDown. The mask and the draft are taken down before the form is ended and
        // destroyed.
        if (bh) {
            bh->abbauen();
            bh->done(0);
            bh.reset();
        }
    }
    // The host of a variant, opened as the form opens.
    void oeffne(bool plan)
    {
        // Closes the previous host first, so the two variants don't exist side by side. The
        // database stays as it is: what one variant saved is still there for the next.
        schliessen();
        bh = std::make_unique<Planhost>(plan);
        ASSERT_TRUE(oeffnen(*bh));
        // The stored disposition is staged on purpose; without it, a test could not show that
        // opening the form drops it in favour of a new booking.
        bh->aufbauen(schluessel("P5", 1));
    }
    vz::kl::vebuchmaske &m() { return *bh->maske; }
    vz::buch::Buchungsentwurf &e() { return bh->entwurf(); }
    vz::db::Cursor *disp() { return e().cursor(Staging::Disp); }
    // The casts here and in the next two accessors are unchecked and hold because SetUp registered
    // exactly these classes.
    vz::kl::vebuchpers &p() { return *static_cast<vz::kl::vebuchpers *>(m().oPersonen); }
    vz::kl::vebuchfuma &f() { return *static_cast<vz::kl::vebuchfuma *>(m().oFahrzeuge); }
    vz::kl::vebucharti &a() { return *static_cast<vz::kl::vebucharti *>(m().oMaterial); }
    // A new booking of the order typed in, dated the booking day.
    void neueBuchung(const char *auft)
    {
        // Starts from fresh cursors, then enters order and date through the text fields, so the
        // checks tied to the entry run as they do for a user. Anything put into the staged row
        // beforehand is lost, so extra values must be set after this call.
        bh->neu();
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), QString::fromLatin1(auft));
        eintippen(m().oDatum->getDispDat->getDatum, kTag.toString(u"dd.MM.yyyy"_s));
    }
    // The member pointer picks the list, for example &Entwurfswerte::pers. The list is returned as
    // a copy, so it must be fetched again after a change. If the draft can't be read, the test
    // fails and the list is empty; callers use value(0), which then yields a default row and not
    // an access out of range.
    QList<vz::buch::Entwurfszeile> gestagt(QList<vz::buch::Entwurfszeile> vz::buch::Entwurfswerte::*liste)
    {
        const auto w = e().werte();
        EXPECT_TRUE(w.ok());
        return w ? (*w).*liste : QList<vz::buch::Entwurfszeile>{};
    }
    // Gives one string per row with the trimmed values joined by a blank. Empty and null columns
    // both leave an empty piece, which is why expected strings contain double or trailing blanks,
    // as in "M1 3 3 0 " with no storage place. The queries name no sort order, so they should be
    // limited to a single row.
    QStringList gespeichert(const QString &sql)
    {
        QStringList out;
        const auto r = bh->datensitzung()->query(vz::db::Query(sql));
        EXPECT_TRUE(r.ok()) << sql.toStdString();
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.toString().trimmed());
                out.append(teile.join(u' '));
            }
        return out;
    }
    // Each case in a fresh host of each variant's turn: live first, then plan.
    void vergleichen(const QList<Fall> &faelle)
    {
        // One host serves the whole table of a variant, and the cases run in table order, so a
        // case finds the state the previous one left. Those needing a clean start call
        // neueBuchung() or load a disposition. No case calls the host's speichern().
        for (const bool plan : {false, true}) {
            oeffne(plan);
            // Makes sure the mask really is of the wanted variant before its cases run; otherwise
            // a whole table would fail for the wrong reason.
            ASSERT_EQ(m().plan(), plan);
            for (const Fall &c : faelle) {
                SCOPED_TRACE(std::string(c.was) + (plan ? " (plan)" : " (live)"));
                EXPECT_EQ(c.sehen().toStdString(), (plan ? c.plan : c.live).toStdString());
            }
        }
    }
    // Asks whether the widget would show if its window did, so the answer doesn't depend on the
    // window itself being shown. A null pointer counts as not visible, which lets the same case
    // run where a variant has no such widget.
    static bool sichtbar(const QWidget *w) { return w && w->isVisibleTo(w->window()); }
    // Take boxen().size() before a step and pass it here to get just the messages of that step.
    QStringList boxenSeit(qsizetype n) const { return boxen().mid(n); }

    std::unique_ptr<Planhost> bh;
};

// ------------------------------------------------ mask base and header parts

TEST_P(vebuchplan, TheMaskAndHeaderPartsDifferFromTheLiveOnes)
{
    const auto jn = [](bool b) { return b ? u"ja"_s : u"nein"_s; };
    const QList<Fall> faelle{
        {"the four buttons", [&] { return jn(m().butUebersicht && m().Cmdbutton3); }, u"ja"_s, u"nein"_s},
        {"cost centre, done box, plan button, disposition info",
         [&] {
             // With "or", the plan's "nein" proves all four are hidden, while the live "ja" proves
             // only that at least one is visible.
             auto *o = m().oAuftrag;
             return jn(sichtbar(o->getKost_Nr) || sichtbar(o->getctrlErledigt) || sichtbar(o->butSuchenDisp)
                       || sichtbar(o->butInfoDisposition));
         },
         u"ja"_s, u"nein"_s},
        {"place of work, to-date, time, activity group, further person",
         [&] {
             // The cast gives null for a mask of another class, and the chain of "and" stops there
             // before Suchenpers1 is read. Here "ja" proves that every part exists, while "nein"
             // needs just one to be absent.
             auto *plan = dynamic_cast<vz::kl::vebuchmaskepefmarplan *>(&m());
             return jn(m().oAuftrag->getEinsatzort && m().oDatum->getbisDispDat && m().oDatum->Getzeit1
                       && m().oTaetigkeit->Suchengrup1 && plan && plan->Suchenpers1);
         },
         u"nein"_s, u"ja"_s},
        {"vehicle, quantity and unit of the activity part",
         [&] {
             auto *t = m().oTaetigkeit;
             return jn(sichtbar(t->getFuma_Nr) || sichtbar(t->getMenge) || sichtbar(t->getcboEinheit));
         },
         u"ja"_s, u"nein"_s},
        {"an order in work accepted in a new booking",
         [&] {
             // Counted before the new booking so that a message from any of the steps is caught.
             // The live variant keeps the number without a box; the plan variant empties it and
             // reports the order as done.
             const auto n = boxen().size();
             bh->neu();
             eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"P4"_s);
             return m().werte().cAuft_Nr.trimmed() + u'|' + boxenSeit(n).join(u'|');
         },
         u"P4|"_s, u"|Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s},
        {"a new booking stages cost centre, vehicle and unit from the header",
         [&] {
             // Speichern() of the mask fills the staged row without going through the writer. Live
             // takes X2 and V1 from the order and unit 2 from activity A1; plan leaves the texts
             // empty and the unit 0.
             neueBuchung("P1");
             EXPECT_TRUE(m().Speichern());
             return disp()->value(u"kost_nr"_s).toString().trimmed() + u'|'
                    + disp()->value(u"fuma_nr"_s).toString().trimmed() + u'|'
                    + disp()->value(u"einheit"_s).toString();
         },
         u"X2|V1|2"_s, u"||0"_s},
        {"a street chosen sets the district",
         [&] {
             neueBuchung("P1");
             auto *o = m().oAuftrag;
             // District 8 is set first so that a change can be seen: choosing street X1 turns it
             // into 7 in the live variant and leaves 8 in the plan variant.
             o->getOrts_Nr->setSchluessel(8);
             // The entry is left open with the last argument false, and the Return key sent next
             // completes it.
             eintippen(o->getStra_Nr->textfeld(), u"X1"_s, false);
             QTest::keyClick(o->getStra_Nr->textfeld(), Qt::Key_Return);
             return o->getOrts_Nr->schluessel().toString();
         },
         u"7"_s, u"8"_s},
        {"the VAT code of a taxed order",
         [&] {
             neueBuchung("P1");
             return m().werte().cUstc_Nr.trimmed();
         },
         u"0"_s, u"1"_s},
        {"no cost centre under setting kost 1",
         [&] {
             neueBuchung("P1");
             // Ten blanks are the empty key at column width. This clears the X2 taken over from
             // the order, as otherwise the check would find a cost centre.
             m().oAuftrag->getKost_Nr->setSchluessel(QString(10, u' '));
             env.set(u"kost"_s, u"1"_s);
             const auto n = boxen().size();
             const bool ok = m().testen();
             // Put back before returning, since the following cases share the environment.
             env.set(u"kost"_s, u"0"_s);
             return jn(ok) + u'|' + boxenSeit(n).join(u'|');
         },
         u"nein|Sie müssen eine Kostenstelle erfassen !"_s, u"ja|"_s},
        {"an activity accepted",
         [&] {
             neueBuchung("P1");
             eintippen(m().oTaetigkeit->getAart_Nr->textfeld(), u"A2"_s);
             // The vehicle field is hidden in the plan variant, but isEnabled() doesn't depend on
             // that, so both variants can be asked the same question.
             return m().werte().cAart_Nr.trimmed() + u'|' + jn(m().oTaetigkeit->getFuma_Nr->isEnabled());
         },
         u"A2|nein"_s, u"A2|nein"_s},
    };
    vergleichen(faelle);
}

TEST_P(vebuchplan, TheToDateIsCheckedButNeitherStagedNorSharedTheFormOpensOnANewBooking)
{
    oeffne(true);
    // the disposition staged at the start is dropped: a new, empty booking
    EXPECT_TRUE(e().modusNeu);
    // Number 0 stands for a booking not yet saved. The empty vehicle and invoice lists below show
    // that the rows of P5 staged at the start are gone too.
    EXPECT_EQ(m().werte().nDisp_Nr, 0);
    EXPECT_TRUE(gestagt(&vz::buch::Entwurfswerte::fuma).isEmpty());
    EXPECT_TRUE(gestagt(&vz::buch::Entwurfswerte::rech).isEmpty());
    neueBuchung("P1");
    auto *bis = m().oDatum->getbisDispDat->getDatum;
    EXPECT_TRUE(bis->isEnabled());
    const auto n = boxen().size();
    // The 20th lies after the 16th, so the entry draws the message and the field falls back to
    // today. The from-date, the mask's value and the staged row must all still hold the 11th,
    // which shows the to-date touches none of them.
    eintippen(bis, u"20.03.2026"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie können nicht in die Zukunft buchen !"_s});
    EXPECT_EQ(bis->datum(), kHeute);
    EXPECT_EQ(m().oDatum->datum(), kTag);
    EXPECT_EQ(m().werte().dDispDat, kTag);
    EXPECT_EQ(disp()->value(u"dispdat"_s).toDate(), kTag);
    // a loaded disposition locks both dates
    bh->CursorFuellen(schluessel("P5", 1));
    EXPECT_FALSE(bis->isEnabled());
    EXPECT_FALSE(m().oDatum->getDispDat->getDatum->isEnabled());
}

// ---------------------------------------------------------------- list parts

TEST_P(vebuchplan, TheListPartsStageHoursAndQuantitiesOnly)
{
    // Reads one field as trimmed text. Numbers come out with a point, as in "7.5", while the list
    // boxes show a comma, as in "7,50".
    const auto z = [](const vz::buch::Entwurfszeile &r, const char *feld) {
        return r.werte.value(QString::fromLatin1(feld)).toString().trimmed();
    };
    const auto jn2 = [](bool b) { return b ? u"ja"_s : u"nein"_s; };
    const QList<Fall> faelle{
        // persons
        {"person list columns", [&] { return QString::number(p().oleListbox->ColumnCount()); }, u"9"_s, u"4"_s},
        {"person captions",
         [&] { return p().butUebVerLoe->cmdUebernehmen->Caption() + u'|' + p().butUebVerLoe->cmdLoeschen->Caption(); },
         u"Übernehmen \\<1|Löschen \\<3"_s, u"\\<Übernehmen|\\<Löschen"_s},
        {"times, surcharges and day figures shown",
         [&] { return QString::number(sichtbar(p().getZeitVon) + sichtbar(p().getZS[0]) + sichtbar(p().saySoll)); },
         u"3"_s, u"0"_s},
        {"a person taken over with 7,5 hours",
         [&] {
             // Follows the entry by hand: choose P2, refresh, report the choice, set the hours,
             // check, take over. 7.5 hours become 450 minutes. Live also books Z1, the account of
             // activity A1, plus 0200 and SALDO; plan stages the one row on 0100.
             neueBuchung("P1");
             p().getPers_Nr->setSchluessel(u"P2"_s);
             p().getPers_Nr->Refresh();
             p().personGewaehlt();
             p().getIst->setWert(7.5);
             EXPECT_TRUE(p().istPruefen());
             EXPECT_TRUE(p().uebernehmen());
             const auto r = gestagt(&vz::buch::Entwurfswerte::pers).value(0);
             QStringList werte;
             for (const auto &w : gestagt(&vz::buch::Entwurfswerte::zeitwert))
                 werte.append(z(w, "zkto_nr") + u'=' + z(w, "wert"));
             return z(r, "anzstd") + u'|' + z(r, "vonuhr") + u'|' + z(r, "estdsatz") + u'|' + z(r, "ustc_nr") + u'|'
                    + werte.join(u',') + u'|' + p().oleListbox->CellText(0, 3).trimmed();
         },
         // the live part books the activity's account, overtime and balance too
         u"7.5|:|0|0|0100=450,Z1=450,0200=450,SALDO=0|0,00"_s, u"7.5||0|1|0100=450|7,50"_s},
        {"24,01 hours",
         [&] {
             // Just above the limit; exactly 24 hours is accepted in the test on the plan person
             // further down.
             p().getIst->setWert(24.01);
             const auto n = boxen().size();
             const bool ok = p().istPruefen();
             return jn2(ok) + u'|' + boxenSeit(n).join(u'|');
         },
         u"nein|Es sind keine Werte grösser 24 Stunden zulässig !"_s,
         u"nein|Es sind keine Werte grösser 24 Stunden zulässig !"_s},
        // vehicles
        {"vehicle list columns", [&] { return QString::number(f().oleListbox->ColumnCount()); }, u"10"_s, u"5"_s},
        {"billing kind and rates shown",
         [&] { return QString::number(sichtbar(f().getcboVerrArt) + sichtbar(f().getStdSatz) + sichtbar(f().getKm)); },
         u"3"_s, u"0"_s},
        {"a vehicle taken over with 2 hours",
         [&] {
             // Live computes 2 x 40 + 10 = 90 from the seeded rates. Plan stages the hours with
             // billing kind, rates and amount 0, yet still records the vehicle group G1 and tax
             // code 1.
             neueBuchung("P1");
             eintippen(f().getFuma_Nr->textfeld(), u"V1"_s);
             f().getStd->setWert(2.0);
             f().betragNeu();
             EXPECT_TRUE(f().uebernehmen());
             const auto r = gestagt(&vz::buch::Entwurfswerte::fuma).value(0);
             return z(r, "anzstd") + u'|' + z(r, "pauschal") + u'|' + z(r, "estdsatz") + u'|' + z(r, "ebereitsatz")
                    + u'|' + z(r, "egesamtbg") + u'|' + z(r, "fmgp_nr") + u'|' + z(r, "ustc_nr");
         },
         u"2|2|40|10|90|G1|0"_s, u"2|0|0|0|0|G1|1"_s},
        {"a loaded km line changed to 3 hours",
         [&] {
             bh->CursorFuellen(schluessel("P5", 1));
             f().oleListbox->setListIndex(0);
             emit f().oleListbox->Click(); // a single click: the live part waits for a double click
             // In the live variant no line is open for change after the single click, so the
             // take-over is refused and the stored hour remains. In the plan variant the hours
             // become 3 while kilometres, rate and the amount of 54 stay as booked.
             f().getStd->setWert(3.0);
             f().betragNeu();
             const bool ok = f().uebernehmen();
             // Clears the entry for the next case. A row already taken over stays staged, as the
             // values read afterwards show.
             f().verwerfen();
             const auto r = gestagt(&vz::buch::Entwurfswerte::fuma).value(0);
             return jn2(ok) + u'|' + z(r, "anzstd") + u'|' + z(r, "pauschal") + u'|' + z(r, "km") + u'|' + z(r, "ekmsatz") + u'|'
                    + z(r, "egesamtbg");
         },
         u"nein|1|3|120|0.45|54"_s, u"ja|3|3|120|0.45|54"_s},
        // material
        {"material list columns", [&] { return QString::number(a().oleListbox->ColumnCount()); }, u"12"_s, u"11"_s},
        {"the option captions",
         [&] {
             return QString::number(a().getoptLagerFreie->buttonCount()) + u'|' + a().getoptLagerFreie->button(1)->text()
                    + u'|' + a().getoptLagerFreie->button(2)->text();
         },
         u"2|St&ammartikel|&Freie Artikel"_s, u"2|&Stammartikel|&Freie Artikel"_s},
        {"the option \"Freie Artikel\" clicked",
         [&] {
             getoption *o = a().getoptLagerFreie;
             // The button is found by its caption and not by its position; the buttons are
             // numbered from 1.
             for (int i = 1; i <= o->buttonCount(); ++i)
                 if (o->button(i)->text() == u"&Freie Artikel"_s)
                     o->button(i)->click();
             // Read before the option is reset below. The reset matters because the later cases
             // use the stock article M1.
             const QString frei = jn2(a().freierArtikel()) + u'|' + jn2(a().getcboEinheit->isEnabled());
             a().setFreierArtikel(false);
             return frei;
         },
         u"ja|ja"_s, u"ja|ja"_s},
        {"storage place, price and VAT shown",
         [&] { return QString::number(sichtbar(a().getLort_Nr) + sichtbar(a().getEinzelpreis) + sichtbar(a().getcboUstc_Nr)); },
         u"3"_s, u"0"_s},
        {"an article taken over",
         [&] {
             // Both variants take the unit 3 from the article. Live stages kind 2 with the price
             // 9.5, plan stages kind 3 with price 0 and no storage place.
             neueBuchung("P1");
             eintippen(a().getArti_Nr->textfeld(), u"M1"_s);
             a().getMenge->setWert(3.0);
             EXPECT_TRUE(a().mengeVerlassen());
             EXPECT_TRUE(a().uebernehmen());
             const auto r = gestagt(&vz::buch::Entwurfswerte::arti).value(0);
             return z(r, "artiart") + u'|' + z(r, "eeinzelpreis") + u'|' + z(r, "lort_nr") + u'|' + z(r, "ustc_nr")
                    + u'|' + z(r, "einheit");
         },
         u"2|9.5||0|3"_s, u"3|0||0|3"_s},
        {"a loaded priced line changed",
         [&] {
             // Unlike a new line, a stored one keeps its price 7.25, storage place and tax code in
             // the plan variant; the quantity alone becomes 5 and the row state goes from 0 to 1.
             // Live refuses after a single click and leaves the row as loaded.
             bh->CursorFuellen(schluessel("P5", 1));
             a().oleListbox->setListIndex(0);
             emit a().oleListbox->Click();
             a().getMenge->setWert(5.0);
             const bool ok = a().uebernehmen();
             a().verwerfen();
             const auto r = gestagt(&vz::buch::Entwurfswerte::arti).value(0);
             return jn2(ok) + u'|' + z(r, "liefermenge") + u'|' + z(r, "eeinzelpreis") + u'|' + z(r, "lort_nr") + u'|' + z(r, "ustc_nr")
                    + u'|' + QString::number(r.zustand);
         },
         u"nein|4|7.25|X2|1|0"_s, u"ja|5|7.25|X2|1|1"_s},
    };
    vergleichen(faelle);
}

// Follows the staged rows of one loaded and one new person through taking over, changing, deleting
// and restoring, where a slip would leave a staff row without its attendance value or the reverse.
TEST_P(vebuchplan, APlanPersonKeepsOneAttendanceValueThroughChangeAndDelete)
{
    oeffne(true);
    // Lists person, account, minutes and row state, leaving out rows held for display only. In the
    // steps below the state is 0 for a loaded row, 1 for a changed, 2 for a new and 9 for a
    // deleted one.
    const auto werte = [&] {
        QStringList out;
        for (const auto &w : gestagt(&vz::buch::Entwurfswerte::zeitwert))
            if (w.zustand != vz::buch::zustand::Anzeige)
                out.append(w.text("pers_nr").trimmed() + u' ' + w.text("zkto_nr").trimmed() + u' '
                           + QString::number(w.zahl("wert")) + u' ' + QString::number(w.zustand));
        return out;
    };
    // The hours are checked first, and a refusal there means nothing is taken over. The list box
    // is not involved, so this enters a person as new.
    const auto person = [&](const char *nr, double stunden) {
        p().getPers_Nr->setSchluessel(QString::fromLatin1(nr));
        p().getPers_Nr->Refresh();
        p().personGewaehlt();
        p().getIst->setWert(stunden);
        return p().istPruefen() && p().uebernehmen();
    };
    // a loaded person: opened with a single click, taken over unchanged, then with 2,5 hours
    bh->CursorFuellen(schluessel("P5", 1));
    ASSERT_EQ(p().oleListbox->ListCount(), 1);
    p().oleListbox->setListIndex(0);
    emit p().oleListbox->Click();
    EXPECT_EQ(p().getIst->wert().toDouble(), 2.0);
    // While a loaded row is open for change the person can't be exchanged; only its hours can be
    // corrected.
    EXPECT_FALSE(p().getPers_Nr->isEnabled());
    EXPECT_EQ(p().butUebVerLoe->cmdUebernehmen->Caption(), u"Änd. \\<Übern."_s);
    ASSERT_TRUE(p().uebernehmen());
    // Taking over without a change must leave the state at 0, so the row is not marked as changed
    // for the writer.
    EXPECT_EQ(werte(), QStringList{u"P1 0100 120 0"_s});
    p().oleListbox->setListIndex(0);
    emit p().oleListbox->Click();
    p().getIst->setWert(2.5);
    ASSERT_TRUE(p().uebernehmen());
    // 2.5 hours are 150 minutes. The existing value row is changed in place; a second one would
    // make the list longer.
    EXPECT_EQ(werte(), QStringList{u"P1 0100 150 1"_s});
    // exactly 24 hours is accepted; the same person again is refused
    ASSERT_TRUE(person("P2", 24.0)) << boxen().join(u'|').toStdString();
    EXPECT_TRUE(werte().contains(u"P2 0100 1440 2"_s));
    const auto n = boxen().size();
    (void)person("P2", 1.0); // refused at the pick: the entry is emptied, nothing staged
    EXPECT_EQ(boxenSeit(n).value(0), u"Diese Person haben Sie bereits gebucht!"_s);
    EXPECT_EQ(gestagt(&vz::buch::Entwurfswerte::pers).size(), 2);
    // deleting the new person removes it with its value, the loaded one is marked
    for (int zeile : {1, 0}) {
        // The second row is deleted before the first, so the index of the one still to be deleted
        // stays valid.
        p().oleListbox->setListIndex(zeile);
        emit p().oleListbox->Click();
        ASSERT_TRUE(p().loeschen());
    }
    // P2 was not stored, so its rows vanish altogether. P1 exists in the database and must stay
    // staged with state 9, or the writer would not learn of the deletion.
    EXPECT_EQ(werte(), QStringList{u"P1 0100 150 9"_s});
    QStringList pers;
    for (const auto &z : gestagt(&vz::buch::Entwurfswerte::pers))
        pers.append(z.text("pers_nr").trimmed() + u' ' + QString::number(z.zustand));
    EXPECT_EQ(pers, QStringList{u"P1 9"_s});
    // the deleted loaded person picked again is restored on "Ja", its stored value only shown
    interaction().answer(vz::ui::Answer::Yes);
    p().getPers_Nr->setSchluessel(u"P1"_s);
    // The question comes up within this call, which is why the answer is registered beforehand.
    p().personGewaehlt();
    EXPECT_EQ(boxen().last(), u"Die Buchung für diese Person haben Sie gelöscht!\nWollen Sie die Daten jetzt wieder herstellen?"_s);
    pers.clear();
    for (const auto &z : gestagt(&vz::buch::Entwurfswerte::pers))
        pers.append(z.text("pers_nr").trimmed() + u' ' + QString::number(z.zustand));
    EXPECT_EQ(pers, QStringList{u"P1 0"_s});
    EXPECT_EQ(p().oleListbox->ListCount(), 1);

    // an invoiced disposition: no take-over after the list is filled, none and no delete in change mode
    bh->CursorFuellen(schluessel("P5", 1));
    // The status is set in the staged row alone. The part takes it into account when the list is
    // filled, hence the explicit ListboxFuellen() after it.
    ASSERT_TRUE(disp()->replace(u"auftstatus"_s, 6).ok());
    p().ListboxFuellen();
    EXPECT_FALSE(p().butUebVerLoe->cmdUebernehmen->isEnabled());
    p().oleListbox->setListIndex(0);
    emit p().oleListbox->Click();
    EXPECT_FALSE(p().butUebVerLoe->cmdUebernehmen->isEnabled());
    EXPECT_FALSE(p().butUebVerLoe->cmdLoeschen->isEnabled());
}

TEST_P(vebuchplan, TheTeamButtonsOpenTheTeamSelections)
{
    oeffne(true);
    // Only the calls made from here on are compared; the size is asserted before indexing, so a
    // missing call fails the test without reading past the end.
    const auto n = aufrufe.size();
    p().Cmdsuchen1->click();
    f().Cmdsuchen1->click();
    ASSERT_EQ(aufrufe.size(), n + 2);
    EXPECT_EQ(aufrufe[n].form, u"totepeawneu"_s);
    EXPECT_EQ(aufrufe[n].argumente, (QVariantList{1, QString()}));
    EXPECT_EQ(aufrufe[n + 1].form, u"totefmawneu"_s);
}

// ------------------------------------------------------------------- saving

TEST_P(vebuchplan, APlanSaveWritesThroughTheWriterWithThePlanRules)
{
    // Books one person, one vehicle and one article on P1, saves through the host, and then reads
    // the tables back, so mask, draft and writer are covered together.
    oeffne(true);
    neueBuchung("P1");
    eintippen(m().oTaetigkeit->getAart_Nr->textfeld(), u"A2"_s);
    p().getPers_Nr->setSchluessel(u"P2"_s);
    p().getPers_Nr->Refresh();
    p().personGewaehlt();
    p().getIst->setWert(7.5);
    // The take-over stages the row; a value merely typed into a list part would not reach the
    // writer through the draft.
    ASSERT_TRUE(p().uebernehmen());
    eintippen(f().getFuma_Nr->textfeld(), u"V1"_s);
    f().getStd->setWert(2.0);
    ASSERT_TRUE(f().uebernehmen());
    eintippen(a().getArti_Nr->textfeld(), u"M1"_s);
    a().getMenge->setWert(3.0);
    ASSERT_TRUE(a().uebernehmen());
    ASSERT_TRUE(bh->speichern()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(m().werte().nDisp_Nr, 1);
    // no rates, no prices: every cost of the disposition is 0
    EXPECT_EQ(gespeichert(u"SELECT disp_nr, auftstatus, plan_nr, anfrage_nr, kost_nr, efrekostbg, eperskostbg, "
                          u"efuhrkostbg, ematkostbg FROM {auftdisp} WHERE auft_nr = 'P1'"_s),
              QStringList{u"1 5 0 0  0 0 0 0"_s});
    // The seeded status was 1. A plan save moves it to 2, whereas the live save of the same order
    // moves it to 4.
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auftkopf} WHERE auft_nr = 'P1'"_s), QStringList{u"2"_s});
    EXPECT_EQ(gespeichert(u"SELECT pers_nr, anzstd, estdsatz, ustc_nr FROM {auftpers} WHERE auft_nr = 'P1'"_s),
              QStringList{u"P2 7.5 0 1"_s});
    EXPECT_EQ(gespeichert(u"SELECT fuma_nr, anzstd, pauschal, egesamtbg, ustc_nr FROM {auftfuma} WHERE auft_nr = 'P1'"_s),
              QStringList{u"V1 2 0 0 1"_s});
    EXPECT_EQ(gespeichert(u"SELECT arti_nr, liefermenge, artiart, eeinzelpreis, lort_nr FROM {auftarti} "
                          u"WHERE auft_nr = 'P1'"_s),
              QStringList{u"M1 3 3 0 "_s});
    // The filter on the order skips attendance rows that belong to none. 7.5 hours are 450
    // minutes, stored under the key of the new disposition.
    EXPECT_EQ(gespeichert(u"SELECT pers_nr, zkto_nr, wert, auft_nr FROM {zeitwert} WHERE pers_nr = 'P2' "
                          u"AND auft_nr <> ''"_s),
              QStringList{u"P2 0100 450 "_s + schluessel("P1", 1)});
    // after the save the mask shows the saved disposition
    EXPECT_FALSE(e().modusNeu);
    EXPECT_EQ(p().oleListbox->ListCount(), 1);
}

TEST_P(vebuchplan, AStoredDispositionKeepsItsPlanNumbersAndTakesItsOutsideInvoices)
{
    oeffne(true);
    bh->CursorFuellen(schluessel("P5", 1));
    // the outside invoices of this disposition are staged (read only)
    const auto rech = gestagt(&vz::buch::Entwurfswerte::rech);
    // Two of the three seeded invoices; the third belongs to disposition 2.
    ASSERT_EQ(rech.size(), 2);
    EXPECT_EQ(e().kosten().fre, 150.25);
    f().oleListbox->setListIndex(0);
    emit f().oleListbox->Click();
    f().getStd->setWert(2.0);
    ASSERT_TRUE(f().uebernehmen());
    // The answer has to be waiting before speichern(), which puts the question about the budget.
    // With No, the plan's status stays at 1.
    interaction().answer(vz::ui::Answer::No);
    ASSERT_TRUE(bh->speichern()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(boxen().last(), u"Wollen Sie das geplante Budget zu diesem Auftrag jetzt ausbuchen?"_s);
    // Plan and request number survive, while the seeded outside cost of 12 gives way to the
    // invoice sum of 150.25.
    EXPECT_EQ(gespeichert(u"SELECT plan_nr, anfrage_nr, efrekostbg FROM {auftdisp} WHERE auft_nr = 'P5'"_s),
              QStringList{u"7 55 150.25"_s});
    EXPECT_EQ(gespeichert(u"SELECT planstatus FROM {auftplan} WHERE auft_nr = 'P5'"_s), QStringList{u"1"_s});
    // the ledger row's gross amount: the vehicle line as booked (54), material (29) and the outside invoices
    EXPECT_EQ(gespeichert(u"SELECT ebrutto FROM {fumakost} WHERE auft_nr = 'P5'"_s), QStringList{u"233.25"_s});
    // an order in status 5 keeps it; nothing is written back to the invoices
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auftkopf} WHERE auft_nr = 'P5'"_s), QStringList{u"5"_s});
    // Three rows as seeded: the two of this disposition and the one of disposition 2.
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftrech} WHERE auft_nr = 'P5'"_s), QStringList{u"3"_s});
}

// Both variants save into the same database in one run, so plan works on P1 and P5 and live on
// their copies Q1 and Q5. On shared orders the second save would start from the status and costs
// the first one left.
TEST_P(vebuchplan, TheSaveDiffersFromTheLiveForm)
{
    struct Abfrage {
        const char *was;
        QString abfrage; // %1 the new disposition's order, %2 the stored one's (P1, P5 plan; Q1, Q5 live)
        QString live, plan;
    };
    // Each query must give a single row, since the rows read are joined and compared as one
    // string.
    const QList<Abfrage> faelle{
        {"a new disposition's plan and request numbers",
         u"SELECT plan_nr, anfrage_nr FROM {auftdisp} WHERE auft_nr = '%1' AND disp_nr = 1"_s, u"7 55"_s, u"0 0"_s},
        {"an order in status 1", u"SELECT status FROM {auftkopf} WHERE auft_nr = '%1'"_s, u"4"_s, u"2"_s},
        {"the VAT code of a staff row", u"SELECT ustc_nr FROM {auftpers} WHERE auft_nr = '%1'"_s, u"0"_s, u"1"_s},
        {"a stored disposition's outside invoices",
         u"SELECT efrekostbg FROM {auftdisp} WHERE auft_nr = '%2'"_s, u"12"_s, u"150.25"_s},
        {"its stored plan and request numbers",
         u"SELECT plan_nr, anfrage_nr FROM {auftdisp} WHERE auft_nr = '%2'"_s, u"7 55"_s, u"7 55"_s},
    };
    for (const bool plan : {false, true}) {
        SCOPED_TRACE(plan ? "plan" : "live");
        const char *neu = plan ? "P1" : "Q1";
        const QString gespeichertAuf = plan ? u"P5"_s : u"Q5"_s;
        oeffne(plan);
        // a new disposition with a person, staged with the numbers of a planned job
        neueBuchung(neu);
        // Set after neueBuchung(), which creates the staged row anew. The live writer is expected
        // to store 7 and 55 for the new disposition, the plan writer 0 and 0.
        ASSERT_TRUE(disp()->replace(u"plan_nr"_s, 7).ok());
        ASSERT_TRUE(disp()->replace(u"anfrage_nr"_s, 55).ok());
        p().getPers_Nr->setSchluessel(u"P2"_s);
        p().getPers_Nr->Refresh();
        p().personGewaehlt();
        p().getIst->setWert(2.0);
        if (!plan) {
            // The live part works with times as well, so they are given to match the hours: 07:00
            // to 09:00 is 2 hours.
            p().getZeitVon->setWert(u"07:00"_s);
            p().getZeitBis->setWert(u"09:00"_s);
        }
        ASSERT_TRUE(p().uebernehmen()) << boxen().join(u'|').toStdString();
        ASSERT_TRUE(bh->speichern()) << boxen().join(u'|').toStdString();
        // a stored disposition, its vehicle line changed; the planned job left open
        bh->CursorFuellen(gespeichertAuf.leftJustified(20, u' ') + u"     1"_s);
        f().oleListbox->setListIndex(0);
        // Opens the line by a direct call, which works for both variants; a single click would do
        // so in the plan variant only.
        f().MaskeFuellen();
        f().getStd->setWert(2.0);
        ASSERT_TRUE(f().uebernehmen()) << boxen().join(u'|').toStdString();
        interaction().answer(vz::ui::Answer::No);
        ASSERT_TRUE(bh->speichern()) << boxen().join(u'|').toStdString();
        for (const Abfrage &c : faelle) {
            SCOPED_TRACE(c.was);
            // A query holds just one of the two markers; replace() leaves the text alone for the
            // other.
            const QString sql = QString(c.abfrage).replace(u"%1"_s, QString::fromLatin1(neu)).replace(u"%2"_s, gespeichertAuf);
            EXPECT_EQ(gespeichert(sql).join(u'|').toStdString(),
                      (plan ? c.plan : c.live).toStdString());
        }
    }
}

// Runs every test of the fixture once per engine, with the engine's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, vebuchplan, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
