/*
 * Offers the works in two combos that both hold the works number, and passes changes on to the
 * form. listenLesen, handed over by the constructor, fills both lists from {firm}, copies them
 * into two cursors and, on its first run, chooses the first entry and sends it through aenderung.
 * Later choices of the user reach the same aenderung by way of InteractiveChange; it aligns the
 * other combo and then calls cursoruhst. betriebPasst needs no widget and tests one record against
 * such a choice.
 */
#include "klassen/projekt/getcbofirm.h"

#include "klassen/projekt/listenleser.h"
#include "platform/db/session.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

const QString standard = QStringLiteral("STANDARD");
const QString alle = QStringLiteral("ALLE");

// Gives exactly 10 characters, cutting longer text: "STANDARD" gains two blanks.
QString nummer(const QVariant &wert)
{
    return wert.toString().leftJustified(10, u' ', true);
}

} // namespace

getcbofirm::Combo::Combo(getcbofirm *behaelter, bool nachNummer) : getcombobox(behaelter), m_behaelter(behaelter)
{
    setSpaltenbreiten(nachNummer ? QStringLiteral("80,250") : QStringLiteral("250,80"));
    // The bound column follows the row layout, number first in one combo and name first in the
    // other, so wert() is the number in both and can be handed across.
    setGebundeneSpalte(nachNummer ? 1 : 2);
    connect(this, &getcombobox::interaktivGeaendert, this, [this] { InteractiveChange(); });
}

void getcbofirm::Combo::InteractiveChange()
{
    m_behaelter->aenderung(this);
}

getcbofirm::getcbofirm(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    getcboFirm_nr = new Combo(this, true);
    getcboFirm_nr->setObjectName(QStringLiteral("getcboFirm_nr"));
    getcboFirmbez = new Combo(this, false);
    getcboFirmbez->setObjectName(QStringLiteral("getcboFirmbez"));
    layout->addWidget(getcboFirm_nr);
    layout->addWidget(getcboFirmbez);
    vz::kl::listeLesenUndNachlesen(this, [this] { listenLesen(); });
}

void getcbofirm::cursoruhst(const QString &pcFirm_nr)
{
    // An empty std::function would throw when called.
    if (zusatzCursoruhst)
        zusatzCursoruhst(pcFirm_nr);
}

void getcbofirm::listenLesen()
{
    const auto sitzung = vz::kl::lesesitzung(this).sitzung;
    const auto nachNummer = vz::kl::zeilenLesen(
        sitzung, vz::db::Query(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm} ORDER BY \"firm_nr\"")));
    const auto nachName = vz::kl::zeilenLesen(
        sitzung, vz::db::Query(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm} ORDER BY \"bez\", \"firm_nr\"")));
    // Both lists restart with the fixed entries, so reading again adds no duplicates; a failed
    // query leaves just these two.
    m_nachNummer = {{standard, standard}, {alle, alle}};
    m_nachName = m_nachNummer;
    for (const auto &z : nachNummer.value_or(QList<QList<QVariant>>()))
        m_nachNummer.append({z.value(0), z.value(1)});
    for (const auto &z : nachName.value_or(QList<QList<QVariant>>()))
        m_nachName.append({z.value(0), z.value(1)});

    // Taken before setZeilen replaces the rows, so that the choice can be put back below.
    const QVariant gewaehlt = getcboFirm_nr->wert();
    getcboFirm_nr->setZeilen(m_nachNummer);
    QList<QList<QVariant>> namenZeilen;
    for (const auto &z : m_nachName)
        namenZeilen.append({z.value(1), z.value(0)});
    getcboFirmbez->setZeilen(namenZeilen);
    cursorsAnlegen();

    if (!m_angelegt) {
        // made: "STANDARD" chosen, and the change handling runs once
        m_angelegt = true;
        getcboFirm_nr->setListIndex(1);
        aenderung(getcboFirm_nr);
    } else {
        // A later reading sets both combos directly without aenderung, so cursoruhst is not called
        // again.
        getcboFirm_nr->setWert(gewaehlt);
        getcboFirmbez->setWert(gewaehlt);
    }
}

void getcbofirm::cursorsAnlegen()
{
    const auto sitzung = vz::kl::cursorsitzung(this);
    if (!sitzung)
        return; // the form has not opened its tables yet
    // Closing and creating cursors can change the selected alias, so the form's selection is noted
    // here and put back at the end.
    const QString gewaehlt = sitzung->selectedAlias();
    for (const auto &[alias, zeilen] : {std::pair{QStringLiteral("curFirm_nr"), &m_nachNummer},
                                        std::pair{QStringLiteral("curfirmbez"), &m_nachName}}) {
        if (sitzung->cursor(alias))
            sitzung->close(alias);
        auto c = sitzung->createCursor(alias, QStringLiteral("FIRM_NR C (10),BEZ C (30)"));
        if (!c) {
            glDatenfehler(c.error());
            continue;
        }
        for (const auto &z : *zeilen) {
            const vz::db::Status s = (*c)->append({{QStringLiteral("firm_nr"), z.value(0).toString()},
                                                   {QStringLiteral("bez"), z.value(1).toString()}});
            if (!s) {
                glDatenfehler(s.error());
                break;
            }
        }
        (void)(*c)->first();
    }
    if (!gewaehlt.isEmpty() && sitzung->cursor(gewaehlt))
        (void)sitzung->select(gewaehlt);
}

void getcbofirm::aenderung(Combo *quelle)
{
    const QVariant nr = quelle->wert();
    Combo *andere = quelle == getcboFirm_nr ? getcboFirmbez : getcboFirm_nr;
    andere->setWert(nr);
    andere->update();
    cursoruhst(nummer(nr));
}

namespace vz::kl {

bool betriebPasst(const QString &wahl, const QString &firm_nr, const QString &liste)
{
    QString w = wahl.trimmed().toUpper();
    // Has to precede the test for ALLE: a list beginning with "*" turns STANDARD into ALLE, which
    // passes every record.
    if (w == standard && liste.trimmed().startsWith(u'*'))
        w = alle;
    if (w == alle)
        return true;
    if (w == standard)
        return listeEnthaelt(liste, firm_nr);
    return firm_nr.trimmed() == wahl.trimmed();
}

} // namespace vz::kl
