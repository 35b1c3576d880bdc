// The lookups of articles, article groups, stores and storage places,
// delivery and payment terms, purchase orders and stock documents.
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// Derives a whole description from the table and field names. "lage" and "getLage" give the alias
// lage, the tag lage_1, the key field getLage_Nr and the caption column lage_nr. A table that does
// not follow this pattern needs its own description, as the purchase orders below have.
Suchbeschreibung einfach(const char *klasse, const char *tabelle, const char *feld, const char *form, bool kopie)
{
    const QString t = QString::fromLatin1(tabelle);
    // Built as a QByteArray so that the caption lambda can hold its own copy. The lambda outlives
    // this call, and a pointer to a local buffer would then be invalid; constData() stays valid as
    // long as the lambda does.
    const QByteArray nr = QByteArray(tabelle) + "_nr";
    return {.klasse = QString::fromLatin1(klasse),
            .alias = t,
            .tag = t + QStringLiteral("_1"),
            .textfeld = QString::fromLatin1(feld),
            .schluesselfeld = QString::fromLatin1(feld) + QStringLiteral("_Nr"),
            .caption = [nr](const suchenfeld &, const vz::db::Cursor &c) { return nrUndBez(c, nr.constData()); },
            .auswahlform = QString::fromLatin1(form),
            .argumente = modusUndWert,
            .ergebnisBreite = 10,
            .kopie = kopie};
}

// ---- articles

geteingabefeld *bezFeld(const suchenfeld &f)
{
    // Gives null when the field has no member getBez or when it is of another type. Article fields
    // get theirs in aufbau below, so the article handlers use the result directly.
    return qobject_cast<geteingabefeld *>(f.member(QStringLiteral("getBez")));
}

// Cuts off 11 characters, ten for the number and one separator, and so depends on the way the
// caption is built. A caption of 11 characters or fewer gives an empty description.
QString beschreibungAus(const QString &caption)
{
    return caption.mid(11);
}

// Refreshes an article field in place of the common refresh, because the hidden description has to
// be kept in step with the caption in each of the three cases: no key, found and not found.
void artikelRefresh(suchenfeld &f)
{
    geteingabefeld *bez = bezFeld(f);
    // Without a key there is nothing to search for. The description then goes from getBez into the
    // visible box, the opposite direction to a hit, and the return skips the reset of the alias
    // because no search has changed it.
    if (f.schluesselLeer()) {
        // a free article shows its text
        f.setText(bez->wert().toString());
        return;
    }
    if (f.suchenIn(f.captionAlias(), QStringLiteral("arti_1"), f.schluesselText())) {
        // The caption is formed once after the search, when the cursor stands on the article, and
        // serves both the visible text and the description.
        const QString caption = f.captionBilden();
        f.setText(caption);
        bez->setWert(beschreibungAus(caption));
    } else {
        // On a miss the description is emptied too, so that it does not keep the text of the
        // previous article. The stored key is left as it is.
        f.setText(QString::fromUtf16(fehltText));
        bez->setWert(QString());
    }
    // Reached after a hit and after a miss, as both have searched in the caption's alias.
    f.initialAliasWaehlen();
}

// ---- storage places: with a store set, the store's places only

QString lagerSchluessel(const suchenfeld &f)
{
    // The store number is padded to 10 so that the place number begins at a fixed position in the
    // joined key.
    return vz::db::foldUpper(f.eigenschaftText(QStringLiteral("lage_nr"))).leftJustified(10, u' ');
}

// A property made up of blanks counts as no store.
bool mitLager(const suchenfeld &f)
{
    return !f.eigenschaftText(QStringLiteral("lage_nr")).trimmed().isEmpty();
}

// With the store "A1" and the place "R5" the key for lort_3 is "A1", eight blanks and "R5".
// Without a store the place number alone is sought through lort_1. The alias is a parameter
// because the direct search and the refresh use different ones.
bool lagerortSuchen(suchenfeld &f, const QString &alias, const QString &nummer)
{
    if (mitLager(f))
        return f.suchenIn(alias, QStringLiteral("lort_3"), lagerSchluessel(f) + nummer.left(10));
    return f.suchenIn(alias, QStringLiteral("lort_1"), nummer);
}

// ---- stock documents of kind 1: "1" and the number right-aligned in 10

QString belegSchluessel(double nummer)
{
    // 42 gives "1", eight blanks and "42", so the key is 11 characters long. Searching, taking a
    // choice and refreshing all build the key here and cannot drift apart.
    return QStringLiteral("1") + rechtsbuendig(nummer, 10);
}

} // namespace

