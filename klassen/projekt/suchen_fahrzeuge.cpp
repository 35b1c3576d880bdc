// The lookups of vehicles, machines and inventory (keyed by the kind letter
// and the number), their rate sets, groups, teams and maintenance kinds.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// Gives the kind set on the field as a property, which may be "A". The box read by art() can
// differ from it: after a machine has been chosen under "A", the property is still "A" while the
// box holds "M".
QString satzart(const suchenfeld &f)
{
    return f.eigenschaftText(QStringLiteral("satzart"));
}

// Reads the kind from the box beside the field, and thus the kind of the record taken over. It may
// be called just for descriptions that name an artfeld, because the box is used without a test.
QString art(const suchenfeld &f)
{
    return f.artfeld()->wert().toString();
}

// Writes the kind into the box in the way its binding asks for: wertSchreiben when it has a
// control source, setWert when it has none. A control source made up of blanks counts as none.
void artSetzen(suchenfeld &f, const QString &wert)
{
    geteingabefeld *box = f.artfeld();
    if (box->controlSource().trimmed().isEmpty())
        box->setWert(wert);
    else
        box->wertSchreiben(wert);
}

// Recognises the to-field of a from-to pair by its object name, in any letter case. Renaming that
// field in a form would switch off the special step in vorRefresh.
bool istBisFeld(const suchenfeld &f)
{
    return f.objectName().compare(QLatin1String("getBisWasDenn"), Qt::CaseInsensitive) == 0;
}

} // namespace

