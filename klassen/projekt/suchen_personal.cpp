// The lookups of persons, staff groupings and rates, and time master data.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// Whether a time account fits the lookup's kinds typ and typ2.
bool kontoPasst(const suchenfeld &f, const vz::db::Cursor &konto)
{
    // A property that is not set reads as 0. Two zeros accept every kind; otherwise a zero matches
    // nothing, not even an account of kind 0. With typ 2 and typ2 0, kind 2 fits and kind 3 does
    // not.
    const double typ = f.eigenschaft(QStringLiteral("typ")).toDouble();
    const double typ2 = f.eigenschaft(QStringLiteral("typ2")).toDouble();
    const double art = konto.value(QStringLiteral("typ")).toDouble();
    return (typ == 0 && typ2 == 0) || (typ != 0 && typ == art) || (typ2 != 0 && typ2 == art);
}

// A time master lookup: key of ten, the caption with the untrimmed name.
Suchbeschreibung zeitstamm(const char *klasse, const char *tabelle, const char *feld, const char *nr, const char *form,
                           bool kopie)
{
    // The table gives alias and tag, the field gives the name of the key box: zmod and getZmod
    // become zmod_1 and getZmod_Nr. The number column is a parameter of its own because it need
    // not follow the table, as zktosumm with zkto_nr shows.
    const QString t = QString::fromLatin1(tabelle);
    // The lambda below keeps its own copy of the column name, as it is called after this function
    // has returned.
    const QByteArray n(nr);
    return {.klasse = QString::fromLatin1(klasse),
            .alias = t,
            .tag = t + QStringLiteral("_1"),
            .textfeld = QString::fromLatin1(feld),
            .schluesselfeld = QString::fromLatin1(feld) + QStringLiteral("_Nr"),
            .caption = [n](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, n.constData()); },
            .auswahlform = QString::fromLatin1(form),
            .argumente = modusUndWert,
            .ergebnisBreite = 10,
            .kopie = kopie};
}

} // namespace