QList<Suchbeschreibung> lagerSuchen()
{
    QList<Suchbeschreibung> t;

    // ---- articles: upper-case key, the article checks, the free article
    Suchbeschreibung arti = einfach("suchenarti", "arti", "getArti", "toartiaw", true);
    // Replaces modusUndWert from einfach, since the selection form also needs the two restrictions
    // that direkt checks for a typed number.
    arti.argumente = [](const suchenfeld &f, int modus, const QString &text, const QVariant &schluessel) -> QVariantList {
        return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaft(QStringLiteral("ak")).toBool(),
                f.eigenschaft(QStringLiteral("NichtLagerArtikel")).toBool()};
    };
    arti.gefundenAlsErgebnis = false;
    arti.unveraendertErgebnis = true;
    arti.ohneRefresh = false;
    arti.eigenschaften = {{QStringLiteral("ak"), false},
                          {QStringLiteral("NichtLagerArtikel"), false},
                          {QStringLiteral("lFreierArtikel"), false}};
    arti.tasten = Tastenregel::Artikel;
    arti.aenderung = Aenderungsregel::NurFrei;
    // Compares the ten characters of the number and ignores the description. A bare "4711" is too
    // short for the last condition and is searched again even if the tag holds the same number;
    // the full caption of that article is not.
    arti.unveraendert = [](const suchenfeld &f) {
        const QString erste = f.text().left(10);
        return !erste.trimmed().isEmpty() && vz::db::trimRight(erste) == vz::db::trimRight(f.tag().left(10))
            && f.text().trimmed().size() > 10; // only a caption counts as unchanged
    };
    arti.direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
        const QString nr = vz::db::foldUpper(textN);
        if (!f.suchen(nr))
            return {};
        const vz::db::Cursor &c = *f.cursor(f.suchAlias());
        // Stays true until one of the checks refuses the article. The checks do not return at
        // once, so the user sees all the messages that apply.
        bool genommen = true;
        // Being deactivated brings a message but no refusal: genommen is not changed, and the
        // article can still be taken.
        if (c.value(QStringLiteral("deaktiv")).toBool())
            glMeldung(QStringLiteral("Dieser Artikel wurde deaktiviert"));
        // With ak set, an article passes only if its kosttyp is 9.
        if (f.eigenschaft(QStringLiteral("ak")).toBool() && c.value(QStringLiteral("kosttyp")).toDouble() != 9) {
            glMeldung(QStringLiteral("Bei diesem Artikel handelt es sich nicht um Arbeitskleidung!"));
            genommen = false;
        }
        // Applies when the host has set NichtLagerArtikel; an article with the flag lager is then
        // refused, and others pass.
        if (f.eigenschaft(QStringLiteral("NichtLagerArtikel")).toBool() && c.value(QStringLiteral("lager")).toBool()) {
            glMeldung(QStringLiteral("Lagerartikel können zur Zeit nicht gebucht werden (Abschlußinventur)"));
            genommen = false;
        }
        // The refusal looks like a miss to the code that evaluates the result, but the user has
        // already been told the reason.
        if (!genommen)
            return {};
        return {Direktsuche::Treffer, nr};
    };
    // Fills the hidden description after a hit, so that it matches the caption of the article just
    // taken over.
    arti.nachTreffer = [](suchenfeld &f, bool) { bezFeld(f)->setWert(beschreibungAus(f.captionBilden())); };
    // The tag goes as well, so a number typed later is not compared with the article that was
    // removed.
    arti.nachLeeren = [](suchenfeld &f) {
        f.setTag(QString());
        bezFeld(f)->setWert(QString());
    };
    // The target's description box is tested because the target may lack one; the source is an
    // article field and has it.
    arti.kopieren = [](const suchenfeld &von, suchenfeld &nach, const QString &caption) {
        nach.textUndSchluessel(caption, von.schluessel());
        if (geteingabefeld *bez = bezFeld(nach))
            bez->setWert(bezFeld(von)->wert());
    };
    arti.refresh = artikelRefresh;
    // Creates the description box as a child of the field, so Qt deletes it together with the
    // field. It is hidden, disabled and takes no focus, as it just carries a value. bezFeld looks
    // it up by this object name, and up to 254 characters fit in.
    arti.aufbau = [](suchenfeld &f) {
        auto *bez = new gettext10(&f);
        bez->setObjectName(QStringLiteral("getBez"));
        bez->setMaxLaenge(254);
        bez->setEnabled(false);
        bez->setFocusPolicy(Qt::NoFocus);
        bez->hide();
    };
    t.append(arti);

    t.append(einfach("suchenartigrup", "artigrup", "getArtigrup", "toartigrupaw", true));

    // stores: a direct hit stores the key in upper case
    Suchbeschreibung lage = einfach("suchenlage", "lage", "getLage", "tolageaw", true);
    // Searches with the text as it was typed and folds it for the result alone.
    lage.direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
        if (!f.suchen(textN))
            return {};
        return {Direktsuche::Treffer, vz::db::foldUpper(textN)};
    };
    t.append(lage);

    Suchbeschreibung lort = einfach("suchenlort", "lort", "getLort", "tolortaw", true);
    // The store goes to the selection form as a third argument, so the form knows the same
    // restriction as the direct search.
    lort.argumente = [](const suchenfeld &f, int modus, const QString &text, const QVariant &schluessel) -> QVariantList {
        return {modus, textOderSchluessel(modus, text, schluessel), f.eigenschaftText(QStringLiteral("lage_nr"))};
    };
    lort.eigenschaften = {{QStringLiteral("lage_nr"), QString()}};
    lort.direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
        // With a store set, a place that exists only in another store is not found.
        if (!lagerortSuchen(f, f.suchAlias(), textN))
            return {};
        // The result is the place number without the store in front. The stored key is therefore
        // not enough by itself, and the refresh has to add the store again.
        return {Direktsuche::Treffer, textN};
    };
    // the place chosen from the list is sought whatever the store
    lort.ergebnis = [](suchenfeld &f, const QString &e) { return f.suchen(e, QStringLiteral("lort_1")); };
    // Goes through the same function as the direct search but in the caption's alias. If the form
    // changes lage_nr, the next refresh looks for the stored place in the new store.
    lort.refreshSuche = [](suchenfeld &f) { return lagerortSuchen(f, f.captionAlias(), f.schluesselText()); };
    t.append(lort);

    t.append(einfach("suchenlbed", "lbed", "getLbed", "tolbedaw", true));
    // The one call of einfach here that passes false for kopie.
    t.append(einfach("suchenzbed", "zbed", "getZbed", "tozbedaw", false));

    // ---- purchase orders: a number key
    t.append({.klasse = QStringLiteral("suchenbest"),
              .alias = QStringLiteral("bestkopf"),
              .tag = QStringLiteral("bestkopf_1"),
              .breite = 6,
              .textfeld = QStringLiteral("getBest"),
              .schluesselfeld = QStringLiteral("getBest_Nr"),
              .schluesselart = Schluesselart::Zahl,
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      // The number takes six right-aligned characters, so 42 is shown with four
                      // blanks in front, and bsnr follows after one more.
                      return rechtsbuendig(c.value(QStringLiteral("best_nr")).toDouble(), 6) + u' '
                          + c.text("bsnr");
                  },
              .auswahlform = QStringLiteral("tobestaw"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // Up to mode 2 the typed text is passed on; from mode 3 on it is the stored
                  // number in its six-character form.
                  return {modus, modus <= 2 ? text : rechtsbuendig(schluessel.toDouble(), 6)};
              },
              .ergebnisBreite = 6,
              .kopie = false,
              .direkt = zahlDirekt,
              .ergebnis = zahlErgebnis,
              .uebernehmen = zahlUebernehmen,
              .refreshSuche = [](suchenfeld &f) {
                  // bestkopf_1 is searched with a whole number, so the stored key is converted and
                  // not aligned as it is for the selection form.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("bestkopf_1"), qint64(f.schluessel().toDouble()));
              }});

    // ---- delivery notes and supplier invoices (stock documents of kind 1)
    t.append({.klasse = QStringLiteral("suchenliefkopf"),
              .alias = QStringLiteral("liefkopf"),
              .tag = QStringLiteral("liefkopf_1"),
              .breite = 6,
              .textfeld = QStringLiteral("getLiefkopf"),
              .schluesselfeld = QStringLiteral("getLiefkopf_Nr"),
              .schluesselart = Schluesselart::Zahl,
              .caption =
                  [](const suchenfeld &, const vz::db::Cursor &c) {
                      return rechtsbuendig(c.value(QStringLiteral("liefkopf_nr")).toDouble(), 6) + u' '
                          + c.text("lsnr");
                  },
              .auswahlform = QStringLiteral("toliefkopfaw"),
              .argumente = [](const suchenfeld &, int modus, const QString &text,
                              const QVariant &schluessel) -> QVariantList {
                  // The stored number is used in mode 5 alone, where the purchase orders above use
                  // it from mode 3 on. The constant 1 closes the list in every mode.
                  return {modus, modus == 5 ? QVariant(rechtsbuendig(schluessel.toDouble(), 6)) : QVariant(text), 1};
              },
              .leerenModi = 0b110110, // every mode but 3
              .tasten = Tastenregel::Beleg,
              .knopfregel = Knopfregel::Beleg,
              .direkt = [](suchenfeld &f, const QString &textN) -> Direktsuche {
                  // Takes the number from the start of the text. It goes into the search in its
                  // 11-character form, but a hit returns plain digits, because zahlUebernehmen
                  // stores a number and not the search key.
                  const qint64 nr = zahlAmAnfang(textN);
                  if (!f.suchen(belegSchluessel(double(nr))))
                      return {};
                  return {Direktsuche::Treffer, QString::number(nr)};
              },
              .ergebnis = [](suchenfeld &f,
                             const QString &e) { return f.suchen(belegSchluessel(double(zahlAmAnfang(e)))); },
              .uebernehmen = zahlUebernehmen,
              .refreshSuche = [](suchenfeld &f) {
                  // Rebuilds the same key from the stored number, so a refresh finds the document
                  // that the search found, this time in the caption's alias.
                  return f.suchenIn(f.captionAlias(), QStringLiteral("liefkopf_1"),
                                    belegSchluessel(f.schluessel().toDouble()));
              }});
    return t;
}

} // namespace vz::kl
