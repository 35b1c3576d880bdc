// The lookups of offices, works, cost centres, budget posts and ledger
// accounts, and of activities, service items, banks and text-block groups.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// ---- budget posts: the resolve chain of a number over the lookup's kinds

// The kinds a number is tried with, in order: the first letter of typ, its
// last letter, then under AlteHHST "1" the income or expense kind an A or B
// post may stand for.
QStringList haushaltsarten(const QString &typ)
{
    // The order of this list is the search order in haushaltSuchen, so an earlier kind wins when
    // the same number exists under several kinds.
    QStringList arten;
    // Without a typ there is no letter to put before the number. The empty list makes
    // haushaltSuchen report no hit without searching at all.
    if (typ.isEmpty())
        return arten;
    // A typ of "AE" gives "A" and then "E". A one-letter typ such as "E" gives the same letter
    // twice, so a failed first try is simply repeated.
    arten << typ.left(1) << typ.right(1);
    // The extra kind is added only when the whole typ is exactly "A" or "B". With the flag set,
    // "A" gives A, A, E and "B" gives B, B, U, while "AE" stays at its two letters.
    if (ProjektUmgebung().flag("AlteHHST")) {
        if (typ == QLatin1String("A"))
            arten << QStringLiteral("E");
        else if (typ == QLatin1String("B"))
            arten << QStringLiteral("U");
    }
    return arten;
}

// Searches hhst_1 with the kind letter in front of the number and stops at the first hit. Typed
// numbers and refreshes both come through here, because neither carries a kind of its own. A
// result of the selection form does carry one, as its 21st character, so the entry's ergebnis
// moves that letter to the front and searches directly.
bool haushaltSuchen(suchenfeld &f, const QString &alias, const QString &nummer)
{
    // With typ "AE" and number "4711" the keys tried are "A4711" and then "E4711". The alias is
    // passed in because a typed entry searches through suchAlias and a refresh through
    // captionAlias.
    for (const QString &art : haushaltsarten(f.eigenschaftText(QStringLiteral("typ"))))
        if (f.suchenIn(alias, QStringLiteral("hhst_1"), art + nummer))
            return true;
    return false;
}

// ---- service items: the kind decides the tag

bool alleArten(const suchenfeld &f)
{
    // Case and surrounding blanks don't matter, so " alle" counts as well. Other values, an empty
    // one included, are treated as one particular kind by festpreisSuchen.
    return vz::db::foldUpper(f.eigenschaftText(QStringLiteral("lv")).trimmed()) == QLatin1String("ALLE");
}

// Typed numbers, results of the selection form and refreshes all use this one function, so the
// three agree on which tag and key form belong to the current lv.
bool festpreisSuchen(suchenfeld &f, const QString &alias, const QString &nummer)
{
    // Across all kinds the bare number is the key. Tag and key form belong together: karb_1 is
    // searched without a letter, karb_5 with one.
    if (alleArten(f))
        return f.suchenIn(alias, QStringLiteral("karb_1"), nummer);
    // For a single kind its letter goes before the number, so lv "F" and number "120" search for
    // "F120". The same number under another kind is then not a hit.
    return f.suchenIn(alias, QStringLiteral("karb_5"), ersterBuchstabe(f.eigenschaftText(QStringLiteral("lv"))) + nummer);
}

// ---- banks: two numbers, the bank code and its id

QString bankSchluessel(double blz, double id)
{
    // Builds the 14-character key of bank_1: the bank code in the first 8 places, the id in the 6
    // behind it. The entry's ergebnisBreite and the split in its uebernehmen rely on these widths,
    // so they must change together.
    return rechtsbuendig(blz, 8) + rechtsbuendig(id, 6);
}

// The callers use the returned box without a check, so these helpers only work for a description
// that names a zweitesSchluesselfeld, as the bank entry does with getBlzId.
geteingabefeld *bankId(const suchenfeld &f)
{
    return f.zweitesSchluesselfeld();
}

