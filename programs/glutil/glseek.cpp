/*
 * Searches, requeries and describes the tables open in the current data session, and reads list
 * cells and file sizes. Searches pass through one helper that selects the table, switches its
 * order, runs the search given as a lambda and then puts order and selection back. Field questions
 * pass through a second helper that splits "table.field" and finds the definition. Helpers hand
 * errors back as results; the public functions report them with glDatenfehler and answer false or
 * an empty text, except the type query, which answers "U" silently. The session is fetched anew in
 * each call, so nothing is remembered between calls.
 */
#include "programs/glutil/glseek.h"

#include "platform/db/cursorerrors.h"
#include "platform/db/fieldlist.h"
#include "platform/db/session.h"
#include "platform/db/view.h"
#include "platform/ui/interaction.h"
#include "platform/ui/menumarks.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

using vz::db::Cursor;
using vz::db::Error;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

Error keineSitzung()
{
    return vz::db::makeError(vz::db::errc::AliasNotFound,
                             QStringLiteral("Es ist kein Formular mit geöffneten Tabellen aktiv."));
}

Error keineAuswahl()
{
    return vz::db::makeError(vz::db::errc::AliasNotFound, QStringLiteral("Es ist keine Tabelle ausgewählt."));
}

// The cursor `alias` of the current session, or the selected one.
Result<Cursor *> tabelle(Session &s, const QString &alias)
{
    // A name that is given but not open is an error; it does not fall back to the selected table.
    // Only a blank alias does that.
    if (!alias.trimmed().isEmpty())
        return s.cursorOrError(alias);
    if (Cursor *c = s.selected())
        return c;
    return keineAuswahl();
}

// glSeek and glLocate: the search runs in the searched table, selected, under
// `tag` when given; selection and orders are put back as the procedures say.
bool suchen(const QString &alias, const QString &tag, const std::function<Result<bool>(Cursor &)> &suche)
{
    // The shared pointer keeps the session alive for the whole search, so the cursor reference
    // taken from it below does not outlive its owner.
    const auto s = vz::db::currentSession();
    if (!s) {
        glDatenfehler(keineSitzung());
        return false;
    }
    // Must be read before the select below, which overwrites it. It is empty when no table was
    // selected; the searched table then stays selected at the end.
    const QString vorher = s->selectedAlias();
    auto c = tabelle(*s, alias);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    Cursor &cursor = **c;
    (void)s->select(cursor.alias());

    const bool mitTag = !tag.trimmed().isEmpty();
    // Order and direction are kept together, because setting the tag can change both and restoring
    // the name alone would lose a descending order.
    const QString alteOrdnung = cursor.order();
    const bool alteRichtung = cursor.isDescending();
    auto auswahlZurueck = [&] {
        if (!vorher.isEmpty())
            (void)s->select(vorher);
    };
    // Common exit for a tag that was refused and for a search that failed. The order is set back
    // only if it really differs, and the selection is restored before the message appears, so the
    // caller's state is already in place while the user reads it.
    auto abgelehnt = [&](const Error &e) {
        // a refused search leaves the table as it was, also its order
        if (mitTag && (cursor.order() != alteOrdnung || cursor.isDescending() != alteRichtung))
            (void)cursor.setOrder(alteOrdnung, alteRichtung);
        auswahlZurueck();
        glDatenfehler(e);
        return false;
    };
    if (mitTag)
        if (const Status st = cursor.setOrder(tag.trimmed()); !st)
            return abgelehnt(st.error());
    // The result has two layers: an error means the search could not run, while a value of false
    // means it ran and found nothing. Only the first takes the refusal path; "not found" goes on
    // to the normal restoring below.
    const Result<bool> gefunden = suche(cursor);
    if (!gefunden)
        return abgelehnt(gefunden.error());
    // A table that had no order keeps the tag. If the old order cannot be set again, that is
    // reported, but the answer still tells whether the record was found.
    if (mitTag && !alteOrdnung.isEmpty())
        if (const Status st = cursor.setOrder(alteOrdnung, alteRichtung); !st) {
            auswahlZurueck();
            glDatenfehler(st.error());
            return *gefunden;
        }
    auswahlZurueck();
    return *gefunden;
}

// "table.field" (or "field" of the selected table): the field's definition.
struct FeldOrt {
    std::shared_ptr<const vz::db::TableDef> tabelle;
    const vz::db::FieldDef *feld = nullptr;
};

