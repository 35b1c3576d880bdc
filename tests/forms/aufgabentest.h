/*
 * Supplies a fixed set of tasks and users, and the helpers to work with them, for tests of the
 * task list and its detail form. aufgaben() is the one source of the tasks: aufgabenZeile() turns
 * each into a table row, and AufgabenTest hands these rows to its base class together with three
 * users. A test then sets the filter with waehlen(), reads the list with nummern() and checks what
 * was stored with feld(). Expected lists depend on the task data, so a change there affects the
 * tests using it.
 */
#pragma once

// The tasks of the tests of the task list stgltodo and its detail
// stgltodobe, and the users who are to do them.

#include "forms/shell/stgltodo.h"
#include "forms/shell/stgltodobe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/filterpanel.h"
#include "tests/forms/datenformtest.h"

#include <QComboBox>
#include <QDate>

namespace vz::test::datenform {

// The positions of the task panel's choices.
enum class Wahl { Alle = 1, InBearbeitung, ZuPruefen, Erledigt, Nummer, Bezeichnung, GruppeVersion, Gruppe, ErledigenVon };
// The cast works because the enumerators start at 1 and follow the order of the combo entries. An
// index outside 1 to 9 gives a value without a name.
inline Wahl wahlVon(const vz::kl::filterpanel *bar) { return Wahl(bar->getcboOrgform->listIndex()); }
// Whether a value control of the panel is there and shown.
inline bool sichtbar(const QWidget *feld) { return feld && feld->isVisible(); }

// The texts are UTF-8 literals and are converted only when the row is built. erl stays an invalid
// date for a task that is not finished; in aufgaben() only task 4 sets it.
struct Aufgabe {
    int nr;
    const char *betreff;
    const char *text;
    int erledigt;
    int prior;
    const char *an;
    QDate von;
    const char *gruppe;
    const char *gruppe2;
    QDate erl = {};
};

// Every task comes from MUELLER, who is not among the seeded users, so no name can be found for
// the sender.
inline db::RowValues aufgabenZeile(const Aufgabe &a)
{
    return {{QStringLiteral("gltodo_nr"), a.nr},
            {QStringLiteral("vonuser_nr"), QStringLiteral("MUELLER")},
            {QStringLiteral("vondatum"), a.von},
            {QStringLiteral("erldatum"), a.erl},
            {QStringLiteral("betreff"), QString::fromUtf8(a.betreff)},
            {QStringLiteral("text"), QString::fromUtf8(a.text)},
            {QStringLiteral("erledigt"), a.erledigt},
            {QStringLiteral("prior"), a.prior},
            {QStringLiteral("anuser_nr"), QString::fromUtf8(a.an)},
            {QStringLiteral("gruppe"), QString::fromUtf8(a.gruppe)},
            {QStringLiteral("gruppe2"), QString::fromUtf8(a.gruppe2)}};
}

inline QList<Aufgabe> aufgaben()
{
    // The values of erledigt are spread from 0 to 100 so that the filters have something to
    // separate. Number 6 is left out, and the row with number 0 has no recipient.
    return {
        {1, "Streusalz bestellen", "Beim Lieferanten anfragen", 0, 9, "MEIER", QDate(2026, 3, 1), "V1.2", "Winterdienst"},
        {2, "Bagger warten", "Termin beim TUEV", 50, 5, "SCHULZ", QDate(2026, 3, 10), "V2.0", "Fuhrpark"},
        {3, "Abrechnung prüfen", "", 99, 1, "MEIER", QDate(2026, 2, 15), "", "Verwaltung"},
        {4, "Bänke streichen", "Parkbänke am Weiher", 100, 5, "SCHULZ", QDate(2026, 1, 20), "", "Grünanlagen",
         QDate(2026, 3, 5)},
        {5, "Zaun reparieren", "", 25, 9, "KRAUSE", QDate(2026, 3, 12), "", "Grünanlagen"},
        {7, "Werkstatt aufräumen", "", 75, 5, "MEIER", QDate(2026, 3, 14), "V2.0", ""},
        {0, "URLAUBSVORTRAG", "Bitte überprüfen Sie den Urlaubsanspruch für das Jahr 2026", 0, 0, "", QDate(2026, 1, 1),
         "", ""},
    };
}

class AufgabenTest : public DatenformTest {
protected:
    QList<db::SeedRows> zeilen() const override
    {
        QList<db::RowValues> todo;
        for (const Aufgabe &a : aufgaben())
            todo.append(aufgabenZeile(a));
        const auto benutzer = [](const char *nr, const char *n1, const char *n2) {
            return db::RowValues{{QStringLiteral("user_nr"), QString::fromUtf8(nr)},
                                 {QStringLiteral("name1"), QString::fromUtf8(n1)},
                                 {QStringLiteral("name2"), QString::fromUtf8(n2)}};
        };
        return {{QStringLiteral("gltodo"), todo},
                {QStringLiteral("gluser"),
                 {benutzer("SCHULZ", "Schulz", "Anna"), benutzer("MEIER", "Meier", "Bernd"),
                  benutzer("KRAUSE", "Krause", "")}}};
    }

    // The numbers of the listed tasks, in list order.
    static QStringList nummern(const stgltodo &l) { return spalte(l.oleListbox, stgltodo::SpNummer); }

    // A choice of the filter bar, made with the keys as a user makes it.
    static void waehlen(vz::kl::filterpanel *bar, Wahl wahl)
    {
        getcombobox *c = bar->getcboOrgform;
        c->setFocus(Qt::OtherFocusReason);
        // The position is read once and then counted along, one key for one entry. From Alle to
        // Erledigt, 1 to 4, that makes three times Down. The loops rely on each key moving the
        // choice by exactly one.
        int jetzt = c->listIndex();
        while (jetzt < int(wahl)) {
            QTest::keyClick(c, Qt::Key_Down);
            ++jetzt;
        }
        while (jetzt > int(wahl)) {
            QTest::keyClick(c, Qt::Key_Up);
            --jetzt;
        }
        // Return confirms the choice, and the pending events are then processed so that the list
        // is up to date when the caller reads it.
        QTest::keyClick(c, Qt::Key_Return);
        QApplication::processEvents();
    }

    // A stored field of a task, trimmed when a text.
    QVariant feld(int nr, const char *name)
    {
        const auto r = gespeichert(QStringLiteral("SELECT \"%1\" FROM {gltodo} WHERE \"gltodo_nr\" = ?")
                                       .arg(QString::fromLatin1(name)),
                                   {nr});
        // A task that is not stored gives an invalid value, which a test can tell apart from an
        // empty text.
        if (r.isEmpty())
            return {};
        const QVariant v = r.front().front();
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }
};

} // namespace vz::test::datenform
