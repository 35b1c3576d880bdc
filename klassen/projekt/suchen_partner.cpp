// The lookups of customers and suppliers: a typed text that is no key is
// matched as a part of the numbers and the names, a single match is taken
// without a list, and the list is the partners' master list in selection mode.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glauswahl/suchmuster.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/partnersuche.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

// Only builds the query; partnerNummern runs it. Number searches one column, any other Partnerfeld
// value name1 and name2, whose conditions are joined by OR. For kund and Name the query selects
// kund_nr from kund where one of the two names matches, sorted by kund_nr.
vz::db::Result<vz::db::Query> partnerAbfrage(const vz::db::Session &sitzung, const QString &tabelle,
                                             Partnerfeld feld, const QString &text)
{
    const auto def = sitzung.tableDef(tabelle);
    if (!def)
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die Tabelle „%1“ ist nicht vorhanden.").arg(tabelle));
    const vz::db::Driver &driver = sitzung.database().driver();
    const QString nummer = tabelle + QStringLiteral("_nr");
    QVariantList binds;
    QStringList bedingungen;
    const QStringList felder = feld == Partnerfeld::Nummer ? QStringList{nummer}
                                                           : QStringList{QStringLiteral("name1"), QStringLiteral("name2")};
    // Each round adds to the same binds list, so the order of the conditions has to stay the order
    // of their values. The first condition that fails ends the build with its error.
    for (const QString &f : felder) {
        auto b = Suchmuster::sqlEnthaeltBedingung(driver, *def, {Vergleichsfeld::text(f)}, text, binds);
        if (!b)
            return b.error();
        bedingungen << *b;
    }
    // The three values go into one arg call, which replaces all markers in a single pass. With
    // chained calls a % and a digit inside the conditions would be taken for a marker.
    return vz::db::Query(QStringLiteral("SELECT %1 FROM {%2} WHERE %3 ORDER BY %1")
                             .arg(vz::db::Driver::quote(nummer), tabelle, bedingungen.join(QStringLiteral(" OR "))),
                         binds);
}

// An empty list is a successful search without a match; an error means that the query could not be
// built or run. The numbers keep the query's ascending order.
vz::db::Result<QStringList> partnerNummern(vz::db::Session &sitzung, const QString &tabelle, Partnerfeld feld,
                                           const QString &text)
{
    auto abfrage = partnerAbfrage(sitzung, tabelle, feld, text);
    if (!abfrage)
        return abfrage.error();
    auto r = sitzung.query(*abfrage);
    if (!r)
        return r.error();
    QStringList out;
    for (const QList<QVariant> &zeile : r->rows)
        out << zeile.value(0).toString();
    return out;
}