// Code and id identify a bank only as a pair, so whoever takes over a new bank sets both here.
// Setting just the code would leave the id of the previous bank beside it.
void bankNummernSetzen(suchenfeld &f, double blz, double id)
{
    f.setSchluessel(blz);
    geteingabefeld *box = bankId(f);
    // A box without a control source gets its value through setWert, one with a source through
    // wertSchreiben. A source made up of blanks counts as none.
    if (box->controlSource().trimmed().isEmpty())
        box->setWert(id);
    else
        box->wertSchreiben(id);
}

// Replaces the ordinary refresh for banks, since the key is spread over two boxes and a missing id
// may be replaced by another one of the same bank code.
void bankRefresh(suchenfeld &f)
{
    const double blz = f.schluessel().toDouble();
    // A bank code of 0 means that no bank is entered. The text is emptied and nothing is searched,
    // whatever the id box holds.
    if (blz == 0) {
        f.setText(QString());
        return;
    }
    const double id = bankId(f)->wert().toDouble();
    const QString alias = f.captionAlias();
    // The exact pair comes first, so a stored id is kept as long as its record exists.
    bool gefunden = f.suchenIn(alias, QStringLiteral("bank_1"), bankSchluessel(blz, id));
    if (!gefunden) {
        // the same bank code with the lowest id takes its place
        vz::db::Cursor *c = f.cursor(alias);
        // Only the 8 places of the bank code are sought as a prefix, so the id no longer matters.
        // Without a cursor the result is a plain false and the code below needs no separate case
        // for it.
        const auto erster = c ? c->seek(rechtsbuendig(blz, 8), vz::db::SeekMode::Prefix, false)
                              : vz::db::Result<bool>(false);
        // The first test asks whether the seek itself succeeded, the second whether it found a
        // record. A failed seek therefore counts as not found.
        gefunden = erster && *erster;
        // The id is read from the record just found and written back with the unchanged bank code.
        // Afterwards the boxes name the same bank as the caption.
        if (gefunden)
            bankNummernSetzen(f, blz, c->value(QStringLiteral("blzid")).toDouble());
    }
    // The caption is built from the record the search stopped on, so this has to follow both
    // attempts. When neither finds a bank, the text in the field is left as it is.
    if (gefunden)
        f.setText(f.captionBilden());
    f.initialAliasWaehlen();
}

// ---- text-block groups: a field showing its group lists by number

bool zeigtEigeneGruppe(const suchenfeld &f)
{
    // Captions of this lookup begin with the group number, so the first ten characters are
    // compared with the key. The comparison is exact, padding included.
    const QString erste = f.text().left(10);
    // The blank test comes first because an empty field with an empty key would otherwise match
    // and count as showing its group.
    return !erste.trimmed().isEmpty() && erste == f.schluesselText();
}

} // namespace

