// The lookups of orders, plans, text booking batches and reports, and of
// tours and interface definitions.
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// Both order fields below use this tip and the next, so the number field and the title field
// describe their keys and mouse buttons in the same words.
const QString kAuftragTip = QStringLiteral(
    "Nummer+<ENTER> = Suchen nach Aufträgen,   Text+<STRG+ENTER> = Suchen nach Auftragstext");
const QString kAuftragKnopfTip =
    QStringLiteral("Linke Maustaste = Sortiert nach Auftragsnummer, Rechte Maustaste = Sortiert nach Auftragstext");

// Whether an order passes the order-kind code `art` (a code the table does
// not know, such as "DB", is not tested). `mitEX`: the code "EX" is known.
bool auftragsartPasst(const vz::db::Cursor &c, const QString &art, bool mitEX)
{
    // Both flags come from the cursor's current record, so a caller must have found the order
    // first; the two direkt handlers below call this after a successful suchen.
    const bool kz = c.value(QStringLiteral("kz")).toBool();
    const bool typ = c.value(QStringLiteral("typ")).toBool();
    // DE looks at typ alone and E needs both flags clear. An order with kz and typ both false
    // therefore passes DE and E, and fails D and X.
    if (art == QLatin1String("DE"))
        return !typ;
    if (art == QLatin1String("D"))
        return kz;
    // Without mitEX the code EX matches no branch and reaches the final true. The number field
    // passes true and turns away orders with kz set; the title field passes false and does not
    // test them.
    if (art == QLatin1String("EX") && mitEX)
        return !kz;
    if (art == QLatin1String("E"))
        return !kz && !typ;
    if (art == QLatin1String("X"))
        return typ;
    // The column is read as a double and compared exactly, which is sound for a small whole number
    // such as 3.
    if (art == QLatin1String("F"))
        return c.value(QStringLiteral("wiesatz")).toDouble() == 3;
    return true;
}

// The leading zeros of a typed order number (setting AuftragsnummerMitVornullen):
// the text with its number padded to nRauten characters, or nothing when the
// rule does not apply.
std::optional<QString> mitVornullen(const QString &text)
{
    // The setting must hold exactly the text "1"; with anything else the typed number stays as it
    // is, and nullopt tells vorSuche to leave the field alone.
    projektumgebung &env = ProjektUmgebung();
    if (env.text(QStringLiteral("AuftragsnummerMitVornullen")) != QLatin1String("1"))
        return std::nullopt;
    // The target width comes from the settings. At 0 or below, the size test that follows holds
    // for any text, so nothing is padded.
    const int rauten = static_cast<int>(env.number(QStringLiteral("nRauten")));
    const QString getrimmt = text.trimmed();
    // The length is measured without the surrounding blanks, so a number followed by blanks is
    // still padded. A text that already has rauten characters or more is left alone, which means
    // the padding below can lengthen the number but not cut it.
    if (zahlAmAnfang(text) <= 0 || getrimmt.size() >= rauten)
        return std::nullopt;
    // With rauten at 6, "123" becomes "000123", while "123456" was already sent back above.
    return getrimmt.rightJustified(rauten, u'0');
}

// Builds the argument list for the selection form toauftawneu. Both order fields call it, so the
// order of the values (mode, text, art, rgart, finished orders) has to change for both at once and
// together with the form. The stored key is not among the values; the form gets the visible text
// in every mode.
QVariantList auftragArgumente(const suchenfeld &f, int modus, const QString &text)
{
    return {modus, text, f.eigenschaftText(QStringLiteral("art")), f.eigenschaftText(QStringLiteral("rgart")),
            f.eigenschaft(QStringLiteral("ErledigteAnzeigen")).toBool()};
}

// The names here must match those that auftragArgumente and the direkt handlers look up, as the
// properties are found by their text. Each order field gets its own list and appends one further
// property to it.
QList<std::pair<QString, QVariant>> auftragEigenschaften()
{
    return {{QStringLiteral("art"), QString()},
            {QStringLiteral("rgart"), QString()},
            {QStringLiteral("ErledigteAnzeigen"), false}};
}