// Builds the list anew at each call. The descriptions state where a lookup differs; the sequence
// of steps stays in suchenfeld::klassenKlicken, except where klicken is set.
QList<Suchbeschreibung> personalSuchen()
{
    QList<Suchbeschreibung> t;

    // ---- the person lookup: the protocol itself
    t.append({.klasse = QStringLiteral("suchenpers"),
              .alias = QStringLiteral("pers"),
              .tag = QStringLiteral("pers_1"),
              .textfeld = QStringLiteral("getPers"),
              .schluesselfeld = QStringLiteral("getPers_Nr"),
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      return c.text("pers_nr") + u' ' + c.trimmedText("name1") + QStringLiteral(", ")
                          + c.trimmedText("name2");
                  },
              .auswahlform = QStringLiteral("topersawneu"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  return {false, modus, textOderSchluessel(modus, text, schluessel)};
              },
              .ergebnisBreite = 10,
              .gefundenAlsErgebnis = false,
              .freigabe = true});

    // ---- staff groupings
    t.append({.klasse = QStringLiteral("suchenpegp"),
              .alias = QStringLiteral("pegp"),
              .tag = QStringLiteral("pegp_1"),
              .textfeld = QStringLiteral("getPegp"),
              .schluesselfeld = QStringLiteral("getPegp_Nr"),
              .caption = [](const suchenfeld &,
                            const vz::db::Cursor &c) { return c.text("pegp_nr") + u' ' + c.trimmedText("bez"); },
              .auswahlform = QStringLiteral("topegpaw"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10,
              .gefundenAlsErgebnis = false,
              .freigabe = true});
    // As for pegp, klicken reports true even when nothing was found, and Refresh enables text box
    // and button again unless the field itself was disabled.
    t.append({.klasse = QStringLiteral("suchenlogp"),
              .alias = QStringLiteral("logp"),
              .tag = QStringLiteral("logp_1"),
              .textfeld = QStringLiteral("getLogp"),
              .schluesselfeld = QStringLiteral("getLogp_Nr"),
              .caption = [](const suchenfeld &,
                            const vz::db::Cursor &c) { return c.text("logp_nr") + u' ' + c.trimmedText("bez"); },
              .auswahlform = QStringLiteral("tologpawneu"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10,
              .gefundenAlsErgebnis = false,
              .freigabe = true});
    t.append({.klasse = QStringLiteral("suchentepekopf"),
              .alias = QStringLiteral("tepekopf"),
              .tag = QStringLiteral("tepekopf_1"),
              .textfeld = QStringLiteral("getTeam"),
              .schluesselfeld = QStringLiteral("getTeam_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "team_nr"); },
              .auswahlform = QStringLiteral("totepeawneu"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10});

    // groups of a kind: every seek carries the kind letter before the key
    t.append({.klasse = QStringLiteral("suchengrup"),
              .alias = QStringLiteral("grup"),
              .tag = QStringLiteral("grup_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getGrup"),
              .schluesselfeld = QStringLiteral("getGrup_Nr"),
              .schluesselLaenge = 20,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "grup_nr"); },
              .auswahlform = QStringLiteral("togrupaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The form gets the kind letter as an argument of its own and the key without
                  // it. Its answer has the reverse layout of the seek value: 20 characters of
                  // number, then the letter in the 21st place.
                  return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaftText(QStringLiteral("typ")),
                          f.eigenschaftText(QStringLiteral("abam_nr"))};
              },
              .ergebnisBreite = 21,
              .unveraendertErgebnis = false,
              .eigenschaften = {{QStringLiteral("typ"), QStringLiteral("H")}, {QStringLiteral("abam_nr"), QString()}},
              .unveraendert =
                  [](const suchenfeld &f) {
                      // Compared with the stored key and not with the text on entry, over 20
                      // characters without trailing blanks. An unchanged key then ends klicken
                      // with false, as unveraendertErgebnis says.
                      const QString jetzt = f.text().left(20);
                      return !jetzt.trimmed().isEmpty()
                          && vz::db::trimRight(jetzt) == vz::db::trimRight(f.schluesselText().left(20));
                  },
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // With typ H and the text 12 the seek value is H12. Returning an empty
                  // Direktsuche makes klassenKlicken open the form.
                  if (!f.suchen(f.eigenschaftText(QStringLiteral("typ")) + textN))
                      return {};
                  if (ProjektUmgebung().text(QStringLiteral("AlleUnterabschnitte")) != QLatin1String("0"))
                      return {}; // every typed group key opens the list
                  // The key goes on without the letter, since uebernehmen stores only the first 20
                  // characters. For a choice from the form, ergebnis moves the last character to
                  // the front and pads the number to 20 before it seeks.
                  return {Direktsuche::Treffer, textN};
              },
              .ergebnis = [](suchenfeld &f,
                             const QString &e) { return f.suchen(e.right(1) + e.left(20).leftJustified(20, u' ')); },
              .uebernehmen = [](suchenfeld &f, const QString &e) { f.setSchluessel(e.left(20)); },
              .refreshSuche = [](suchenfeld &f) {
                  // The stored key lacks the letter, so it is put in front again; the bare key
                  // would not match a tag whose keys begin with the kind.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("grup_1"),
                                    f.eigenschaftText(QStringLiteral("typ")) + f.schluesselText());
              }});

    // the rate picker: moves the form's rate table to the chosen rate
    t.append({.klasse = QStringLiteral("suchenlobe"),
              .alias = QStringLiteral("lobe"),
              .tag = QStringLiteral("lobe_2"),
              .breite = 10,
              .textfeld = QStringLiteral("getPers"),
              .schluesselfeld = QStringLiteral("getPers_Nr"),
              .auswahlform = QStringLiteral("tolobeaw"),
              .kopie = false,
              .ohneRefresh = true,
              .klicken = [](suchenfeld &f, int modus) {
                  // This klicken writes neither text nor key: what remains after a choice is the
                  // position of the cursor and the refreshed form.
                  projektumgebung &env = ProjektUmgebung();
                  env.set(QStringLiteral("ToAwKey"), QString());
                  oeffneForm(QStringLiteral("tolobeaw"), {false, modus, f.text()});
                  const QString e = auswahlErgebnis().left(18);
                  bool gefunden = false;
                  if (!e.isEmpty()) {
                      gefunden = f.suchen(QStringLiteral("1") + e);
                      // The form is refreshed only after a hit, while the cursor stands on the
                      // chosen rate; initialAliasWaehlen follows.
                      if (gefunden)
                          rufeVerb(f.form(), "Refresh");
                  }
                  f.initialAliasWaehlen();
                  env.set(QStringLiteral("ToAwKey"), QString());
                  // False also tells the caller that the form was left without a choice.
                  return gefunden;
              }});

    // ---- time master data
    Suchbeschreibung zkto = zeitstamm("suchenzkto", "zkto", "getZkto", "zkto_nr", "tozktoaw", true);
    zkto.argumente = [](const suchenfeld &f, int modus, const QString &text, const QVariant &schluessel) -> QVariantList {
        return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaft(QStringLiteral("typ")).toInt(),
                f.eigenschaft(QStringLiteral("typ2")).toInt()};
    };
    zkto.tipBeimTreffer = true;
    zkto.tipBeimRefresh = true;
    zkto.eigenschaften = {{QStringLiteral("typ"), 0}, {QStringLiteral("typ2"), 0}};
    zkto.tasten = Tastenregel::Zeitkonto;
    // An emptied field that is not mandatory is refreshed at once, which also empties its tooltip,
    // since tipBeimRefresh copies the text.
    zkto.aenderung = Aenderungsregel::MitRefresh;
    zkto.direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
        // The pointer is taken before the seek, but suchen moves this same cursor, so the kind is
        // read from the record found. The order of the tests matters for that.
        const vz::db::Cursor *c = f.cursor(f.suchAlias());
        if (!f.suchen(textN) || !c || !kontoPasst(f, *c))
            return {}; // an account of another kind is no hit
        // Only a typed number is tested for its kind; a choice from the form is sought without
        // kontoPasst.
        return {Direktsuche::Treffer, textN};
    };
    t.append(zkto);

    Suchbeschreibung summe = zeitstamm("suchenzktosumm", "zktosumm", "getZktoSumm", "zkto_nr", "tozktosummaw", false);
    // The derived name would be getZktoSumm_Nr; the key box here carries the same name as that of
    // the account lookup instead.
    summe.schluesselfeld = QStringLiteral("getZkto_Nr");
    summe.gefundenAlsErgebnis = false;
    summe.tipBeimTreffer = true;
    summe.tipBeimRefresh = true;
    summe.aenderung = Aenderungsregel::MitRefresh;
    t.append(summe);

    // The last argument decides whether a hit in a field named getVonWasDenn is also written to
    // its sibling getBisWasDenn: zson, ztag and rtag do so, zmod and rmod do not.
    t.append(zeitstamm("suchenzmod", "zmod", "getZmod", "zmod_nr", "tozmodaw", false));
    t.append(zeitstamm("suchenzson", "zson", "getZson", "zson_nr", "tozsonaw", true));
    t.append(zeitstamm("suchenztag", "ztag", "getZtag", "ztag_nr", "toztagaw", true));
    t.append(zeitstamm("suchenrmod", "rmod", "getRmod", "rmod_nr", "tormodaw", false));
    t.append(zeitstamm("suchenrtag", "rtag", "getRtag", "rtag_nr", "tortagaw", true));
    return t;
}

} // namespace vz::kl
