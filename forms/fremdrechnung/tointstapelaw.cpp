#include "forms/fremdrechnung/tointstapelaw.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

tointstapelaw::tointstapelaw() : frmauswahl(QStringLiteral("tointstapelaw"))
{
    vz::kl::Auswahlbeschreibung b;
    b.name = QStringLiteral("tointstapelaw");
    b.titel = QStringLiteral("Auswahl Buchungsstapel");
    // the invoice register is the form's own open table; the others are read by queries
    b.tabellen = {QStringLiteral("rechkonr")};
    b.breiten = QStringLiteral("100,300");
    b.kopf = {QStringLiteral("Stapel-Nr."), QStringLiteral("Bezeichnung")};
    // the call is the kind alone: no mode, no search text
    b.modusStelle = 9;
    b.suchStelle = 9;
    b.musterNie = true;
    b.einzelZeigen = true;
    b.fuellOrdnung = true;
    b.mehrfach = true;
    b.ergebnisLeeren = true;
    beschreibungSetzen(b);
}

QString tointstapelaw::art() const
{
    return argument(0).toString().trimmed();
}

bool tointstapelaw::Init()
{
    ergebnisSetzen(QString());
    if (!vz::buch::stapelartBekannt(art())) {
        glFehler(QStringLiteral("Diese Buchungsart - ") + art() + QStringLiteral(" - ist nicht hinterlegt!"));
        return false;
    }
    // the list always shows, also with the new batch's row alone
    return alteListeOeffnen();
}

int tointstapelaw::ListboxFuellen()
{
    oleListbox->ClearList();
    m_zeilen = {vz::buch::neuerBuchungsstapel()};
    if (const auto sitzung = datensitzung()) {
        auto stapel = vz::buch::buchungsstapelLesen(*sitzung, art());
        if (!stapel)
            glDatenfehler(stapel.error());
        else
            m_zeilen += *stapel;
    }
    const QString brk = olelistbox::breakchar();
    for (const vz::buch::Buchungsstapel &s : std::as_const(m_zeilen))
        oleListbox->AddItem(s.nr + brk + s.bez.trimmed());
    return int(m_zeilen.size());
}

QString tointstapelaw::zeilenErgebnis(int zeile) const
{
    return zeile >= 0 && zeile < m_zeilen.size() ? vz::buch::buchungsstapelErgebnis(m_zeilen.at(zeile)) : QString();
}

void tointstapelaw::Weiter()
{
    // of several selected rows the last one; none selected gives ""
    QString ergebnis;
    for (int zeile = 0; zeile < oleListbox->ListCount(); ++zeile)
        if (oleListbox->ListSelect(zeile))
            ergebnis = zeilenErgebnis(zeile);
    ergebnisSetzen(ergebnis);
    lAbbruch = false;
    Verlassen();
}

void tointstapelawAnmelden()
{
    vz::kl::auswahlAnmelden<tointstapelaw>(QStringLiteral("tointstapelaw"));
}