namespace {

// The single partner the query finds, or nothing.
std::optional<QString> einzigerPartner(suchenfeld &f, Partnerfeld feld, const QString &text)
{
    const auto s = f.sitzung();
    if (!s)
        return std::nullopt;
    // The table name is the part of the tag before the first underscore: kund_1 gives kund.
    const QString tabelle = f.beschreibung().tag.section(u'_', 0, 0);
    auto nummern = partnerNummern(*s, tabelle, feld, text);
    if (!nummern) {
        // The error is shown here and then counts as no match, so the caller goes on to its list.
        glDatenfehler(nummern.error());
        return std::nullopt;
    }
    if (nummern->size() != 1)
        return std::nullopt;
    return nummern->front();
}

bool istLieferant(const suchenfeld &f)
{
    return f.klasse() == QLatin1String("suchenlief");
}

// Takes the place of the common steps in klassenKlicken for both partner classes. Mode 1 tries the
// text as a key and as part of a number, mode 2 goes to the names, modes 3 and 4 to the numbers.
// The result is true in every case, even after a miss.
bool partnerKlicken(suchenfeld &f, int modus)
{
    projektumgebung &env = ProjektUmgebung();
    const bool lieferant = istLieferant(f);
    const QString text = f.text();
    const QString text10 = text.left(10);
    // 1 the unchanged test (a supplier only while the field shows a caption;
    // only while a key is stored, as every key lookup)
    if (modus == 1 && !text10.trimmed().isEmpty() && vz::db::trimRight(text10) == vz::db::trimRight(f.tag().left(10))
        && (!lieferant || text.trimmed().size() > 10) && !f.schluesselLeer())
        return true;
    env.set(QStringLiteral("ToAwKey"), QString());
    bool gefunden = false;
    bool direkt = false;
    QString schluessel;
    // 2 the key, then a single number that contains the text
    if (modus == 1 && !text10.trimmed().isEmpty()) {
        if (f.suchen(text10)) {
            gefunden = direkt = true;
            schluessel = text10;
        } else if (const auto nr = einzigerPartner(f, Partnerfeld::Nummer, text)) {
            // The query yields only a number; the seek puts the cursor on its record, which
            // treffer needs for the caption. If it fails, both flags stay false and the steps
            // below go on.
            gefunden = direkt = f.suchen(*nr);
            schluessel = *nr;
        }
    }
    std::optional<QVariantList> liste;
    if (!gefunden) {
        if (modus == 3 || modus == 4) {
            // 3 the number query with the visible text
            if (const auto nr = einzigerPartner(f, Partnerfeld::Nummer, text)) {
                gefunden = f.suchen(*nr);
                schluessel = *nr;
            } else {
                liste = QVariantList{true, modus, QString()};
            }
        } else if (text.trimmed().isEmpty()) {
            // 4 all partners
            liste = QVariantList{true};
        } else if (const auto nr = einzigerPartner(f, Partnerfeld::Name, text)) {
            gefunden = f.suchen(*nr);
            schluessel = *nr;
        } else {
            liste = QVariantList{true, modus, QStringLiteral("*") + text};
        }
    }
    // 5 the master list in selection mode
    if (liste) {
        env.set(QStringLiteral("ToAwKey"), QString());
        oeffneForm(f.beschreibung().auswahlform, *liste);
        const QString e = auswahlErgebnis().left(10);
        if (!e.isEmpty()) {
            gefunden = f.suchen(e);
            schluessel = e;
        }
    }
    // A miss in mode 3 leaves text and key as they were; in the other modes both are emptied.
    if (gefunden) {
        // 6
        f.treffer(schluessel, direkt);
        if (lieferant && !direkt)
            keyboard(QKeyCombination(Qt::Key_Down));
    } else if (modus != 3) {
        // 7
        f.leeren();
        // No text that is not blank equals an empty tag, so the next number typed is looked up.
        if (lieferant)
            f.setTag(QString());
    }
    // 8
    f.initialAliasWaehlen();
    env.set(QStringLiteral("ToAwKey"), QString());
    return true;
}

Suchbeschreibung partner(const char *klasse, const char *tabelle, const char *feld, const char *liste,
                         const char *neuform)
{
    const QString t = QString::fromLatin1(tabelle);
    // The column name is copied into the caption lambda, which outlives this call, so constData
    // stays valid there. For kund the derived names are kund_nr and kund_1, for getKund the key
    // box getKund_Nr.
    const QByteArray nr = QByteArray(tabelle) + "_nr";
    return {.klasse = QString::fromLatin1(klasse),
            .alias = t,
            .tag = t + QStringLiteral("_1"),
            .textfeld = QString::fromLatin1(feld),
            .schluesselfeld = QString::fromLatin1(feld) + QStringLiteral("_Nr"),
            .caption = [nr](const suchenfeld &,
                            const vz::db::Cursor &c) { return nrUndBez(c, nr.constData(), "name1"); },
            .auswahlform = QString::fromLatin1(liste),
            .gefundenAlsErgebnis = false,
            .eigenschaften = {{QStringLiteral("MitNeu"), false}, {QStringLiteral("GroesseAnpassen"), false}},
            .neuknopf = Neuknopf::Partner,
            .neuform = QString::fromLatin1(neuform),
            .neuImNeumodus = true,
            .endisNachSetAll = true,
            .klicken = partnerKlicken};
}

} // namespace

QList<Suchbeschreibung> partnerSuchen()
{
    QList<Suchbeschreibung> t;
    t.append(partner("suchenkund", "kund", "getKund", "stkundue", "stkunduebe"));
    Suchbeschreibung lief = partner("suchenlief", "lief", "getLief", "stliefue", "stliefuebe");
    lief.aenderung = Aenderungsregel::Stern;
    // a mandatory field keeps the focus while its changed text is not looked up
    lief.aufbau = [](suchenfeld &f) {
        // Trailing blanks are cut on both sides, so 4711 equals a key padded with blanks. With
        // 4711 stored and 4712 typed the test is false. The reference to f holds because the text
        // box is a child of the field.
        f.textfeld()->zusatzValid = [&f] {
            return !f.pflichtfeld || f.schluesselLeer()
                || vz::db::trimRight(f.text().left(10)) == vz::db::trimRight(f.schluesselText());
        };
    };
    t.append(lief);
    return t;
}

} // namespace vz::kl
