// The lookup protocol over every lookup class, on both engines: the direct
// hit, the unchanged test, each mode through the selection form, a missing and
// a cancelled choice with the mode-3 keep rule, a selection form not entered
// yet, Refresh to chosen, missing and empty, SetAll keeping the hidden boxes
// hidden, emptying the text and typing the number again, the from-to copy, the mandatory and Tab focus
// rules through the keyboard buffer, ToAwKey empty and the initially selected
// alias current afterwards. Each class's own rules are tested beside it.
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;
namespace kl = vz::kl;

namespace {

// How a class takes part in the protocol.
enum class Art {
    // Runs through every section of the protocol. ImText shares these sections except Refresh and
    // typing the number again, and has no key compared after a miss. Picker and Buchung take a
    // short branch of their own and never reach them.
    Schluessel, // a key lookup (hidden key box and caption)
    ImText,     // the key stands in the visible box
    Picker,     // moves the form's record; fills no box
    Buchung,    // the booking search: makes a booking the form's current one
};

using Argumente = std::function<QVariantList(int modus, const QString &text, const QVariant &schluessel)>;

// One row of the table. The defaults fit a plain key lookup, so a row sets just what departs from
// them. Picker and Buchung rows leave the direct-hit and second-record fields unset, because their
// branch does not read them.
struct Fall {
    QString klasse;
    QString form;
    // Called with the mode, and with the text and key as they stood before the click. The whole
    // list is compared with what the form received, so the order and the number of arguments
    // count.
    Argumente argumente;
    Art art = Art::Schluessel;
    // the direct hit: typed text, stored key, caption (empty getippt: none)
    QString getippt;
    // Its type matters as well as its value. A double marks a numeric key, for which empty means
    // 0.0 and the missing key in the Refresh check is 99999.0. Any other type is treated as text.
    QVariant schluessel;
    QString caption;
    // the selection form's answer for another record, and what it shows
    QVariant antwort;
    // What the field must store, which can differ from antwort. For suchengrup the answer is the
    // 20-character key followed by H, but just the 20 characters are expected here.
    QVariant schluessel2;
    QString caption2;
    // an answer the table does not hold
    QVariant fehlt;
    // After a missing or cancelled choice klicken must answer false if this is set, and true if it
    // is not.
    bool nurGefunden = true;      // klicken answers the found flag
    // False for suchengrup alone: Enter on a field that already shows its group looks nothing up
    // and still answers false.
    bool unveraendertWahr = true; // the unchanged test answers true
    // Whether a hit in the from-field also fills the to-field. If false, the to-field must stay
    // empty.
    bool kopie = true;
    bool modus3Behaelt = true;    // a cancelled mode 3 keeps text and key
    // Set for suchenorts alone: after a cancelled or missing choice in mode 4 the typed "zz" stays
    // in the box instead of being emptied.
    bool modus4Behaelt = false;
    bool leerUnveraendert = false; // Enter in an empty, unchanged field does nothing
    // If false, Refresh of a missing key must leave the text that was there before. The key itself
    // stays stored in both cases.
    bool fehltText = true;         // Refresh of a missing key shows "Fehlt !!!"
    // The new lookup shows in the current alias: after it glprog is current, while an unchanged
    // field leaves the alias selected before the click.
    bool captionNeuGesucht = false; // Enter on a shown caption looks it up again (directly)
    // Mode 1 is then left out of the missing and cancelled choices, and neither Tab nor Enter on a
    // typed value may open the form.
    bool enterOhneSuche = false;    // Enter on a filled field does nothing
    // Runs on the field under test and again on the from- and to-fields, because the setup belongs
    // to one instance.
    std::function<void(suchenfeld &)> einrichten = {};
};

// Pads a key with trailing blanks to its stored width: k("P1") is P1 and eight blanks. A longer
// text is not cut, since leftJustified truncates only on request.
QString k(const char *nr, int breite = 10)
{
    return QString::fromUtf8(nr).leftJustified(breite, u' ');
}

// The usual arguments: the mode, then the text (modes 1, 2) or the key.
Argumente modusWert(QVariantList vorn = {}, QVariantList hinten = {})
{
    // Both lists are captured by value, because the function is called long after the row was
    // built.
    return [vorn, hinten](int m, const QString &t, const QVariant &s) {
        QVariantList a = vorn;
        // The lists are joined element by element, not nested. With H and an empty string as
        // hinten, mode 2 and the text "zz" give {2, "zz", "H", ""}, while mode 3 puts the stored
        // key in second place.
        a << m << (m <= 2 ? QVariant(t) : s) << hinten;
        return a;
    };
}

// The standard row: X1 with the name Eins is the direct hit, X2 with Zwei the choice in the form,
// and ZZ is missing. The width pads both key and caption, so at width 10 the caption is X1, eight
// blanks, one more blank and Eins. Callers then overwrite what differs.
Fall einfach(const char *klasse, const char *form, bool nurGefunden = true, bool kopie = true, int breite = 10)
{
    Fall f;
    f.klasse = QString::fromLatin1(klasse);
    f.form = QString::fromLatin1(form);
    f.argumente = modusWert();
    f.getippt = u"X1"_s;
    f.schluessel = k("X1", breite);
    f.caption = k("X1", breite) + u" Eins"_s;
    f.antwort = u"X2"_s;
    f.schluessel2 = k("X2", breite);
    f.caption2 = k("X2", breite) + u" Zwei"_s;
    f.fehlt = u"ZZ"_s;
    f.nurGefunden = nurGefunden;
    f.kopie = kopie;
    return f;
}

// Each lookup class needs exactly one row: the test ends by comparing the names it went through
// with suchenKlassen(), so a class left out or entered twice fails. The order of rows matters in
// one place, as the suchenbest row copies its argument function from the suchenplanung row.
QList<Fall> faelle()
{
    QList<Fall> t;
    Fall pers = einfach("suchenpers", "topersawneu", false);
    pers.argumente = modusWert({false});
    pers.getippt = u"P1"_s;
    pers.schluessel = k("P1");
    pers.caption = u"P1         Becker, Bernd"_s;
    pers.antwort = u"P2"_s;
    pers.schluessel2 = k("P2");
    pers.caption2 = u"P2         Meier, Anna"_s;
    t << pers;
    t << einfach("suchenpegp", "topegpaw", false) << einfach("suchenlogp", "tologpawneu", false)
      << einfach("suchentepekopf", "totepeawneu");
    Fall grup = einfach("suchengrup", "togrupaw", true, true, 20);
    grup.argumente = modusWert({}, {u"H"_s, QString()});
    // The form answers with the kind appended after the 20 key characters. The missing answer is
    // built alike, so that it fails for its key and not for its shape.
    grup.antwort = k("X2", 20) + u"H"_s;
    grup.fehlt = k("ZZ", 20) + u"H"_s;
    grup.unveraendertWahr = false;
    t << grup;
    Fall lobe;
    lobe.klasse = u"suchenlobe"_s;
    lobe.form = u"tolobeaw"_s;
    lobe.art = Art::Picker;
    // The form gets the text in all modes, even 3 and 4, because this class stores no key that
    // could be passed.
    lobe.argumente = [](int m, const QString &text, const QVariant &) { return QVariantList{false, m, text}; };
    lobe.antwort = k("P1") + u"20240101"_s;
    lobe.fehlt = k("P9") + u"20240101"_s;
    t << lobe;
    Fall zkto = einfach("suchenzkto", "tozktoaw");
    zkto.argumente = modusWert({}, {0, 0});
    t << zkto << einfach("suchenzktosumm", "tozktosummaw", false, false) << einfach("suchenzmod", "tozmodaw", true, false)
      << einfach("suchenzson", "tozsonaw") << einfach("suchenztag", "toztagaw")
      << einfach("suchenrmod", "tormodaw", true, false) << einfach("suchenrtag", "tortagaw");

    Fall abam = einfach("suchenabam", "stabamue");
    abam.argumente = [](int m, const QString &text, const QVariant &) -> QVariantList {
        // From mode 3 on neither the text nor the key is passed, just an empty string.
        if (m >= 3)
            return {true, m, QString()};
        return text.trimmed().isEmpty() ? QVariantList{true} : QVariantList{true, m, text};
    };
    t << abam << einfach("suchenfirm", "tofirmaw");
    Fall kost = einfach("suchenkost", "tokostawneu", true, true, 20);
    kost.argumente = modusWert({}, {false, QString(), QString()});
    kost.einrichten = [](suchenfeld &f) { f.SetAll(u"Enabled"_s, true); };
    t << kost;
    Fall hhst = einfach("suchenhhst", "tohhstaw", true, true, 20);
    hhst.argumente = modusWert({}, {u"E"_s, QString()});
    hhst.antwort = k("X2", 20) + u"E"_s;
    hhst.fehlt = k("ZZ", 20) + u"E"_s;
    t << hhst << einfach("suchensako", "tosakoaw", true, false, 20);
    Fall aart = einfach("suchenaart", "toaartaw");
    aart.argumente = modusWert({}, {false});
    t << aart;
    Fall karb = einfach("suchenkarb", "tokarbaw", false);
    karb.argumente = modusWert({}, {u"ALLE"_s, QString()});
    t << karb;
    Fall bank;
    bank.klasse = u"suchenbank"_s;
    bank.form = u"tobankaw"_s;
    // The number given to the form is not the mode of the click: mode 1 stays 1, mode 2 becomes 3,
    // and modes 3 and 4 become 4. The fixed value in the last case holds because direkterTreffer
    // has chosen 12345678 just before each of these clicks.
    bank.argumente = [](int m, const QString &text, const QVariant &) -> QVariantList {
        if (m == 1)
            return {1, text};
        if (m == 2)
            return {3, text};
        return {4, u"12345678     1"_s}; // the chosen bank code and id
    };
    bank.getippt = u"12345678"_s;
    bank.schluessel = 12345678.0;
    bank.caption = u"12345678 Sparkasse"_s;
    bank.antwort = u"87654321     3"_s;
    // The answer is text with an id behind the bank code, but the field must store the code alone,
    // as a number.
    bank.schluessel2 = 87654321.0;
    bank.caption2 = u"87654321 Volksbank"_s;
    bank.fehlt = u"99999999     1"_s;
    bank.nurGefunden = false;
    bank.kopie = false;
    bank.leerUnveraendert = true;
    bank.fehltText = false;
    t << bank;
    Fall teba = einfach("suchentebagrup", "totebagrupaw", true, false);
    // a field that shows its own group lists by number
    teba.argumente = [](int m, const QString &text, const QVariant &s) -> QVariantList {
        // The first ten characters of the text are compared with the key. After the direct hit the
        // caption starts with the padded X1, so mode 3 expects {3, key}. A typed "zz" does not
        // match, so mode 4 expects {4, "zz"}.
        if (!text.left(10).trimmed().isEmpty() && text.left(10) == s.toString())
            return {3, s};
        return {m, text};
    };
    t << teba;

    Fall obje = einfach("suchenobje", "toobjeaw", true, false, 20);
    t << obje << einfach("suchenobjeeinzeln", "toobjeaw", true, true, 20) << einfach("suchenstra", "tostraawneu");
    Fall orts = einfach("suchenorts", "toortsaw");
    orts.argumente = [](int m, const QString &text, const QVariant &s) -> QVariantList {
        // From mode 3 on the numeric key goes out as text, right-justified to ten places: 7.0
        // becomes nine blanks and a 7, the same form in which the caption shows it.
        return {m, m <= 2 ? QVariant(text) : QVariant(QString::number(s.toInt()).rightJustified(10, u' '))};
    };
    orts.getippt = u"7"_s;
    orts.schluessel = 7.0;
    orts.caption = u"         7 Nord"_s;
    orts.antwort = u"8"_s;
    orts.schluessel2 = 8.0;
    orts.caption2 = u"         8 Süd"_s;
    orts.fehlt = u"99"_s;
    orts.modus4Behaelt = true;
    orts.leerUnveraendert = true;
    t << orts;

    Fall neu;
    neu.klasse = u"suchenauftragneu"_s;
    neu.form = u"toauftawneu"_s;
    neu.art = Art::ImText;
    neu.argumente = [](int m, const QString &text, const QVariant &) -> QVariantList {
        return {m, text, QString(), QString(), false};
    };
    neu.getippt = u"X1"_s;
    // The key box holds the number padded to 20 characters, while the visible box shows it without
    // the blanks.
    neu.schluessel = k("X1", 20);
    neu.caption = u"X1"_s;
    neu.antwort = u"X2"_s;
    neu.schluessel2 = k("X2", 20);
    neu.caption2 = u"X2"_s;
    neu.fehlt = u"ZZ"_s;
    neu.nurGefunden = false;
    // Unlike in the other rows, a cancelled mode 3 empties this field.
    neu.modus3Behaelt = false;
    t << neu;
    Fall text = einfach("suchenauftragtext", "toauftawneu", false, true, 20);
    text.captionNeuGesucht = true;
    text.argumente = [](int m, const QString &t, const QVariant &) -> QVariantList {
        // The box holds the whole caption after a hit, so only the 20 key characters are passed:
        // in mode 3 that is X1 with 18 blanks, without Eins.
        return {m, t.left(20), QString(), QString(), false};
    };
    t << text;
    Fall plan = einfach("suchenplanung", "toPlanaw", true, false);
    plan.argumente = [](int m, const QString &text, const QVariant &s) -> QVariantList {
        // As for suchenorts, but six places wide: 12.0 is passed as four blanks and 12.
        return {m, m <= 2 ? QVariant(text) : QVariant(QString::number(s.toInt()).rightJustified(6, u' '))};
    };
    plan.getippt = u"12"_s;
    plan.schluessel = 12.0;
    plan.caption = u"    12 Eins"_s;
    plan.antwort = u"    13"_s;
    plan.schluessel2 = 13.0;
    plan.caption2 = u"    13 Zwei"_s;
    plan.fehlt = u"99"_s;
    t << plan;
    Fall stapko;
    stapko.klasse = u"suchenstapko"_s;
    stapko.form = u"toStapkoaw"_s;
    stapko.art = Art::ImText;
    stapko.argumente = [](int m, const QString &text, const QVariant &) -> QVariantList { return {m, text}; };
    stapko.getippt = u"X1"_s;
    // This key is stored without padding. The class also keeps the typed text after a failed
    // lookup in every mode, which is why the test names it in several conditions.
    stapko.schluessel = u"X1"_s;
    stapko.caption = u"X1"_s;
    stapko.antwort = u"X2"_s;
    stapko.schluessel2 = u"X2"_s;
    stapko.caption2 = u"X2"_s;
    stapko.fehlt = u"ZZ"_s;
    stapko.nurGefunden = false;
    stapko.kopie = false;
    t << stapko;
    Fall repo = einfach("suchenrepo", "toRepoaw", true, false, 16);
    // The key has 16 characters, ten for the padded GR and six for the number. The caption leaves
    // out the first ten and starts with 000001.
    repo.getippt = u"GR        000001"_s;
    repo.schluessel = u"GR        000001"_s;
    repo.caption = u"000001 Eins"_s;
    repo.antwort = u"GR        000002"_s;
    repo.schluessel2 = u"GR        000002"_s;
    repo.caption2 = u"000002 Zwei"_s;
    repo.fehlt = u"GR        999999"_s;
    t << repo << einfach("suchentour", "toTourAwNeu", true, false);
    Fall imex = einfach("suchenimex", "toImexaw", true, false, 11);
    imex.argumente = modusWert({}, {QString()});
    // With no text to type, direkterTreffer chooses the first record through the form and uses
    // schluessel as the form's answer. That key therefore has to be a valid answer too, here X1
    // padded to ten and the letter A.
    imex.getippt.clear(); // no direct look-up
    imex.enterOhneSuche = true;
    imex.antwort = u"X2        A"_s;
    imex.schluessel2 = u"X2        A"_s;
    imex.caption2 = u"X2         Zwei"_s;
    imex.schluessel = u"X1        A"_s;
    imex.caption = u"X1         Eins"_s;
    imex.fehlt = u"ZZ        A"_s;
    t << imex;

    Fall fuma = einfach("suchenfuma", "tofumaaw", true, true, 20);
    fuma.argumente = modusWert({false, u"A"_s});
    // modes 1, 2 and 4 put the kind after the single-choice flag
    fuma.argumente = [](int m, const QString &text, const QVariant &s) -> QVariantList {
        return {false, m, u"A"_s, m <= 2 ? QVariant(text) : s};
    };
    fuma.caption = k("X1", 20) + u" Eins Lkw"_s;
    // The letter stands in front of the key in the answer and must not reach the key box, which is
    // expected to hold the 20 characters alone.
    fuma.antwort = u"F"_s + k("X2", 20);
    fuma.caption2 = k("X2", 20) + u" Zwei Pkw"_s;
    fuma.fehlt = u"F"_s + k("ZZ", 20);
    t << fuma;
    Fall vesa;
    vesa.klasse = u"suchenfumavesa"_s;
    vesa.form = u"tofumavesaaw"_s;
    vesa.art = Art::Picker;
    vesa.argumente = [](int m, const QString &text, const QVariant &) { return QVariantList{false, m, u"A"_s, text}; };
    vesa.antwort = u"F"_s + k("X1", 20) + u"20240101"_s;
    vesa.fehlt = u"F"_s + k("ZZ", 20) + u"20240101"_s;
    t << vesa;
    Fall fmgp = einfach("suchenfmgp", "tofmgpaw");
    fmgp.argumente = modusWert({}, {u"F"_s});
    // No extra blank separates key and name here, so Eins starts at the eleventh character, not at
    // the twelfth as in the standard row.
    fmgp.caption = k("X1") + u"Eins"_s;
    fmgp.caption2 = k("X2") + u"Zwei"_s;
    t << fmgp << einfach("suchentefmkopf", "totefmawneu", true, false);
    Fall wart = einfach("suchenwart", "towartawneu");
    wart.argumente = modusWert({}, {false});
    t << wart;

    for (const char *klasse : {"suchenkund", "suchenlief"}) {
        // Comparing with a QByteArray compares the characters. Two plain const char pointers would
        // be compared by address.
        Fall p = einfach(klasse, klasse == QByteArray("suchenkund") ? "stkundue" : "stliefue", false);
        // nothing matches "zz": the master list opens on the filter of the mode
        p.argumente = [](int m, const QString &text, const QVariant &) -> QVariantList {
            if (m >= 3)
                return {true, m, QString()};
            // A typed "zz" is passed on as "*zz".
            return text.trimmed().isEmpty() ? QVariantList{true} : QVariantList{true, m, u"*"_s + text};
        };
        t << p;
    }

    Fall arti = einfach("suchenarti", "toartiaw", false);
    arti.argumente = modusWert({}, {false, false});
    t << arti << einfach("suchenartigrup", "toartigrupaw") << einfach("suchenlage", "tolageaw");
    Fall lort = einfach("suchenlort", "tolortaw");
    lort.argumente = modusWert({}, {QString()});
    t << lort << einfach("suchenlbed", "tolbedaw") << einfach("suchenzbed", "tozbedaw", true, false);
    Fall best = einfach("suchenbest", "tobestaw", true, false);
    // Numeric key, six places: 5.0 is passed as five blanks and a 5. The plan row has to stay
    // above this one.
    best.argumente = plan.argumente;
    best.getippt = u"5"_s;
    best.schluessel = 5.0;
    best.caption = u"     5 B-5"_s;
    best.antwort = u"     6"_s;
    best.schluessel2 = 6.0;
    best.caption2 = u"     6 B-6"_s;
    best.fehlt = u"99"_s;
    t << best;
    Fall beleg = einfach("suchenliefkopf", "toliefkopfaw");
    beleg.argumente = [](int m, const QString &text, const QVariant &s) -> QVariantList {
        // In modes 1 to 4 the form gets the text as it stands, so mode 3 passes the whole caption
        // "   123 LS-123" and not the key.
        return {m, m == 5 ? QVariant(QString::number(s.toInt()).rightJustified(6, u' ')) : QVariant(text), 1};
    };
    beleg.getippt = u"123"_s;
    beleg.schluessel = 123.0;
    beleg.caption = u"   123 LS-123"_s;
    beleg.antwort = 124;
    beleg.schluessel2 = 124.0;
    beleg.caption2 = u"   124 LS-124"_s;
    beleg.fehlt = 999;
    t << beleg;

    // The booking searches differ in the arguments after the date and in the length of the answer.
    // Each answer starts with a 20-character key and a six-place number; suchenauftpers adds a
    // ten-character key and another six-place number.
    struct B {
        const char *klasse, *form;
        QVariantList weitere;
        QString antwort;
    };
    for (const B &b : {B{"suchenauftpers", "toauftpersaw", {true, true}, k("X1", 20) + u"     1"_s + k("P1") + u"     1"_s},
                       B{"suchenauftfuma", "toauftfumaaw", {u"F"_s, true}, k("X1", 20) + u"     2"_s},
                       B{"suchenauftarti", "toauftartiaw", {false, false, true}, k("X1", 20) + u"     1"_s},
                       B{"suchenauftrech", "toauftrechaw", {}, k("X1", 20) + u"     2"_s}}) {
        Fall f;
        f.klasse = QString::fromLatin1(b.klasse);
        f.form = QString::fromLatin1(b.form);
        f.art = Art::Buchung;
        // Copied out of the loop's temporary row, because the argument function outlives it.
        const QVariantList weitere = b.weitere;
        f.argumente = [weitere](int m, const QString &text, const QVariant &) {
            // The date must equal the one the test puts into getSuchenVonDatum. For suchenauftfuma
            // mode 2 then expects {2, "zz", the date, "F", true}.
            QVariantList a{m, text, QDate(2024, 3, 1)};
            a << weitere;
            return a;
        };
        f.antwort = b.antwort;
        f.fehlt = k("ZZ", 20) + u"     1"_s;
        t << f;
    }
    return t;
}

class Protokoll : public vz::test::SuchenTest {
protected:
    // Typed as a person types: the text changes, not the tag.
    static void getippt(suchenfeld &f, const QString &text) { f.textfeld()->QLineEdit::setText(text); }

