#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>

#include <cmath>

namespace bh {

std::shared_ptr<vz::db::Session> sitzung()
{
    return vz::db::currentSession();
}

void datenfehler(const vz::db::Error &fehler)
{
    glDatenfehler(fehler);
}

vz::db::Cursor *tabelle(const QString &alias, bool melden)
{
    const auto s = sitzung();
    if (!s) {
        if (melden)
            datenfehler(vz::db::makeError(vz::db::errc::AliasNotFound,
                                          QStringLiteral("Es ist kein Formular mit geöffneten Tabellen aktiv.")));
        return nullptr;
    }
    if (vz::db::Cursor *c = s->cursor(alias))
        return c;
    if (melden)
        datenfehler(s->cursorOrError(alias).error());
    return nullptr;
}

Auswahl::Auswahl() : m_sitzung(sitzung())
{
    if (m_sitzung)
        m_alias = m_sitzung->selectedAlias();
}

Auswahl::~Auswahl()
{
    if (!m_sitzung)
        return;
    if (m_alias.isEmpty() || !m_sitzung->cursor(m_alias))
        m_sitzung->selectNone();
    else
        (void)m_sitzung->select(m_alias);
}

AuswahlMitTag::AuswahlMitTag()
{
    if (const auto s = sitzung())
        m_cursor = s->selected();
    if (m_cursor) {
        m_ordnung = m_cursor->order();
        m_absteigend = m_cursor->isDescending();
    }
}

AuswahlMitTag::~AuswahlMitTag()
{
    static const QRegularExpression tag(QStringLiteral("_[1-5]$"));
    if (m_cursor && m_ordnung.contains(tag)
        && (m_cursor->order() != m_ordnung || m_cursor->isDescending() != m_absteigend))
        (void)m_cursor->setOrder(m_ordnung, m_absteigend);
}

Stand::Stand(vz::db::Cursor &cursor)
    : m_cursor(cursor), m_ordnung(cursor.order()), m_absteigend(cursor.isDescending()), m_filter(cursor.filter()),
      m_satz(cursor.recno()), m_ende(cursor.eof() && !cursor.bof()), m_anfang(cursor.bof() && !cursor.eof())
{
}

void Stand::zurueck(bool ordnung, bool filter)
{
    if (filter)
        (void)m_cursor.setFilter(m_filter);
    if (ordnung && (m_cursor.order() != m_ordnung || m_cursor.isDescending() != m_absteigend))
        (void)m_cursor.setOrder(m_ordnung, m_absteigend);
    if (m_satz != 0) {
        (void)m_cursor.go(m_satz);
    } else if (m_ende) {
        if (m_cursor.last().ok() && m_cursor.onRow())
            (void)m_cursor.skip(1);
    } else if (m_anfang) {
        if (m_cursor.first().ok() && m_cursor.onRow())
            (void)m_cursor.skip(-1);
    }
}

bool suchen(vz::db::Cursor &cursor, const QString &tag, const QVariant &schluessel)
{
    if (!tag.isEmpty() && cursor.order().compare(tag, Qt::CaseInsensitive) != 0)
        if (const vz::db::Status s = cursor.setOrder(tag); !s) {
            datenfehler(s.error());
            return false;
        }
    const auto r = cursor.seek(schluessel, vz::db::SeekMode::Exact, false);
    if (!r) {
        datenfehler(r.error());
        return false;
    }
    return *r;
}

bool positionieren(vz::db::Cursor &cursor, const QString &tag, const QString &anfang)
{
    if (!tag.isEmpty() && cursor.order().compare(tag, Qt::CaseInsensitive) != 0)
        if (const vz::db::Status s = cursor.setOrder(tag); !s) {
            datenfehler(s.error());
            return false;
        }
    const auto r = cursor.seek(anfang, vz::db::SeekMode::Prefix, true);
    if (!r) {
        datenfehler(r.error());
        return false;
    }
    return cursor.onRow();
}

bool weiter(vz::db::Cursor &cursor)
{
    if (const vz::db::Status s = cursor.skip(1); !s) {
        datenfehler(s.error());
        return false;
    }
    return cursor.onRow();
}

bool relativAendern(vz::db::Cursor &cursor, const char *feld, double delta, const vz::db::Condition &wo)
{
    if (delta == 0)
        return true;
    vz::db::PendingWork w;
    const QString name = QString::fromLatin1(feld);
    w.ownFields = {name};
    const QString tabelle = cursor.table().name;
    w.run = [tabelle, name, delta, wo](vz::db::Session &s) {
        auto v = vz::db::addToField(s, tabelle, name, delta, wo);
        return v ? vz::db::Status() : vz::db::Status(v.error());
    };
    if (const vz::db::Status st = cursor.addPendingWork(std::move(w)); !st) {
        datenfehler(st.error());
        return false;
    }
    if (const vz::db::Status st = cursor.replace(name, cursor.number(feld) + delta); !st) {
        datenfehler(st.error());
        return false;
    }
    return true;
}

QString breit(const QString &text, int breite)
{
    return text.leftJustified(breite, u' ', true);
}

QString dispSchluessel(const QString &auftNr, double dispNr)
{
    return breit(auftNr, 20) + QString::number(std::llround(dispNr)).rightJustified(6, u' ');
}

QDate infoDatum(const char *feld)
{
    const auto s = sitzung();
    if (!s)
        return {};
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"%1\" FROM {info} ORDER BY \"vz_recno\" LIMIT 1").arg(QLatin1String(feld))));
    if (!r) {
        datenfehler(r.error());
        return {};
    }
    return r->rows.isEmpty() ? QDate() : r->rows.front().front().toDate();
}

} // namespace bh