// A vehicle key is the kind letter followed by the number, 21 characters where the number takes
// 20. The visible field keeps the number and the kind box keeps the letter, so the handlers below
// have to split the key when they store it and join it again when they search.
QList<Suchbeschreibung> fahrzeugSuchen()
{
    QList<Suchbeschreibung> t;

    // ---- vehicles, machines and inventory
    t.append({.klasse = QStringLiteral("suchenfuma"),
              .alias = QStringLiteral("fuma"),
              .aliasEigenschaft = QStringLiteral("fumaalias"),
              .tag = QStringLiteral("fuma_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getFuma"),
              .schluesselfeld = QStringLiteral("getFuma_Nr"),
              .knopf = QStringLiteral("butSuchenFuma"),
              .schluesselLaenge = 20,
              .artfeld = QStringLiteral("getSatzart"),
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      // The kind letter is left out, as it stands in its own box. The number is
                      // taken untrimmed and the two names trimmed, with one blank between the
                      // parts.
                      return c.text("fuma_nr") + u' ' + c.trimmedText("bez1") + u' ' + c.trimmedText("bez2");
                  },
              .auswahlform = QStringLiteral("tofumaaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The constant false comes before the mode here, unlike in the group search
                  // below, where the mode is first and the kind last. The two lists cannot be
                  // swapped.
                  return {false, modus, satzart(f), textOderSchluessel(modus, text, schluessel)};
              },
              .ergebnisBreite = 21,
              .freigabe = true,
              .tipBeimRefresh = true,
              .eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("A")}},
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // The typed number is folded to upper case, and the folded form is also what a
                  // hit returns and the field later stores.
                  const QString nr = vz::db::foldUpper(textN);
                  const QString s = satzart(f);
                  // "A": vehicle first, then machine, then inventory
                  const QStringList arten = s == QLatin1String("A")
                      ? QStringList{QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("I")}
                      : QStringList{s};
                  // The first hit wins. If number 12 exists as a vehicle and as a machine, "A"
                  // finds the vehicle; the machine can be reached by setting satzart to "M", which
                  // leaves a single search. The letter is part of the result, because uebernehmen
                  // takes it off again.
                  for (const QString &a : arten)
                      if (f.suchen(a + nr))
                          return {Direktsuche::Treffer, a + nr};
                  return {};
              },
              .uebernehmen =
                  [](suchenfeld &f, const QString &e) {
                      // The key arrives as letter and number: "M4711" stores "4711" in the key
                      // field and puts "M" into the kind box.
                      f.setSchluessel(e.mid(1));
                      artSetzen(f, e.left(1));
                  },
              .kopieren =
                  [](const suchenfeld &von, suchenfeld &nach, const QString &caption) {
                      // The target gets the kind of the copied record, not the source's property,
                      // which may be "A". If the target is the to-field, vorRefresh later takes
                      // its box value from this very property.
                      nach.textUndSchluessel(caption, von.schluessel());
                      nach.setEigenschaft(QStringLiteral("satzart"), art(von));
                  },
              .refreshSuche =
                  [](suchenfeld &f) {
                      // Joins the box and the stored number into the full key again. vorRefresh
                      // may change the box of a to-field, so it has to come before this search.
                      return f.suchenIn(f.captionAlias(), QStringLiteral("fuma_1"), art(f) + f.schluesselText());
                  },
              .vorRefresh = [](suchenfeld &f) {
                  // the to-field of a pair takes its kind from its property
                  if (istBisFeld(f))
                      artSetzen(f, satzart(f));
              }});

    // ---- the rate-set picker: moves the form's rate sets to the chosen one
    t.append({.klasse = QStringLiteral("suchenfumavesa"),
              .alias = QStringLiteral("fumavesa"),
              .aliasEigenschaft = QStringLiteral("fumaalias"),
              .tag = QStringLiteral("fumavesa_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getFuma"),
              .schluesselfeld = QStringLiteral("getFuma_Nr"),
              .knopf = QStringLiteral("butSuchenFuma"),
              .schluesselLaenge = 20,
              .artfeld = QStringLiteral("getSatzart"),
              .auswahlform = QStringLiteral("tofumavesaaw"),
              .kopie = false,
              .ohneRefresh = true,
              .textTip = QString(),
              .knopfTip = QString(),
              .eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("A")}},
              .klicken = [](suchenfeld &f, int modus) {
                  // This class brings its own klicken instead of direkt and uebernehmen: the
                  // chosen rate set positions the table and is not stored in the field. ToAwKey is
                  // emptied before and after, so no old choice remains in it.
                  projektumgebung &env = ProjektUmgebung();
                  env.set(QStringLiteral("ToAwKey"), QString());
                  oeffneForm(QStringLiteral("tofumavesaaw"), {false, modus, satzart(f), f.text()});
                  // The first 29 characters are the key of the rate set. That is more than the 20
                  // of the key field, which this handler does not write to.
                  const QString e = auswahlErgebnis().left(29);
                  // The test for an empty result comes first, so a selection without a choice
                  // starts no search and the form is not refreshed.
                  const bool gefunden = !e.isEmpty() && f.suchen(e);
                  if (gefunden)
                      rufeVerb(f.form(), "Refresh");
                  // Runs after a hit, a miss and an empty choice alike, so the field leaves the
                  // alias of the search in every case.
                  f.initialAliasWaehlen();
                  env.set(QStringLiteral("ToAwKey"), QString());
                  return gefunden;
              }});

    // ---- vehicle and machine groups of one kind
    t.append({.klasse = QStringLiteral("suchenfmgp"),
              .alias = QStringLiteral("fmgp"),
              .aliasEigenschaft = QStringLiteral("fumaalias"),
              .tag = QStringLiteral("fmgp_1"),
              .textfeld = QStringLiteral("getFmgp"),
              .schluesselfeld = QStringLiteral("getFmgp_Nr"),
              .knopf = QStringLiteral("butSuchenFuma"),
              .schluesselLaenge = 20,
              .artfeld = QStringLiteral("getSatzart"),
              .caption = [](const suchenfeld &,
                            const vz::db::Cursor &c) { return c.text("fmgp_nr") + c.trimmedText("bez"); },
              .auswahlform = QStringLiteral("tofmgpaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // Here the mode comes first and the kind last, the order that tofmgpaw is called
                  // with.
                  return {modus, textOderSchluessel(modus, text, schluessel), satzart(f)};
              },
              .ergebnisBreite = 10,
              .freigabe = true,
              .tipBeimRefresh = true,
              .eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("F")}},
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // Folded before the search, so that the stored group number is in upper case as
                  // well.
                  const QString nr = vz::db::foldUpper(textN);
                  if (!f.suchen(satzart(f) + nr))
                      return {};
                  // Returns the number without the kind letter, unlike the vehicle search. The
                  // selection form's result is treated the same way: ergebnis pads it to 10 and
                  // puts the letter in front for the search alone.
                  return {Direktsuche::Treffer, nr};
              },
              .ergebnis = [](suchenfeld &f,
                             const QString &e) { return f.suchen(satzart(f) + e.leftJustified(10, u' ')); },
              .uebernehmen =
                  [](suchenfeld &f, const QString &e) {
                      // The whole result is the key, so the kind cannot be read from it and comes
                      // from the property. This keeps the box in step with the letter that the
                      // search used.
                      f.setSchluessel(e);
                      artSetzen(f, satzart(f));
                  },
              .refreshSuche = [](suchenfeld &f) {
                  // Uses the kind in the box, which uebernehmen filled, together with the stored
                  // number. A refresh thus depends on both boxes.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("fmgp_1"), art(f) + f.schluesselText());
              }});

    // ---- vehicle teams and maintenance kinds
    t.append({.klasse = QStringLiteral("suchentefmkopf"),
              .alias = QStringLiteral("tefmkopf"),
              .tag = QStringLiteral("tefmkopf_1"),
              .textfeld = QStringLiteral("getTeam"),
              .schluesselfeld = QStringLiteral("getTeam_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "team_nr"); },
              .auswahlform = QStringLiteral("totefmawneu"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10,
              .kopie = false});
    // Differs from the teams above in its key length of 20 and in its arguments; a result from the
    // selection form is still cut to 10 characters.
    t.append({.klasse = QStringLiteral("suchenwart"),
              .alias = QStringLiteral("wart"),
              .tag = QStringLiteral("wart_1"),
              .textfeld = QStringLiteral("getWart"),
              .schluesselfeld = QStringLiteral("getWart_Nr"),
              .schluesselLaenge = 20,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "wart_nr"); },
              .auswahlform = QStringLiteral("towartawneu"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The third argument is a constant false, so modusUndWert cannot be used here.
                  return {modus, textOderSchluessel(modus, text, schluessel), false};
              },
              .ergebnisBreite = 10});
    return t;
}

} // namespace vz::kl
