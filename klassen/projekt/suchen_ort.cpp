// The lookups of objects, streets and districts, and the compound object
// lookup that fills street, district and cost centre from the chosen object.
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// The common part of both object lookups. It returns a description by value, so ortSuchen can
// change its copy for the compound lookup without touching the single one.
Suchbeschreibung objekt(const char *klasse)
{
    return {.klasse = QString::fromLatin1(klasse),
            .alias = QStringLiteral("obje"),
            .tag = QStringLiteral("obje_1"),
            .breite = 20,
            .textfeld = QStringLiteral("getObje"),
            .schluesselfeld = QStringLiteral("getObje_Nr"),
            .schluesselLaenge = 20,
            .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "obje_nr"); },
            .auswahlform = QStringLiteral("toobjeaw"),
            .argumente = modusUndWert,
            .ergebnisBreite = 20,
            .eigenschaften = {{QStringLiteral("MitNeu"), false}},
            .neuknopf = Neuknopf::MitNeu,
            .neuform = QStringLiteral("stobje")};
}

// Only "0" takes the field out of the tab order. A setting that is empty or has another value
// leaves it in.
bool tabStopNachEinstellung(const char *einstellung)
{
    return ProjektUmgebung().text(QString::fromLatin1(einstellung)) != QLatin1String("0");
}

// StrongFocus accepts tab and mouse, ClickFocus the mouse alone. A field taken out of the tab
// order can therefore still be clicked and filled in.
void tabStop(QWidget *w, bool an)
{
    w->setFocusPolicy(an ? Qt::StrongFocus : Qt::ClickFocus);
}

// The members of the compound lookup: the embedded street, district and cost
// centre lookups and the caption labels.
void objektAufbau(suchenfeld &f)
{
    // The object names given here are the ones objektAnordnen and objektOrtSetzen ask for, so a
    // renamed child has to be renamed there too.
    auto *lab = new labobje(&f);
    lab->setObjectName(QStringLiteral("labObje"));
    auto *labStrasse = new labfuehrungstext(QStringLiteral("Strasse / Ort"), &f);
    labStrasse->setObjectName(QStringLiteral("labStrasse"));
    auto *labKost = new labkost(&f);
    labKost->setObjectName(QStringLiteral("labKost"));
    // the embedded lookups replace their class's Init
    suchenfeld *stra = suchenErzeugen(QStringLiteral("suchenstra"), &f, false);
    stra->setObjectName(QStringLiteral("getStra"));
    suchenfeld *orts = suchenErzeugen(QStringLiteral("suchenorts"), &f, false);
    orts->setObjectName(QStringLiteral("getOrts"));
    suchenfeld *kost = suchenErzeugen(QStringLiteral("suchenkost"), &f, false);
    kost->setObjectName(QStringLiteral("getKost"));
    // Each of the four text fields has its own setting, so the tab order can skip the district,
    // for example, and still stop at the street.
    tabStop(f.textfeld(), tabStopNachEinstellung("TabObjekt"));
    tabStop(stra->textfeld(), tabStopNachEinstellung("TabStrasse"));
    tabStop(orts->textfeld(), tabStopNachEinstellung("TabOrt"));
    tabStop(kost->textfeld(), tabStopNachEinstellung("TabKost"));
    // a street chosen in the compound sets its district
    stra->eigenesKlicken = [stra, orts](int modus) {
        // The class's own click runs first, as the cursor holds the chosen street only afterwards.
        // The lambda captures copies of the two pointers, since the local variables are gone when
        // it is called.
        const bool gefunden = stra->klassenKlicken(modus);
        const vz::db::Cursor *c = stra->cursor(stra->suchAlias());
        // Without a hit or a cursor the district is set to 0, so the district of an earlier street
        // does not remain.
        orts->setSchluessel(gefunden && c ? c->value(QStringLiteral("orts_nr")).toDouble() : 0.0);
        orts->Refresh();
        return gefunden;
    };
    // The height matches the three rows of objektAnordnen: the last one starts at 2 * 22 + 6 = 50
    // and ends at 72.
    f.resize(420, 72);
}

void objektAnordnen(suchenfeld &f)
{
    const int h = 22;
    const int links = 90;
    // Below a total width of 290 the rows keep 200 pixels and no longer shrink with the field.
    const int breite = qMax(200, f.width() - links);
    QWidget *neu = f.member(QStringLiteral("butNeu"));
    // isHidden is asked rather than isVisible, because a child of a window not yet shown is
    // invisible without being hidden. Its place would otherwise be missing in a layout made before
    // showing.
    const bool mitNeu = neu && !neu->isHidden();
    int rechts = links + breite;
    if (mitNeu) {
        rechts -= h;
        neu->setGeometry(rechts, 0, h, h);
        rechts -= 1;
    }
    // The first row is laid out from right to left. At a width of 420 with the new button, that
    // button starts at 398, the selection button at 375, and the text field gets 375 - 2 - 90 =
    // 283 pixels.
    rechts -= h;
    f.knopf()->setGeometry(rechts, 0, h, h);
    f.textfeld()->setGeometry(links, 0, qMax(0, rechts - 2 - links), h);
    f.member(QStringLiteral("labObje"))->setGeometry(0, 3, links - 4, 18);
    f.member(QStringLiteral("labStrasse"))->setGeometry(0, h + 5, links - 4, 18);
    f.member(QStringLiteral("labKost"))->setGeometry(0, 2 * h + 8, links - 4, 18);
    // Street and district share the row with a gap of 4. Of 330 pixels the street gets 163, and
    // the district takes the remainder, so an odd pixel goes to it.
    const int halbe = (breite - 4) / 2;
    f.member(QStringLiteral("getStra"))->setGeometry(links, h + 3, halbe, h);
    f.member(QStringLiteral("getOrts"))->setGeometry(links + halbe + 4, h + 3, breite - halbe - 4, h);
    f.member(QStringLiteral("getKost"))->setGeometry(links, 2 * h + 6, breite, h);
}