    // One klicken as the class runs it, with another alias current before.
    bool klicken(suchenfeld &f, int modus)
    {
        // Without another alias selected first, the later check for glprog could pass even if
        // klicken left the alias alone.
        EXPECT_TRUE(host->tabelleWaehlen(u"pers"_s));
        aufrufe.clear();
        return f.klicken(modus);
    }

    // Holds after a click that really looked something up. It must follow klicken() of this class,
    // which selects pers beforehand. The unchanged test does not use it, since there pers may
    // rightly stay current.
    void nachher(const Fall &fall)
    {
        EXPECT_TRUE(toAwKey().isEmpty()) << "ToAwKey is empty after klicken";
        EXPECT_EQ(aktuellerAlias(), u"glprog"_s) << "the initially selected alias is current";
        (void)fall;
    }

    // An emptied text key is not an empty string but a run of blanks as wide as the key box. If
    // the class gives no width above zero, its key length is taken. Numeric keys empty to 0.0.
    QVariant leer(const Fall &fall, const suchenfeld &f) const
    {
        if (fall.schluessel.typeId() == QMetaType::Double)
            return 0.0;
        const int breite = f.beschreibung().breite > 0 ? f.beschreibung().breite : f.beschreibung().schluesselLaenge;
        return QString(breite, u' ');
    }