// With ohneTabelleAusgewaehlt a bare field name is looked up in the selected table; without it, a
// bare name is an error. Errors are returned, not shown, so each caller decides whether the user
// sees them.
Result<FeldOrt> feldSuchen(const QString &name, bool ohneTabelleAusgewaehlt)
{
    const auto s = vz::db::currentSession();
    if (!s)
        return keineSitzung();
    const QString n = name.trimmed();
    // Splitting at the last point leaves earlier points in the table part: "a.b.nr" gives table
    // "a.b" and field "nr". A name without a point is all field.
    const qsizetype punkt = n.lastIndexOf(QLatin1Char('.'));
    QString tabellenName = punkt >= 0 ? n.left(punkt).trimmed() : QString();
    const QString feldName = punkt >= 0 ? n.mid(punkt + 1).trimmed() : n;
    if (tabellenName.isEmpty() && !ohneTabelleAusgewaehlt)
        return vz::db::makeError(vz::db::errc::FieldNotFound,
                                 QStringLiteral("„%1“ nennt keine Tabelle (Tabelle.Feld).").arg(n));
    FeldOrt ort;
    if (tabellenName.isEmpty()) {
        const Cursor *c = s->selected();
        if (!c)
            return keineAuswahl();
        // This shared pointer shares ownership of the session but points at the cursor's table
        // definition. It keeps the session alive, not the cursor open, so the result is meant for
        // immediate use.
        ort.tabelle = std::shared_ptr<const vz::db::TableDef>(s, &c->table());
        // Filled in so that the message about an unknown field can name the table.
        tabellenName = c->alias();
    } else if (const Cursor *c = s->cursor(tabellenName)) {
        ort.tabelle = std::shared_ptr<const vz::db::TableDef>(s, &c->table());
    } else {
        // Open aliases were tried first; only then does the name count as that of a table in the
        // dictionary, which need not be open.
        ort.tabelle = s->tableDef(tabellenName);
    }
    if (!ort.tabelle)
        return vz::db::makeError(vz::db::errc::AliasNotFound,
                                 QStringLiteral("Die Tabelle „%1“ gibt es nicht.").arg(tabellenName));
    ort.feld = ort.tabelle->field(feldName);
    if (!ort.feld)
        return vz::db::makeError(vz::db::errc::FieldNotFound,
                                 QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht.").arg(feldName, tabellenName));
    return ort;
}

// Unlike the searches, this leaves the table selected, and a blank alias is not replaced by the
// selected table here.
Result<Cursor *> felderTabelle(const QString &pcAlias)
{
    const auto s = vz::db::currentSession();
    if (!s)
        return keineSitzung();
    auto c = s->cursorOrError(pcAlias);
    if (!c)
        return c;
    (void)s->select((*c)->alias());
    return c;
}

} // namespace

bool glSeek(const QVariant &pxWert, const QString &pcAlias, const QString &pcTag)
{
    return suchen(pcAlias, pcTag, [&](Cursor &c) { return c.seek(pxWert); });
}

bool glLocate(const vz::db::Condition &pcFor, const QString &pcAlias, const QString &pcTag)
{
    return suchen(pcAlias, pcTag, [&](Cursor &c) { return c.locate(pcFor); });
}

bool glRequery(const QString &cAlias)
{
    const auto s = vz::db::currentSession();
    if (!s) {
        glDatenfehler(keineSitzung());
        return false;
    }
    auto c = tabelle(*s, cAlias);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    Cursor &cursor = **c;
    // Nothing to run again for an ordinary table, which counts as success.
    if (!vz::db::isView(cursor))
        return true;
    // Zero stands for "on no row" and has to be read before the requery replaces the rows. In that
    // case no move follows below.
    qint64 satz = 0;
    if (cursor.onRow()) {
        const auto position = vz::db::rowPosition(cursor);
        if (!position) {
            glDatenfehler(position.error());
            return false;
        }
        satz = *position;
    }
    const auto zeilen = vz::db::requery(cursor);
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return false;
    }
    // The old position is cut to the new row count: from row 7 with 5 rows left it goes to row 5.
    // An empty result is skipped, as there is no row to go to.
    if (satz > 0 && *zeilen > 0)
        if (const Status st = vz::db::goToPosition(cursor, std::min(satz, *zeilen)); !st) {
            glDatenfehler(st.error());
            return false;
        }
    return true;
}

// ------------------------------------------------------------ field lists

QString glFelder(const QString &pcAlias)
{
    auto c = felderTabelle(pcAlias);
    if (!c) {
        glDatenfehler(c.error());
        return {};
    }
    return vz::db::fieldListText((*c)->table().fields);
}