// Builds the descriptions anew on each call. The lambdas capture nothing and get the field they
// work on as an argument, so one description can serve several fields. The designated initialisers
// must stay in the declaration order of Suchbeschreibung, and a member left out keeps its default.
QList<Suchbeschreibung> organisationSuchen()
{
    QList<Suchbeschreibung> t;

    // ---- offices: the office list in selection mode
    t.append({.klasse = QStringLiteral("suchenabam"),
              .alias = QStringLiteral("abam"),
              .tag = QStringLiteral("abam_1"),
              .textfeld = QStringLiteral("getAbam"),
              .schluesselfeld = QStringLiteral("getAbam_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "abam_nr"); },
              .auswahlform = QStringLiteral("stabamue"),
              .argumente = [](const suchenfeld &, int modus, const QString &text, const QVariant &) -> QVariantList {
                  // In modes 3 and 4 the typed text is dropped and an empty string is passed in
                  // its place, so the argument keeps its position.
                  if (modus == 3 || modus == 4)
                      return {true, modus, QString()};
                  // Blank text shortens the list to the leading true, and even the mode is left
                  // out.
                  if (text.trimmed().isEmpty())
                      return {true};
                  // The text is passed as typed. The trimming above serves only the test for
                  // blanks.
                  return {true, modus, text};
              },
              .ergebnisBreite = 10});
    // Works use the shared modusUndWert, so the leading true of the office entry is not part of
    // their arguments.
    t.append({.klasse = QStringLiteral("suchenfirm"),
              .alias = QStringLiteral("firm"),
              .tag = QStringLiteral("firm_1"),
              .textfeld = QStringLiteral("getFirm"),
              .schluesselfeld = QStringLiteral("getFirm_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "firm_nr"); },
              .auswahlform = QStringLiteral("tofirmaw"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10});

    // ---- cost centres: the budget post or office restricts a typed key
    t.append({.klasse = QStringLiteral("suchenkost"),
              .alias = QStringLiteral("kost"),
              .tag = QStringLiteral("kost_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getKost"),
              .schluesselfeld = QStringLiteral("getKost_Nr"),
              .schluesselLaenge = 20,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "kost_nr"); },
              .auswahlform = QStringLiteral("tokostawneu"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The two restrictions travel with the call, so the selection form receives the
                  // same uhst_nr and abam_nr that the direct search below checks.
                  return {modus, textOderSchluessel(modus, text, schluessel), false,
                          f.eigenschaftText(QStringLiteral("uhst_nr")), f.eigenschaftText(QStringLiteral("abam_nr"))};
              },
              .ergebnisBreite = 20,
              .eigenschaften = {{QStringLiteral("uhst_nr"), QString()}, {QStringLiteral("abam_nr"), QString()}},
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  if (!f.suchen(textN))
                      return {};
                  // Has to follow the search, because the fields compared below are those of the
                  // cost centre it found.
                  const vz::db::Cursor *c = f.cursor(f.suchAlias());
                  const QString uhst = f.eigenschaftText(QStringLiteral("uhst_nr"));
                  const QString abam = f.eigenschaftText(QStringLiteral("abam_nr"));
                  // compared exactly, trailing blanks included; the budget post first
                  if (!uhst.isEmpty()) {
                      // Once uhst_nr is set it alone decides, and abam_nr is not looked at even if
                      // it is set too. The empty Direktsuche refuses the typed key although the
                      // record exists.
                      if (c->text("uhst_nr") != uhst)
                          return {};
                  } else if (!abam.isEmpty() && c->text("abam_nr") != abam) {
                      return {};
                  }
                  return {Direktsuche::Treffer, textN};
              },
              .init = [](suchenfeld &f) {
                  // The test stands before the setting is read, so in the report program Kost has
                  // no influence on the field.
                  if (!cExeReport.isEmpty())
                      return; // the report program leaves the field as designed
                  const QString kost = ProjektUmgebung().text("Kost");
                  // "0" and "1" disable the whole field and "2" enables it. With another value, or
                  // none, the field keeps the state it had.
                  if (kost == QLatin1String("0") || kost == QLatin1String("1"))
                      f.SetAll(QStringLiteral("Enabled"), false);
                  else if (kost == QLatin1String("2"))
                      f.SetAll(QStringLiteral("Enabled"), true);
              }});

    // ---- budget posts
    t.append({.klasse = QStringLiteral("suchenhhst"),
              .alias = QStringLiteral("hhst"),
              .tag = QStringLiteral("hhst_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getHhst"),
              .schluesselfeld = QStringLiteral("getHhst_Nr"),
              .schluesselLaenge = 20,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "hhst_nr"); },
              .auswahlform = QStringLiteral("tohhstaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // typ is handed over whole, not letter by letter as in haushaltsarten.
                  return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaftText(QStringLiteral("typ")),
                          f.eigenschaftText(QStringLiteral("abam_nr"))};
              },
              .ergebnisBreite = 21,
              .eigenschaften = {{QStringLiteral("typ"), QStringLiteral("E")},
                                {QStringLiteral("abam_nr"), QString()},
                                {QStringLiteral("check_gueltig"), false}},
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // An unknown number ends here, before the setting is asked. A number counts as
                  // known if one of the kinds of typ has it.
                  if (!haushaltSuchen(f, f.suchAlias(), textN))
                      return {};
                  // Only the exact value "0" lets a typed number through; an empty setting does
                  // not.
                  if (ProjektUmgebung().text("AlleUnterabschnitte") != QLatin1String("0"))
                      return {}; // every typed post goes through the selection form
                  return {Direktsuche::Treffer, textN};
              },
              .ergebnis = [](suchenfeld &f,
                             const QString &e) { return f.suchen(e.mid(20, 1) + e.left(20).leftJustified(20, u' ')); },
              .uebernehmen = [](suchenfeld &f, const QString &e) { f.setSchluessel(e.left(20)); },
              .refreshSuche = [](suchenfeld &f) { return haushaltSuchen(f, f.captionAlias(), f.schluesselText()); }});

    // ---- ledger accounts, with the new button
    t.append({.klasse = QStringLiteral("suchensako"),
              .alias = QStringLiteral("sako"),
              .tag = QStringLiteral("sako_1"),
              .breite = 20,
              .textfeld = QStringLiteral("getSako"),
              .schluesselfeld = QStringLiteral("getSako_Nr"),
              .schluesselLaenge = 20,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "sako_nr"); },
              .auswahlform = QStringLiteral("tosakoaw"),
              .argumente = modusUndWert,
              .ergebnisBreite = 20,
              .kopie = false,
              .neuknopf = Neuknopf::Immer,
              .neuform = QStringLiteral("stsako")});

    // ---- activities: deactivated ones are never taken directly
    t.append({.klasse = QStringLiteral("suchenaart"),
              .alias = QStringLiteral("aart"),
              .tag = QStringLiteral("aart_1"),
              .textfeld = QStringLiteral("getAart"),
              .schluesselfeld = QStringLiteral("getAart_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "aart_nr"); },
              .auswahlform = QStringLiteral("toaartaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // This deaktiv is the property of the lookup field and goes to the selection
                  // form. The direct search below reads the field of the same name in the found
                  // record instead.
                  return {modus, textOderSchluessel(modus, text, schluessel),
                          f.eigenschaft(QStringLiteral("deaktiv")).toBool()};
              },
              .ergebnisBreite = 10,
              .eigenschaften = {{QStringLiteral("deaktiv"), false}, {QStringLiteral("MitNeu"), false}},
              .tasten = Tastenregel::Taetigkeit,
              .neuknopf = Neuknopf::MitNeu,
              .neuform = QStringLiteral("staartue"),
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // The order matters: the record is read only after a hit, when the cursor stands
                  // on the activity in question.
                  if (!f.suchen(textN) || f.cursor(f.suchAlias())->value(QStringLiteral("deaktiv")).toBool())
                      return {};
                  return {Direktsuche::Treffer, textN};
              }});

    // ---- service-catalogue positions: the kind letter before the number
    t.append({.klasse = QStringLiteral("suchenkarb"),
              .alias = QStringLiteral("karb"),
              .tag = QStringLiteral("karb_1"),
              .textfeld = QStringLiteral("getKarb"),
              .schluesselfeld = QStringLiteral("getKarb_Nr"),
              .textLaenge = 111,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "karb_nr"); },
              .auswahlform = QStringLiteral("tokarbaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // lv goes along unshortened, so "ALLE" reaches the form as such. Only
                  // festpreisSuchen reduces it to a letter.
                  return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaftText(QStringLiteral("lv")),
                          f.eigenschaftText(QStringLiteral("auft_nr"))};
              },
              .ergebnisBreite = 10,
              .gefundenAlsErgebnis = false,
              .eigenschaften = {{QStringLiteral("lv"), QStringLiteral("ALLE")}, {QStringLiteral("auft_nr"), QString()}},
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  if (!festpreisSuchen(f, f.suchAlias(), textN))
                      return {};
                  return {Direktsuche::Treffer, textN};
              },
              .ergebnis = [](suchenfeld &f, const QString &e) { return festpreisSuchen(f, f.suchAlias(), e); },
              .refreshSuche = [](suchenfeld &f) { return festpreisSuchen(f, f.captionAlias(), f.schluesselText()); }});

    // ---- banks: bank code and id in two number boxes
    t.append({.klasse = QStringLiteral("suchenbank"),
              .alias = QStringLiteral("bank"),
              .tag = QStringLiteral("bank_1"),
              .breite = 8,
              .textfeld = QStringLiteral("getBank"),
              .schluesselfeld = QStringLiteral("getBlz"),
              .schluesselart = Schluesselart::Zahl,
              .zweitesSchluesselfeld = QStringLiteral("getBlzId"),
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      // The bank code fills the first 8 characters of the caption. unveraendert
                      // relies on this when it compares that part of the text with the tag.
                      return rechtsbuendig(c.value(QStringLiteral("blz")).toDouble(), 8) + u' ' + c.text("bez");
                  },
              .auswahlform = QStringLiteral("tobankaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text, const QVariant &) -> QVariantList {
                  // the selection form's modes: 1 bank code, 3 description, any other all banks
                  switch (modus) {
                  // The numbers returned are the form's own modes, so mode 2 of the lookup becomes
                  // 3 here.
                  case 1: return {1, text};
                  case 2: return {3, text};
                  default:
                      // The full 14-character key of the current bank goes along, made from both
                      // boxes.
                      return {4, bankSchluessel(f.schluessel().toDouble(), bankId(f)->wert().toDouble())};
                  }
              },
              .ergebnisBreite = 14,
              .gefundenAlsErgebnis = false,
              .kopie = false,
              .textTip = QString(),
              .knopfTip = QString(),
              .unveraendert = [](const suchenfeld &f) { return f.text().left(8) == f.tag().left(8) && !f.schluesselLeer(); },
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // Typing supplies only the bank code, so id 1 is assumed. For "12345678" the key
                  // is these 8 characters followed by the 1 set into 6 places.
                  const QString schluessel = textN.leftJustified(8, u' ') + rechtsbuendig(1, 6);
                  if (!f.suchen(schluessel))
                      return {};
                  // Returns the full key and not the typed text, because uebernehmen reads the id
                  // from the characters behind the eighth.
                  return {Direktsuche::Treffer, schluessel};
              },
              .uebernehmen = [](suchenfeld &f,
                                const QString &e) {
                  // Takes the key apart at the widths bankSchluessel uses: characters 0 to 7 are
                  // the code, 8 to 13 the id.
                  bankNummernSetzen(f, double(zahlAmAnfang(e.left(8))), double(zahlAmAnfang(e.mid(8, 6))));
              },
              .refresh = bankRefresh});

    // ---- text-block groups
    t.append({.klasse = QStringLiteral("suchentebagrup"),
              .alias = QStringLiteral("tebagrup"),
              .tag = QStringLiteral("tebagrup_1"),
              .textfeld = QStringLiteral("getTebagrup"),
              .schluesselfeld = QStringLiteral("getTebagrup_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "tebagrup_nr"); },
              .auswahlform = QStringLiteral("totebagrupaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // auswahlModus makes the same test and also answers 3, so mode and arguments
                  // agree. The key is passed here because the text holds the whole caption.
                  if (zeigtEigeneGruppe(f))
                      return {3, schluessel};
                  return {modus, text};
              },
              .ergebnisBreite = 10,
              .kopie = false,
              .auswahlModus = [](const suchenfeld &f, int modus) { return zeigtEigeneGruppe(f) ? 3 : modus; }});
    return t;
}

} // namespace vz::kl
