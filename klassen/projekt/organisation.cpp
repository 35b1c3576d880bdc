/*
 * Fills a value combo from the chosen organisation form and builds the cursor curTempKlPers with
 * the matching staff. Confirming Getcombobox1 runs orgauswahl, which reads the value list, chooses
 * its first entry and calls mengeBauen; a valid entry in Getcombobox2 calls mengeBauen directly.
 * The two combos are the whole state: form and code are read back from them at each build, so they
 * must be set before it.
 */
#include "klassen/projekt/organisation.h"

#include "klassen/projekt/listenleser.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"

#include <QHBoxLayout>

namespace {

// Getcombobox2: its Valid builds the set again.
class wertcombo : public getcombobox {
public:
    wertcombo(organisation *org) : getcombobox(org), m_org(org) {}
    bool Valid() override
    {
        // The base check comes first, so a refused value does not rebuild the set.
        if (!getcombobox::Valid())
            return false;
        m_org->mengeBauen();
        return true;
    }

private:
    organisation *m_org;
};

// The column of `pers` that holds the code of each form ("" for all staff).
QString spalteDerForm(const QString &form, bool *bekannt)
{
    *bekannt = true;
    if (form == u"EINZELN")
        return QStringLiteral("pers_nr");
    if (form == u"TEAM")
        return QStringLiteral("ogr2");
    if (form == u"BETRIEB")
        return QStringLiteral("ogr3");
    if (form == u"LOHNGRUPPE")
        return QStringLiteral("ogr4");
    *bekannt = form == u"ALLE";
    // The empty column comes back for ALLE and for an unknown form alike; callers must look at
    // bekannt to tell "no condition" from "leave the set alone".
    return {};
}

} // namespace

organisation::organisation(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Getcombobox1 = new getcombobox(this);
    Getcombobox1->setObjectName(QStringLiteral("Getcombobox1"));
    Getcombobox1->setSpaltenbreiten(QStringLiteral("250"));
    Getcombobox2 = new wertcombo(this);
    Getcombobox2->setObjectName(QStringLiteral("Getcombobox2"));
    Getcombobox2->setSpaltenbreiten(QStringLiteral("250,0"));
    // The second column has width 0 and is the bound one: the list shows the name while wert()
    // gives the code.
    Getcombobox2->setGebundeneSpalte(2);
    layout->addWidget(Getcombobox1);
    layout->addWidget(Getcombobox2);
    connect(Getcombobox1, &getcombobox::bestaetigt, this, [this] { orgauswahl(); });
}

QString organisation::form() const
{
    // Upper case is what the comparisons here and in spalteDerForm expect: " Einzeln " becomes
    // EINZELN.
    return Getcombobox1->wert().toString().trimmed().toUpper();
}

void organisation::orgauswahl()
{
    const QString f = form();
    const auto sitzung = vz::kl::lesesitzung(this).sitzung;
    QList<QList<QVariant>> liste;
    if (f == u"EINZELN") {
        const auto zeilen = vz::kl::zeilenLesen(
            sitzung, vz::db::Query(QStringLiteral(
                         "SELECT \"name1\", \"name2\", \"pers_nr\" FROM {pers} ORDER BY \"name1\", \"name2\"")));
        // A failed read counts as an empty list, which leads to an empty value below and so to a
        // set without staff.
        for (const auto &z : zeilen.value_or(QList<QList<QVariant>>()))
            liste.append({vz::db::trimRight(z.value(0).toString()).trimmed() + u' '
                              + vz::db::trimRight(z.value(1).toString()).trimmed(),
                          z.value(2)});
    } else if (f == u"ALLE") {
        liste = {{QStringLiteral("Alle"), QStringLiteral("ALLE")}};
    } else {
        QString abfrage;
        if (f == u"TEAM")
            abfrage = QStringLiteral("SELECT \"bez\", \"team_nr\" FROM {tepekopf} ORDER BY \"bez\", \"team_nr\"");
        else if (f == u"BETRIEB")
            abfrage = QStringLiteral("SELECT \"bez\", \"firm_nr\" FROM {firm} ORDER BY \"bez\", \"firm_nr\"");
        else if (f == u"LOHNGRUPPE")
            abfrage = QStringLiteral("SELECT \"bez\", \"logp_nr\" FROM {logp} ORDER BY \"bez\", \"logp_nr\"");
        else {
            // a form the class does not know: no list, the set stays
            Getcombobox2->setZeilen({});
            return;
        }
        const auto zeilen = vz::kl::zeilenLesen(sitzung, vz::db::Query(abfrage));
        liste = zeilen.value_or(QList<QList<QVariant>>());
    }
    Getcombobox2->setZeilen(liste);
    // the first entry is chosen for every form, so that the set never rests on
    // the value of the form chosen before
    if (liste.isEmpty())
        Getcombobox2->setWert(QString());
    else
        Getcombobox2->setListIndex(1);
    // Comes last because mengeBauen takes the code from Getcombobox2.
    mengeBauen();
}

bool organisation::mengeBauen()
{
    bool bekannt = false;
    const QString spalte = spalteDerForm(form(), &bekannt);
    // An unknown form, no session or no table definition leaves the old cursor untouched and still
    // counts as success.
    if (!bekannt)
        return true;
    const auto sitzung = vz::kl::cursorsitzung(this);
    if (!sitzung)
        return true;
    const auto pers = sitzung->tableDef(QStringLiteral("pers"));
    if (!pers)
        return true;
    // The columns are named in the order of the table definition because the same definition
    // describes the cursor's fields further down.
    QStringList felder;
    for (const vz::db::FieldDef &f : pers->fields)
        felder.append(u'"' + f.name + u'"');
    vz::db::Query abfrage(QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" FROM {pers}"));
    if (!spalte.isEmpty()) {
        // no value chosen: nobody
        const QString code = vz::db::trimRight(Getcombobox2->wert().toString());
        // The code is bound and the column name comes from the fixed names in spalteDerForm: TEAM
        // with code 12 gives WHERE "ogr2" = ? with 12.
        if (code.isEmpty())
            abfrage.append(QStringLiteral(" WHERE 1 = 0"));
        else
            abfrage.append(QStringLiteral(" WHERE \"") + spalte + QStringLiteral("\" = ?"), {code});
    }
    // vz_recno settles the order of people with equal names.
    abfrage.append(QStringLiteral(" ORDER BY \"name1\", \"name2\", \"vz_recno\""));

    // Closing and creating the cursor can change the selected alias, so it is noted first.
    const QString gewaehlt = sitzung->selectedAlias();
    if (sitzung->cursor(QStringLiteral("curTempKlPers")))
        sitzung->close(QStringLiteral("curTempKlPers"));
    const auto menge = sitzung->createCursorFromQuery(QStringLiteral("curTempKlPers"), abfrage, pers->fields);
    // Restored before the error check, so that a failed build gives the selection back too. The
    // alias may be gone by now if it was curTempKlPers itself.
    if (!gewaehlt.isEmpty() && sitzung->cursor(gewaehlt))
        (void)sitzung->select(gewaehlt);
    if (!menge) {
        glDatenfehler(menge.error());
        return false;
    }
    return true;
}