// Carries the keys of the object record over to the embedded lookups. All keys are set before the
// first Refresh, so no lookup is refreshed while another still holds the key of the previous
// object.
void objektOrtSetzen(suchenfeld &f, bool mitKost)
{
    const vz::db::Cursor *c = f.cursor(f.suchAlias());
    suchenfeld *stra = f.eingebettet(QStringLiteral("getStra"));
    suchenfeld *orts = f.eingebettet(QStringLiteral("getOrts"));
    suchenfeld *kost = f.eingebettet(QStringLiteral("getKost"));
    if (c) {
        stra->setSchluessel(c->text("stra_nr"));
        orts->setSchluessel(c->value(QStringLiteral("orts_nr")).toDouble());
        // An object without a cost centre leaves the one already entered untouched.
        if (mitKost && !c->trimmedText("kost_nr").isEmpty())
            kost->setSchluessel(c->text("kost_nr"));
    } else {
        // Without a cursor street and district are emptied, but the cost centre keeps its key and
        // is at most refreshed.
        stra->schluesselLeeren();
        orts->schluesselLeeren();
    }
    stra->Refresh();
    orts->Refresh();
    if (mitKost)
        kost->Refresh();
}

} // namespace

// Returns four descriptions. objektAufbau creates the embedded street and district lookups by the
// class names given here, so those names must stay the same in both places.
QList<Suchbeschreibung> ortSuchen()
{
    QList<Suchbeschreibung> t;

    // the compound object lookup: object, street, district, cost centre
    Suchbeschreibung obje = objekt("suchenobje");
    obje.kopie = false;
    // Replaces the whole property list of the common part, in which MitNeu is false.
    obje.eigenschaften = {{QStringLiteral("MitNeu"), true}};
    obje.endisNachSetAll = true;
    // The bool of the callback is not used; objektOrtSetzen goes by the cursor alone.
    obje.nachTreffer = [](suchenfeld &f, bool) { objektOrtSetzen(f, true); };
    obje.nachLeeren = [](suchenfeld &f) {
        // the cost centre stays as it was
        f.eingebettet(QStringLiteral("getStra"))->schluesselLeeren();
        f.eingebettet(QStringLiteral("getOrts"))->schluesselLeeren();
        // Emptying the keys comes first, then the refresh brings the displayed fields in line with
        // them.
        f.eingebettet(QStringLiteral("getStra"))->Refresh();
        f.eingebettet(QStringLiteral("getOrts"))->Refresh();
    };
    // The layout uses the children without checking for them, so aufbau has to have run before
    // anordnen.
    obje.aufbau = objektAufbau;
    obje.anordnen = objektAnordnen;
    t.append(obje);

    // The single lookup takes the common part as it is, without embedded fields and with MitNeu
    // false.
    t.append(objekt("suchenobjeeinzeln"));

    t.append({.klasse = QStringLiteral("suchenstra"),
              .alias = QStringLiteral("stra"),
              .tag = QStringLiteral("strasse_1"),
              .textfeld = QStringLiteral("getStra"),
              .schluesselfeld = QStringLiteral("getStra_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "stra_nr"); },
              .auswahlform = QStringLiteral("tostraawneu"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10});

    // districts: a number key
    t.append({.klasse = QStringLiteral("suchenorts"),
              .alias = QStringLiteral("orts"),
              .tag = QStringLiteral("ortsteil_1"),
              .textfeld = QStringLiteral("getOrts"),
              .schluesselfeld = QStringLiteral("getOrts_Nr"),
              .schluesselart = Schluesselart::Zahl,
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      // The number fills the first ten characters, which is the part unveraendert
                      // compares with the tag.
                      return rechtsbuendig(c.value(QStringLiteral("orts_nr")).toDouble(), 10) + u' ' + c.text("bez");
                  },
              .auswahlform = QStringLiteral("toortsaw"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // Up to mode 2 the typed text is passed on, above that the current key in the
                  // same ten-place form as in the caption.
                  return {modus, modus <= 2 ? text : rechtsbuendig(schluessel.toDouble(), 10)};
              },
              .ergebnisBreite = 10,
              .leerenModi = 0b00110, // a failed or aborted list of a click keeps the district
              .unveraendert = [](const suchenfeld &f) { return f.text().left(10) == f.tag().left(10) && !f.schluesselLeer(); },
              .direkt = zahlDirekt,
              .ergebnis = zahlErgebnis,
              .uebernehmen = zahlUebernehmen,
              .refreshSuche = [](suchenfeld &f) {
                  // The key is a double in the field, but ortsteil_1 is searched with an integer,
                  // so 17.0 becomes 17.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("ortsteil_1"), qint64(f.schluessel().toDouble()));
              }});
    return t;
}

} // namespace vz::kl