QString glFelder(const QString &pcAlias, const QString &pcBuchstabe)
{
    auto c = felderTabelle(pcAlias);
    if (!c) {
        glDatenfehler(c.error());
        return {};
    }
    QStringList eintraege;
    // The list text is built field by field, since the prefix must precede each entry and not just
    // the whole list.
    for (const vz::db::FieldDef &f : (*c)->table().fields)
        eintraege.append(pcBuchstabe + vz::db::fieldListText({f}));
    return eintraege.join(QLatin1Char(','));
}

QString glFelder(const QString &pcAlias, const QString &pcBuchstabe, bool plAlias)
{
    auto c = felderTabelle(pcAlias);
    if (!c) {
        glDatenfehler(c.error());
        return {};
    }
    QStringList eintraege;
    for (const vz::db::FieldDef &f : (*c)->table().fields) {
        const QString name = f.name.toUpper();
        // The alias is written as the caller passed it, trimmed, with its letter case unchanged;
        // only the field name is put in upper case.
        eintraege.append(plAlias ? pcBuchstabe + pcAlias.trimmed() + QLatin1Char('.') + name
                                 : pcBuchstabe + name + QLatin1Char(' '));
    }
    return eintraege.join(QLatin1Char(','));
}

QString glFeldBez(const QString &cFeld)
{
    // The lookup serves only to report a wrong table or field. The table must be named, so a bare
    // field name is reported too.
    const auto ort = feldSuchen(cFeld, false);
    if (!ort)
        glDatenfehler(ort.error());
    return {}; // the dictionary defines no captions
}

QString glFeldTyp(const QString &cFeld)
{
    if (!vz::db::currentSession())
        return QStringLiteral("U");
    // Every failure of the lookup becomes "U" without a message, so callers can use this to test
    // whether a field exists.
    const auto ort = feldSuchen(cFeld, true);
    if (!ort)
        return QStringLiteral("U");
    using vz::db::FieldType;
    switch (ort->feld->type) {
    case FieldType::Character: return QStringLiteral("C");
    case FieldType::Numeric: return QStringLiteral("N");
    case FieldType::Integer: return QStringLiteral("I");
    case FieldType::Double: return QStringLiteral("B");
    case FieldType::Logical: return QStringLiteral("L");
    case FieldType::Date: return QStringLiteral("D");
    case FieldType::DateTime: return QStringLiteral("T");
    case FieldType::Memo:
    case FieldType::MemoBinary: return QStringLiteral("M");
    }
    return QStringLiteral("U");
}

qint64 glFSize(const QString &cDatei)
{
    if (cDatei.trimmed().isEmpty())
        return 0;
    const QString pfad = glLokalerPfad(cDatei);
    if (pfad.isEmpty())
        return 0;
    const QFileInfo info(pfad);
    return info.isFile() ? info.size() : 0;
}

// ------------------------------------------------------------ list cells

double glListVal(const QString &pcZahl)
{
    QString text = pcZahl.trimmed();
    text.remove(QLatin1Char('_'));
    text.remove(QLatin1Char('.'));
    // Trimmed a second time because removing fillers can bare blanks: "__ 12" has become " 12",
    // which the anchored pattern would not read.
    text = text.trimmed();
    QChar punkt = QLatin1Char(',');
    if (const auto s = vz::db::currentSession())
        punkt = s->settings().point;
    // The decimal point is escaped because it comes from the settings and could be a character
    // with a meaning in patterns. The pattern has no end anchor, so "12 kg" still reads as 12.
    const QRegularExpression zahl(QStringLiteral("^([+-]?)\\s*(\\d*)(?:%1(\\d*))?")
                                      .arg(QRegularExpression::escape(QString(punkt))));
    const QRegularExpressionMatch m = zahl.match(text);
    // Since all parts of the pattern are optional it also matches an empty text, "-" or ",";
    // without a digit on either side the answer is 0.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return 0.0;
    const QString c = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2))
        + QLatin1Char('.') + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double wert = c.toDouble(&ok);
    return ok ? wert : 0.0;
}

// ------------------------------------------------------------ notices, menus

bool glspeichern()
{
    vz::ui::interaction().notice(QStringLiteral("Daten werden gespeichert!"));
    return true;
}

bool glPopMark(int nBar, const QString &cPopup)
{
    return vz::ui::menuMarks().toggle(cPopup, nBar);
}
