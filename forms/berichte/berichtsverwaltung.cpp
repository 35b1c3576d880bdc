#include "forms/berichte/berichtsverwaltung.h"

#include "forms/berichte/berichtskatalog.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <optional>

namespace vz::berichte {

namespace {

const QString kAlias = QStringLiteral("glrepo");
constexpr int kBerichtBreite = 50;

QString ohneEndBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

// The record number of the stored entry of group and number; 0 for none,
// nullopt after a reported failure.
std::optional<qint64> satzVon(db::Session &s, const QString &regr_nr, const QString &repo_nr)
{
    const auto r = s.query(db::Query(QStringLiteral("SELECT \"vz_recno\" FROM {glrepo} WHERE \"regr_nr\" = ? AND "
                                                    "\"repo_nr\" = ? ORDER BY \"vz_recno\""),
                                     {ohneEndBlanks(regr_nr.trimmed()), ohneEndBlanks(repo_nr.trimmed())}));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    return r->rows.isEmpty() ? 0 : r->rows.front().value(0).toLongLong();
}

// A failed write: reported, the buffer thrown away.
bool verworfen(db::Session &s, const db::Error &fehler)
{
    glDatenfehler(fehler);
    s.abandonChanges({kAlias});
    return false;
}

} // namespace

QString artText(Berichtsart art)
{
    switch (art) {
    case Berichtsart::Mehrfach:
        return QStringLiteral("Mehrfach");
    case Berichtsart::Sonderformat:
        return QStringLiteral("Sonderformat");
    case Berichtsart::Einfach:
        break;
    }
    return QStringLiteral("Einfach");
}

QString layouttext(const QString &bericht, const QString &berichte)
{
    if (!bericht.trimmed().isEmpty())
        return bericht;
    const QList<QString> zeilen = glRepoZeilen(berichte);
    if (!zeilen.isEmpty() && !zeilen.front().trimmed().isEmpty())
        return berichte;
    return bericht;
}

Berichtsart typerkennung(const QString &text)
{
    if (text.contains(QLatin1Char(';')))
        return Berichtsart::Mehrfach;
    if (text.contains(QLatin1Char(',')))
        return Berichtsart::Sonderformat;
    return Berichtsart::Einfach;
}

QList<Layoutzeile> layoutzeilen(const QString &bericht, const QString &berichte, const QString &bez)
{
    QList<Layoutzeile> zeilen;
    switch (typerkennung(layouttext(bericht, berichte))) {
    case Berichtsart::Mehrfach:
        for (const QString &zeile : glRepoZeilen(berichte)) {
            if (zeile.trimmed().isEmpty())
                continue;
            const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'));
            if (semikolon < 0)
                zeilen.append({QString(), zeile.trimmed()});
            else
                zeilen.append({zeile.mid(semikolon + 1).trimmed(), zeile.left(semikolon).trimmed()});
        }
        break;
    case Berichtsart::Sonderformat:
        for (const QString &name : bericht.split(QLatin1Char(',')))
            zeilen.append({bez.trimmed(), name.trimmed()});
        break;
    case Berichtsart::Einfach:
        zeilen.append({bez.trimmed(), bericht.trimmed()});
        break;
    }
    return zeilen;
}

Ablageform ablageform(const Eintragsmaske &maske, const QString &gespeichertesBericht)
{
    Ablageform a;
    if (maske.zeilen.size() == 1) {
        a.bericht = maske.zeilen.front().name.trimmed();
        return a;
    }
    if (!maske.neu && maske.geladeneArt == Berichtsart::Sonderformat) {
        QStringList namen;
        for (const Layoutzeile &z : maske.zeilen)
            namen.append(z.name.trimmed());
        a.bericht = namen.join(QLatin1Char(','));
        if (a.bericht.size() > kBerichtBreite) {
            a.zuLang = true;
            a.bericht = gespeichertesBericht;
        }
        return a;
    }
    for (const Layoutzeile &z : maske.zeilen)
        if (!z.name.trimmed().isEmpty())
            a.berichte += z.name.trimmed() + QLatin1Char(';') + z.bezeichnung.trimmed() + QLatin1Char('\r');
    return a;
}

QString gespeicherteNummer(const QString &repo_nr)
{
    QString n = repo_nr;
    n.remove(QLatin1Char(' '));
    return n;
}

Pruefung eintragPruefen(const Eintragsmaske &m, db::Session &sitzung)
{
    if (gespeicherteNummer(m.repo_nr).isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Nummer angeben!"));
        return Pruefung::OhneNummer;
    }
    if (m.bez.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Bezeichnung angeben!"));
        return Pruefung::OhneBezeichnung;
    }
    if (m.regr_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Gruppe auswählen!"));
        return Pruefung::OhneGruppe;
    }
    if (m.doform.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen ein Programm angeben!"));
        return Pruefung::OhneProgramm;
    }
    if (m.zeilen.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen Berichte zu der Liste hinzufügen!"));
        return Pruefung::OhneBerichte;
    }
    const QString nummer = m.neu ? gespeicherteNummer(m.repo_nr) : m.geladenRepo_nr;
    const bool andererSchluessel = m.neu || m.regr_nr.trimmed() != m.geladenRegr_nr.trimmed();
    if (andererSchluessel) {
        const std::optional<qint64> satz = satzVon(sitzung, m.regr_nr, nummer);
        if (!satz)
            return Pruefung::Lesefehler;
        if (*satz != 0) {
            glFehler(QStringLiteral("Es existiert bereits ein Bericht mit dieser Bezeichnung!"));
            return Pruefung::Doppelt;
        }
    }
    return Pruefung::Gut;
}

bool eintragSpeichern(const Eintragsmaske &m, const std::shared_ptr<db::Session> &sitzung)
{
    if (!sitzung)
        return false;
    db::Session &s = *sitzung;
    if (eintragPruefen(m, s) != Pruefung::Gut)
        return false;
    db::Cursor *c = s.cursor(kAlias);
    if (!c) {
        glFehler(QStringLiteral("Die Tabelle glrepo ist nicht geöffnet: der Bericht wird nicht gespeichert."));
        return false;
    }
    if (m.neu) {
        if (const db::Status st = c->append({{QStringLiteral("repo_nr"), gespeicherteNummer(m.repo_nr)}}); !st.ok())
            return verworfen(s, st.error());
    } else {
        // the entry loaded, wherever its group goes
        const std::optional<qint64> satz = satzVon(s, m.geladenRegr_nr, m.geladenRepo_nr);
        if (!satz)
            return false;
        if (*satz == 0) {
            glFehler(QStringLiteral("Der Bericht %1 %2 ist nicht mehr vorhanden; er wurde an einem anderen "
                                    "Arbeitsplatz gelöscht.")
                         .arg(m.geladenRegr_nr.trimmed(), m.geladenRepo_nr.trimmed()));
            return false;
        }
        if (const db::Status st = c->go(*satz); !st.ok())
            return verworfen(s, st.error());
    }
    const Ablageform a = ablageform(m, c->text("bericht"));
    if (a.zuLang)
        glMeldung(QStringLiteral("Die zulässige Länge des Berichtfeldes wurde überschritten."));
    const db::RowValues werte{
        {QStringLiteral("regr_nr"), m.regr_nr.trimmed()},
        {QStringLiteral("parameter"), m.parameter.trimmed()},
        {QStringLiteral("doform"), m.doform.trimmed()},
        {QStringLiteral("anzeigen"), m.anzeigen},
        {QStringLiteral("pdfprint"), m.pdfprint},
        {QStringLiteral("pdfopen"), m.pdfopen},
        {QStringLiteral("pdfpräfix"), m.pdfpraefix.trimmed()},
        {QStringLiteral("bericht"), a.bericht},
        {QStringLiteral("berichte"), a.berichte},
        {QStringLiteral("bez"), m.bez.trimmed()},
    };
    if (const db::Status st = c->replace(werte); !st.ok())
        return verworfen(s, st.error());
    const db::CurrentSessionScope aktuell(sitzung);
    if (!glTableUpdate(kAlias)) {
        // glTableUpdate has reported the refusal
        s.abandonChanges({kAlias});
        return false;
    }
    return true;
}

bool eintraegeLoeschen(const QList<std::pair<QString, QString>> &schluessel, const std::shared_ptr<db::Session> &sitzung)
{
    if (!sitzung)
        return false;
    db::Session &s = *sitzung;
    db::Cursor *c = s.cursor(kAlias);
    if (!c) {
        glFehler(QStringLiteral("Die Tabelle glrepo ist nicht geöffnet: es wird nichts gelöscht."));
        return false;
    }
    for (const auto &[regr_nr, repo_nr] : schluessel) {
        const std::optional<qint64> satz = satzVon(s, regr_nr, repo_nr);
        if (!satz) {
            s.abandonChanges({kAlias});
            return false;
        }
        if (*satz == 0)
            continue; // deleted meanwhile
        if (const db::Status st = c->go(*satz); !st.ok())
            return verworfen(s, st.error());
        if (const db::Status st = c->remove(); !st.ok())
            return verworfen(s, st.error());
    }
    const db::CurrentSessionScope aktuell(sitzung);
    if (!glTableUpdate(kAlias)) {
        s.abandonChanges({kAlias});
        return false;
    }
    return true;
}

bool gruppePruefen(db::Session &s, qint64 satz, const QString &regr_nr, int byte)
{
    const auto andere = [&](const char *feld, const QVariant &wert) -> std::optional<bool> {
        const auto r = s.query(db::Query(QStringLiteral("SELECT count(*) FROM {glregr} WHERE \"%1\" = ? AND \"vz_recno\" <> ?")
                                             .arg(QString::fromLatin1(feld)),
                                         {wert, satz}));
        if (!r) {
            glDatenfehler(r.error());
            return std::nullopt;
        }
        return !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
    };
    const std::optional<bool> nummer = andere("regr_nr", ohneEndBlanks(regr_nr.trimmed()));
    if (!nummer)
        return false;
    if (*nummer) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        return false;
    }
    if (byte < 1 || byte > 254) {
        glFehler(QStringLiteral("Die Position im Rechtestring muss zwischen 1 und 254 liegen!"));
        return false;
    }
    const std::optional<bool> position = andere("byte", byte);
    if (!position)
        return false;
    if (*position) {
        glFehler(QStringLiteral("Diese Position im Rechtestring ist bereits vergeben!"));
        return false;
    }
    return true;
}

} // namespace vz::berichte