// An rgart outside geprueft switches the test off, and one inside it must equal the order's rgart.
// The two callers pass different lists: "B" is tested by the number field, but for the title field
// it is an unlisted value and lets the order through.
bool rechnungsartPasst(const vz::db::Cursor &c, const QString &rgart, const QStringList &geprueft)
{
    return !geprueft.contains(rgart) || c.text("rgart") == rgart;
}

} // namespace

// Builds the descriptions one after another and returns them by value. The lambdas capture
// nothing, so whatever differs between two fields of one class must come from the field handed in
// and its properties. The designated initialisers have to follow the order in which
// Suchbeschreibung declares its members, or the code does not compile.
QList<Suchbeschreibung> auftragSuchen()
{
    QList<Suchbeschreibung> t;

    // ---- the order number field: the key stands in the visible box
    Suchbeschreibung neu{
        .klasse = QStringLiteral("suchenauftragneu"),
        .alias = QStringLiteral("auftkopf"),
        .aliasEigenschaft = QStringLiteral("auftalias"),
        .tag = QStringLiteral("auftkopf_1"),
        .breite = 20,
        .textfeld = QStringLiteral("getAuft_Nr"),
        .knopf = QStringLiteral("butSuchenAuftrag"),
        .textLaenge = 20,
        .grossschrift = true,
        .auswahlform = QStringLiteral("toauftawneu"),
        .argumente = [](const suchenfeld &f, int modus, const QString &text,
                        const QVariant &) { return auftragArgumente(f, modus, text); },
        .ergebnisBreite = 20,
        .gefundenAlsErgebnis = false,
        .ohneRefresh = true,
        .leerenModi = 0b11110, // not accepted: emptied in every mode
        .textTip = kAuftragTip,
        .knopfTip = kAuftragKnopfTip,
        .eigenschaften = auftragEigenschaften(),
        .unveraendert = [](const suchenfeld &f) {
            // The right-hand blanks are dropped on both sides because the key is padded to 20: a
            // typed "000123" equals a tag of "000123" and 14 blanks. A blank field does not count
            // as unchanged, whatever the tag holds.
            return !f.text().trimmed().isEmpty() && vz::db::trimRight(f.text()) == vz::db::trimRight(f.tag());
        },
        .vorSuche = [](suchenfeld &f, int) {
            // The zeros are added before the search proper, so that direkt and the selection form
            // work with the padded number. When mitVornullen returns nothing, neither the key nor
            // the tag is touched.
            if (const auto nr = mitVornullen(f.text())) {
                // The tag is kept and put back around the change of the key. It is what
                // unveraendert compares the text with, so it must be the same after the padding as
                // before.
                const QString tag = f.tag();
                f.setSchluessel(nr->leftJustified(20, u' '));
                f.setTag(tag);
            }
        },
        .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
            // The search key has the full width of 20: "000123" gets 14 blanks. The same padded
            // text is handed back as the result of a hit.
            const QString nr = textN.leftJustified(20, u' ');
            if (!f.suchen(nr))
                return {};
            // The cursor is fetched after the hit, so the checks below read the order just found.
            const vz::db::Cursor &c = *f.cursor(f.suchAlias());
            // An order with status 3 is refused with a message unless ErledigteAnzeigen is set.
            // OhneAuswahl with an empty key sets this case apart from the plain {} of a number
            // that was not found.
            if (!f.eigenschaft(QStringLiteral("ErledigteAnzeigen")).toBool()
                && c.value(QStringLiteral("status")).toDouble() == 3) {
                glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
                return {Direktsuche::OhneAuswahl, {}};
            }
            // Both filters refuse without a message and return the same {} as a miss, so the code
            // that evaluates the result cannot tell a filtered order from an unknown one.
            if (!rechnungsartPasst(c, f.eigenschaftText(QStringLiteral("rgart")),
                                   {QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("B")})
                || !auftragsartPasst(c, f.eigenschaftText(QStringLiteral("art")), true))
                return {};
            return {Direktsuche::Treffer, nr};
        }};
    // Appended here and not in auftragEigenschaften, since that list is shared and the title field
    // has no nTaste.
    neu.eigenschaften.append({QStringLiteral("nTaste"), false});
    t.append(neu);

    // ---- the order field with number and title
    Suchbeschreibung text{
        .klasse = QStringLiteral("suchenauftragtext"),
        .alias = QStringLiteral("auftkopf"),
        .aliasEigenschaft = QStringLiteral("auftalias"),
        .tag = QStringLiteral("auftkopf_1"),
        .breite = 20,
        .textfeld = QStringLiteral("getAuft"),
        .schluesselfeld = QStringLiteral("getAuft_Nr"),
        .knopf = QStringLiteral("butSuchenAuftrag"),
        .textLaenge = 71,
        .schluesselLaenge = 20,
        .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "auft_nr", "text"); },
        .captionEigenschaft = QStringLiteral("alias"),
        .auswahlform = QStringLiteral("toauftawneu"),
        .argumente = [](const suchenfeld &f, int modus, const QString &text,
                        const QVariant &) { return auftragArgumente(f, modus, text.left(20)); },
        .ergebnisBreite = 20,
        .gefundenAlsErgebnis = false,
        .textTip = kAuftragTip,
        .knopfTip = kAuftragKnopfTip,
        .eigenschaften = auftragEigenschaften(),
        .unveraendert = [](const suchenfeld &f) {
            // The visible box holds the number and the title, so the first 20 characters, the
            // width of the key, stand for the number. A changed title behind them does not make
            // the field count as changed.
            const QString erste = f.text().left(20);
            return !erste.trimmed().isEmpty() && vz::db::trimRight(erste) == vz::db::trimRight(f.tag());
        },
        .vorSuche = [](suchenfeld &f, int) {
            // The rule is applied to the number part alone, but setText replaces the whole box: a
            // title behind the number is gone once zeros have been added. The tag is restored for
            // the same reason as in the number field.
            if (const auto nr = mitVornullen(f.text().left(20))) {
                const QString tag = f.tag();
                f.setText(*nr);
                f.setTag(tag);
            }
        },
        .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
            // vorSuche writes the number without trailing blanks, so the key is brought to its
            // width of 20 here before the search.
            const QString nr = textN.leftJustified(20, u' ');
            if (!f.suchen(nr))
                return {};
            const vz::db::Cursor &c = *f.cursor(f.suchAlias());
            // This field does not look at status, so a finished order is a hit like any other. The
            // filters are those of the number field, but "B" is missing from the list and EX is
            // not known.
            if (!rechnungsartPasst(c, f.eigenschaftText(QStringLiteral("rgart")),
                                   {QStringLiteral("S"), QStringLiteral("E")})
                || !auftragsartPasst(c, f.eigenschaftText(QStringLiteral("art")), false))
                return {};
            return {Direktsuche::Treffer, nr};
        },
        .uebernehmen = [](suchenfeld &f, const QString &e) { f.setSchluessel(vz::db::foldUpper(e)); }};
    // This is the property that captionEigenschaft names above. It starts with the same alias that
    // the search uses, and a form may set another one for the caption.
    text.eigenschaften.append({QStringLiteral("alias"), QStringLiteral("auftkopf")});
    t.append(text);

    // ---- planned jobs by their contact number
    t.append({.klasse = QStringLiteral("suchenplanung"),
              .alias = QStringLiteral("auftplan"),
              .tag = QStringLiteral("auftplan_6"),
              .breite = 6,
              .textfeld = QStringLiteral("getPlan"),
              .schluesselfeld = QStringLiteral("getPlan_Nr"),
              .schluesselart = Schluesselart::Zahl,
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      // The number is right-aligned in 6 characters, so 42 appears as four blanks
                      // and "42", followed by one blank and the text. The titles thus line up
                      // under each other.
                      return rechtsbuendig(c.value(QStringLiteral("kont_id")).toDouble(), 6) + u' '
                          + c.text("text");
                  },
              .auswahlform = QStringLiteral("toPlanaw"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // Modes up to 2 search by what was typed. The higher modes start from the stored
                  // key, which is brought to the same six-character form that the caption shows.
                  return {modus, modus <= 2 ? text : rechtsbuendig(schluessel.toDouble(), 6)};
              },
              .ergebnisBreite = 6,
              .kopie = false,
              .textTip = QString(),
              .knopfTip = QString(),
              .direkt = zahlDirekt,
              .ergebnis = zahlErgebnis,
              .uebernehmen = zahlUebernehmen,
              .refreshSuche = [](suchenfeld &f) {
                  // The refresh searches in the caption's alias and passes a whole number, not the
                  // aligned text used for the selection form. The conversion to qint64 cuts off
                  // any fraction.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("auftplan_6"), qint64(f.schluessel().toDouble()));
              }});

    // ---- text booking batches by their name, held in the visible box
    t.append({.klasse = QStringLiteral("suchenstapko"),
              .alias = QStringLiteral("stapko"),
              .aliasEigenschaft = QStringLiteral("auftalias"),
              .tag = QStringLiteral("stapko_2"),
              .breite = 0,
              .textfeld = QStringLiteral("getStapko_Nr"),
              .knopf = QStringLiteral("butSuchenAuftrag"),
              .textLaenge = 20,
              .schluesselLaenge = 100,
              .grossschrift = true,
              .auswahlform = QStringLiteral("toStapkoaw"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &) -> QVariantList { return {modus, text}; },
              .ergebnisBreite = 100,
              .gefundenAlsErgebnis = false,
              .kopie = false,
              .ohneRefresh = true,
              .leerenModi = 0, // a miss keeps the typed name
              .unveraendert = [](const suchenfeld &f) {
                  // Compared character by character, with no trimming: unlike in the order fields,
                  // one added blank makes the name count as changed.
                  return !f.text().trimmed().isEmpty() && f.text() == f.tag();
              }});

    // ---- report catalogue entries (report group and number)
    t.append({.klasse = QStringLiteral("suchenrepo"),
              .alias = QStringLiteral("glrepo"),
              .tag = QStringLiteral("repo_1"),
              .breite = 16,
              .textfeld = QStringLiteral("getRepo"),
              .schluesselfeld = QStringLiteral("getRepo_Nr"),
              .schluesselLaenge = 16,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "repo_nr"); },
              .auswahlform = QStringLiteral("toRepoaw"),
              .argumente = modusUndWert,
              .ergebnisBreite = 16,
              .kopie = false});

    // ---- tours and interface definitions
    t.append({.klasse = QStringLiteral("suchentour"),
              .alias = QStringLiteral("tourkopf"),
              .tag = QStringLiteral("tourkopf_1"),
              .textfeld = QStringLiteral("getTour"),
              .schluesselfeld = QStringLiteral("getTour_Nr"),
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "tour_nr"); },
              .auswahlform = QStringLiteral("toTourAwNeu"),
              .argumente = modusUndWert,
              .ergebnisBreite = 10,
              .kopie = false});
    // The key is 11 wide here, and so is the part taken from the selection form's result. breite,
    // schluesselLaenge and ergebnisBreite must therefore be changed together.
    t.append({.klasse = QStringLiteral("suchenimex"),
              .alias = QStringLiteral("imex"),
              .tag = QStringLiteral("imex_1"),
              .breite = 11,
              .textfeld = QStringLiteral("getImex"),
              .schluesselfeld = QStringLiteral("getImex_Nr"),
              .schluesselLaenge = 11,
              .caption = [](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, "imex_nr"); },
              .auswahlform = QStringLiteral("toImexaw"),
              .argumente = [](const suchenfeld &f, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The typ property travels as a third argument, which is why modusUndWert, used
                  // for reports and tours, is not enough here.
                  return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaftText(QStringLiteral("typ"))};
              },
              .ergebnisBreite = 11,
              .kopie = false,
              .eigenschaften = {{QStringLiteral("typ"), QString()}},
              // no direct look-up: Enter on a filled field does nothing
              .unveraendert = [](const suchenfeld &f) { return !f.text().left(10).trimmed().isEmpty(); },
              .direkt = [](suchenfeld &, const QString &) { return Direktsuche{}; }});
    return t;
}

} // namespace vz::kl