    // The text is trimmed before the check, so blanks pass as empty. The key is compared exactly,
    // blanks included.
    void erwarteLeer(const Fall &fall, const suchenfeld &f)
    {
        EXPECT_TRUE(f.text().trimmed().isEmpty()) << "the text is emptied";
        if (fall.art == Art::Schluessel) {
            EXPECT_EQ(f.schluessel(), leer(fall, f)) << "and the key";
        }
    }

    // Brings the field into a known state, with the row's first record chosen, whatever ran
    // before. It leaves the form's answer set to cancelled, so a caller that wants another answer
    // must call antworten() after it, not before.
    void direkterTreffer(const Fall &fall, suchenfeld &f)
    {
        f.leeren(); // a field typed into afresh
        // getippt() does not touch the tag, so one left by an earlier lookup would still be there
        // when the same number is typed again.
        f.setTag(QString());
        antworten(fall.form, QString());
        if (fall.getippt.isEmpty()) {
            // Rows without a direct hit choose their first record through the form in mode 2.
            // Nothing is checked on this path; the cancelled answer is restored before returning,
            // as on the other path.
            antworten(fall.form, fall.schluessel);
            getippt(f, u"X"_s);
            klicken(f, 2);
            antworten(fall.form, QString());
            return;
        }
        getippt(f, fall.getippt);
        const bool ergebnis = klicken(f, 1);
        EXPECT_TRUE(aufrufe.isEmpty()) << "no selection form for a direct hit";
        EXPECT_TRUE(ergebnis);
        EXPECT_EQ(f.schluessel(), fall.schluessel);
        EXPECT_EQ(f.text(), fall.caption);
        nachher(fall);
    }
};

TEST_P(Protokoll, EveryLookupClassFollowsTheProtocol)
{
    // Collects the class names for the completeness check after the loop.
    QStringList geprueft;
    for (const Fall &fall : faelle()) {
        SCOPED_TRACE(fall.klasse.toStdString());
        geprueft << fall.klasse;
        suchenfeld *f = feld(fall.klasse);
        ASSERT_NE(f, nullptr);
        if (fall.einrichten)
            fall.einrichten(*f);

        if (fall.art == Art::Picker || fall.art == Art::Buchung) {
            // The booking searches pass this date to their form, so it has to be set before the
            // first click.
            host->getSuchenVonDatum->setWert(QDate(2024, 3, 1));
            for (int modus : {1, 2, 3, 4}) {
                // a choice: the picker refreshes the form, the search makes the booking current
                const int refreshs = host->refreshs, fuellen = host->cursorFuellen;
                antworten(fall.form, fall.antwort);
                getippt(*f, u"zz"_s);
                const bool ergebnis = klicken(*f, modus);
                ASSERT_EQ(aufrufe.size(), 1) << modus;
                EXPECT_EQ(aufrufe.front().argumente, fall.argumente(modus, u"zz"_s, QVariant())) << modus;
                if (fall.art == Art::Picker) {
                    EXPECT_TRUE(ergebnis);
                    EXPECT_EQ(host->refreshs, refreshs + 1);
                    EXPECT_EQ(f->text(), u"zz"_s) << "the picker leaves its text";
                } else {
                    EXPECT_EQ(host->cursorFuellen, fuellen + 1);
                    EXPECT_TRUE(f->text().isEmpty()) << "the search field is emptied";
                }
                nachher(fall);
                // cancelled: nothing changes
                antworten(fall.form, QString());
                getippt(*f, u"zz"_s);
                // The click stands on the left of the &&, so it runs for both kinds, but its
                // answer counts for a picker only.
                EXPECT_FALSE(klicken(*f, modus) && fall.art == Art::Picker);
                EXPECT_EQ(f->text(), u"zz"_s);
                // The counters were read before the successful choice, so one step for that choice
                // is expected and none for the cancelled one.
                EXPECT_EQ(host->refreshs, refreshs + (fall.art == Art::Picker ? 1 : 0));
                EXPECT_EQ(host->cursorFuellen, fuellen + (fall.art == Art::Buchung ? 1 : 0));
                EXPECT_TRUE(toAwKey().isEmpty());
            }
            delete f;
            continue;
        }

        // ---- the direct hit, then Enter on the unchanged field
        direkterTreffer(fall, *f);
        if (!fall.getippt.isEmpty()) {
            EXPECT_TRUE(host->tabelleWaehlen(u"pers"_s));
            aufrufe.clear();
            EXPECT_EQ(f->klicken(1), fall.unveraendertWahr);
            EXPECT_TRUE(aufrufe.isEmpty()) << "the unchanged test looks nothing up";
            EXPECT_EQ(f->text(), fall.caption);
            // Even where the caption is looked up again, the record is found directly and no form
            // opens; just the current alias tells the two cases apart.
            EXPECT_EQ(aktuellerAlias(), fall.captionNeuGesucht ? u"glprog"_s : u"pers"_s)
                << "and leaves the current alias alone";
        }

        // ---- each mode through the selection form
        for (int modus : {2, 4, 3}) {
            SCOPED_TRACE(modus);
            // Each mode starts again from the first record, so that the change to the second can
            // be seen. Mode 3 keeps the caption in the box, the other modes type over it.
            direkterTreffer(fall, *f);
            if (modus != 3)
                getippt(*f, u"zz"_s);
            const QString text = f->text();
            // Text and key are read before the click, because klicken() replaces both and the
            // expected arguments depend on the old values.
            const QVariant vorher = f->schluessel();
            antworten(fall.form, fall.antwort);
            const bool ergebnis = klicken(*f, modus);
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().form, fall.form);
            EXPECT_EQ(aufrufe.front().argumente, fall.argumente(modus, text, vorher));
            EXPECT_TRUE(ergebnis);
            EXPECT_EQ(f->schluessel(), fall.schluessel2);
            EXPECT_EQ(f->text(), fall.caption2);
            nachher(fall);
        }

        // ---- missing and cancelled choices; mode 3 keeps what was chosen
        for (const QVariant &antwort : {fall.fehlt, QVariant(QString())}) {
            for (int modus : {1, 2, 4, 3}) {
                SCOPED_TRACE(modus);
                if (modus == 1 && fall.enterOhneSuche)
                    continue;
                direkterTreffer(fall, *f);
                if (modus != 3)
                    getippt(*f, u"zz"_s);
                const QString text = f->text();
                antworten(fall.form, antwort);
                const bool ergebnis = klicken(*f, modus);
                EXPECT_EQ(aufrufe.size(), 1);
                EXPECT_EQ(ergebnis, !fall.nurGefunden);
                // With mode 3 the kept text is the caption of the first record, and its key must
                // still be stored. With mode 4 and suchenstapko only the text is compared.
                const bool behaelt = (modus == 3 && fall.modus3Behaelt) || (modus == 4 && fall.modus4Behaelt)
                    || fall.klasse == u"suchenstapko"_s;
                if (behaelt) {
                    EXPECT_EQ(f->text(), text) << "kept";
                    if (modus == 3 && fall.art == Art::Schluessel) {
                        EXPECT_EQ(f->schluessel(), fall.schluessel);
                    }
                } else {
                    erwarteLeer(fall, *f);
                }
                nachher(fall);
            }
        }

        // ---- a selection form not entered yet: its line, then as cancelled
        nichtAngemeldet(fall.form);
        const qsizetype boxenVorher = boxen().size();
        getippt(*f, u"zz"_s);
        aufrufe.clear();
        EXPECT_EQ(f->klicken(2), !fall.nurGefunden);
        // ASSERT, since the next check reads the last box and needs one to be there. Exactly one
        // message may appear.
        ASSERT_EQ(boxen().size(), boxenVorher + 1);
        EXPECT_EQ(boxen().back(), kl::formFehltText(fall.form));
        if (fall.klasse != u"suchenstapko"_s)
            erwarteLeer(fall, *f);
        EXPECT_TRUE(toAwKey().isEmpty());
        antworten(fall.form, QString()); // entered again

        // ---- Refresh: chosen, missing, empty
        if (fall.art == Art::Schluessel) {
            direkterTreffer(fall, *f);
            // Only the visible text is overwritten. The key still names the first record, so
            // Refresh has to bring its caption back.
            getippt(*f, u"zz"_s);
            EXPECT_TRUE(host->tabelleWaehlen(u"pers"_s));
            f->Refresh();
            EXPECT_EQ(f->text(), fall.caption) << "Refresh shows the stored key's record";
            EXPECT_EQ(aktuellerAlias(), u"glprog"_s);
            const QString vorher = f->text();
            if (fall.schluessel.typeId() == QMetaType::Double)
                f->setSchluessel(99999.0);
            else
                f->setSchluessel(u"ZZ"_s);
            f->Refresh();
            EXPECT_EQ(f->text(), fall.fehltText ? QString::fromUtf16(kl::fehltText) : vorher);
            EXPECT_FALSE(f->schluesselLeer()) << "the missing key stays";
            f->schluesselLeeren();
            EXPECT_TRUE(host->tabelleWaehlen(u"pers"_s));
            f->Refresh();
            EXPECT_TRUE(f->text().isEmpty());
            EXPECT_EQ(aktuellerAlias(), u"pers"_s) << "Refresh of no key leaves the alias alone";
        }

        // ---- SetAll keeps the hidden boxes hidden
        for (const QString &eigenschaft : {u"Enabled"_s, u"Visible"_s}) {
            f->SetAll(eigenschaft, true);
            // Not every class has all three boxes, so null pointers are skipped. The casts give
            // the list a single element type.
            for (QWidget *w : {static_cast<QWidget *>(f->schluesselfeld()), static_cast<QWidget *>(f->artfeld()),
                               static_cast<QWidget *>(f->zweitesSchluesselfeld())})
                if (w) {
                    EXPECT_TRUE(w->isHidden());
                    EXPECT_FALSE(w->isEnabled());
                }
            EXPECT_TRUE(f->textfeld()->isEnabled());
            EXPECT_TRUE(f->knopf()->isEnabled());
        }

        // ---- emptying the text by hand empties the key and runs LostFocus
        int lostFocus = 0;
        // Set before the direct hit on purpose: the count must still end at 1, so neither leeren()
        // nor the lookup itself may run LostFocus.
        f->eigenesLostFocus = [&] { ++lostFocus; };
        direkterTreffer(fall, *f);
        f->textfeld()->setFocus(Qt::TabFocusReason);
        // Real key events are needed here, because QLineEdit emits textEdited for a user's editing
        // but not for setText(). Selecting all first makes the deletion a single change.
        QTest::keyClick(f->textfeld(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->textfeld(), Qt::Key_Delete);
        if (fall.klasse != u"suchenarti"_s) { // the article stays chosen
            EXPECT_TRUE(f->schluesselLeer());
        }
        EXPECT_EQ(lostFocus, 1) << "LostFocus of a field that is not mandatory";
        // Detached, since the focus checks below leave the field repeatedly.
        f->eigenesLostFocus = {};
        // the same number typed again is looked up: the text counts as
        // unchanged only while a key is stored
        if (fall.art == Art::Schluessel && !fall.getippt.isEmpty() && fall.klasse != u"suchenarti"_s) {
            SCOPED_TRACE("typed again");
            QTest::keyClicks(f->textfeld(), fall.getippt);
            // The form would answer with nothing, so the key and caption can come back through the
            // direct hit alone.
            antworten(fall.form, QString());
            klicken(*f, 1);
            EXPECT_EQ(f->schluessel(), fall.schluessel);
            EXPECT_EQ(f->text(), fall.caption);
            nachher(fall);
        }

        // ---- the mandatory field keeps the focus; Tab in a field that is not mandatory moves on, empty
        // without a lookup, with a typed value after its lookup
        auto *anderes = new QLineEdit(host.get());
        anderes->move(500, 10);
        anderes->show();
        // Placed right behind the text box in the tab order, so that a Tab lands here and not on
        // the lookup's button.
        QWidget::setTabOrder(f->textfeld(), anderes);
        if (fall.klasse != u"suchenliefkopf"_s) {
            for (const bool pflicht : {true, false}) {
                SCOPED_TRACE(pflicht);
                f->pflichtfeld = pflicht;
                antworten(fall.form, QString());
                getippt(*f, QString());
                f->textfeld()->setFocus(Qt::TabFocusReason);
                // Typed after the focus has arrived, so the field holds another value than it did
                // on entry.
                getippt(*f, u"zz"_s);
                aufrufe.clear();
                // The key is only queued here. The buffer has to be worked off and the events
                // processed before the calls and the focus can be checked.
                kl::keyboard(QKeyCombination(Qt::Key_Tab));
                kl::tastenpufferAbarbeiten();
                QApplication::processEvents();
                const bool sucht = !fall.enterOhneSuche;
                EXPECT_EQ(aufrufe.size(), sucht ? 1 : 0) << "Tab looks a typed value up, mandatory or not";
                // The form answers with nothing, so a mandatory field ends up empty and holds the
                // focus. suchenstapko keeps its "zz", is therefore not empty, and lets the focus
                // go.
                if (sucht && pflicht && fall.klasse != u"suchenstapko"_s) {
                    EXPECT_TRUE(f->textfeld()->hasFocus()) << "an empty mandatory field keeps the focus";
                } else {
                    EXPECT_TRUE(anderes->hasFocus()) << "the focus moves on";
                }
                getippt(*f, QString());
                f->textfeld()->setFocus(Qt::TabFocusReason);
                getippt(*f, u"zz"_s);
                aufrufe.clear();
                kl::keyboard(QKeyCombination(Qt::Key_Return));
                kl::tastenpufferAbarbeiten();
                QApplication::processEvents();
                EXPECT_EQ(aufrufe.size(), fall.enterOhneSuche ? 0 : 1) << "Enter looks up";
                // A field that ignores Enter is left even when it is mandatory, because no lookup
                // has emptied it.
                if (pflicht && fall.klasse != u"suchenstapko"_s && !fall.enterOhneSuche) {
                    EXPECT_TRUE(f->textfeld()->hasFocus());
                } else {
                    EXPECT_TRUE(anderes->hasFocus());
                }
            }
            f->pflichtfeld = false;
            // left empty, it stays empty: no lookup
            getippt(*f, QString());
            f->textfeld()->setFocus(Qt::TabFocusReason);
            aufrufe.clear();
            kl::keyboard(QKeyCombination(Qt::Key_Tab));
            kl::tastenpufferAbarbeiten();
            QApplication::processEvents();
            EXPECT_TRUE(aufrufe.isEmpty()) << "an empty field is not looked up";
            EXPECT_TRUE(f->text().trimmed().isEmpty());
            EXPECT_TRUE(anderes->hasFocus());
        }
        delete anderes;

        // ---- the from-to copy
        suchenfeld *von = feld(fall.klasse, u"getVonWasDenn"_s);
        // The to-field has to exist before the hit in the from-field, or there would be nothing to
        // copy into.
        suchenfeld *bis = feld(fall.klasse, u"getBisWasDenn"_s);
        if (fall.einrichten) {
            fall.einrichten(*von);
            fall.einrichten(*bis);
        }
        direkterTreffer(fall, *von);
        if (fall.kopie) {
            EXPECT_EQ(bis->schluessel(), fall.schluessel) << "the to-field takes the key";
            EXPECT_EQ(bis->text(), fall.caption);
        } else {
            EXPECT_TRUE(bis->text().isEmpty()) << "no copy";
        }
        // The next row creates two fields with the same names, so these must be gone by then.
        delete von;
        delete bis;
        delete f;
    }
    // Just the collected names are sorted here, so the comparison relies on suchenKlassen()
    // returning its list in sorted order.
    QStringList alle = kl::suchenKlassen();
    geprueft.sort();
    EXPECT_EQ(geprueft, alle) << "every lookup class is in the table";
}

// Runs the whole table once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Protokoll, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
