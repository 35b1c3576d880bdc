/*
 * Edits the costing values of one vehicle or machine in two columns, each column backed by its own
 * fumakalk row. The table kalkfelder() drives the widgets, their masks and the column names used
 * for reading and writing. Choosing a vehicle sets m_nr, and zeigen() then fills both columns; a
 * confirmed field travels through uebernehmen() into the table cursor, and the save or discard of
 * the base form ends the edit. Reads and writes position the cursor through zeileSuchen() first,
 * so no code here may rely on where an earlier call left it.
 */
#include "forms/fuhrpark/stfukalk.h"

#include "forms/fuhrpark/fahrzeugsuche.h"
#include "forms/fuhrpark/fuhrparktabellen.h"
#include "forms/fuhrpark/zahlfeld.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString kKalk = QStringLiteral("fumakalk");

struct Kalkfeld {
    const char *feld;
    const char *label;
    const char *maske;
};

// The order here is the order of the grid rows, and feldnamen() passes the same names on to
// zeigen() and Speichern(). Each feld has to be a column of fumakalk, because it is used unchanged
// in reads and writes.
const QList<Kalkfeld> &kalkfelder()
{
    static const QList<Kalkfeld> f{
        {"satzkalk", "Kalkulierter Satz", "9999999.99"},
        {"stdsatz", "Stundensatz intern", "9999999.99"},
        {"stdsatz_ex", "Stundensatz extern", "9999999.99"},
        {"stundends", "Stunden im Durchschnitt", "999999"},
        {"einsatzstd", "Einsatzstunden", "9999999.99"},
        {"kalkreifen", "Reifen", "9999999.99"},
        {"afaart", "AfA-Art", "9"},
        {"bgafa", "Bemessung AfA", "9999999.99"},
        {"bgzinsen", "Bemessung Zinsen", "9999999.99"},
        {"dw_kraftst", "Verbrauch Kraftstoff", "9.9999"},
        {"dw_strom", "Verbrauch Strom", "9.9999"},
    };
    return f;
}

// Builds the key of m_felder: vornach 1 and "afaart" give "1|afaart".
QString schluessel(int vornach, const QString &name)
{
    return QString::number(vornach) + QLatin1Char('|') + name;
}

} // namespace

const QStringList &stfukalk::feldnamen()
{
    static const QStringList namen = [] {
        QStringList n;
        for (const Kalkfeld &f : kalkfelder())
            n << QString::fromLatin1(f.feld);
        return n;
    }();
    return namen;
}

stfukalk::stfukalk(QWidget *parent) : frmstammdaten(QStringLiteral("stfukalk"), parent)
{
    setObjectName(QStringLiteral("stfukalk"));
    cProgrammname = QStringLiteral("stfukalk");
    cToolBar = QStringLiteral("tbspeichernrueckgaengig");
    setWindowTitle(QStringLiteral("Kalk. Verrechnung"));
    // Only the first letter counts, in either case: "fahrzeug" gives "F", while "I" or an empty
    // value gives "M".
    cSatzart = cFumaSatzart.trimmed().left(1).toUpper() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("M");
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "fuma", "fuma_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor2", "fumakalk", "fumakalk_1", false));
    InitialSelectedAlias = kKalk;
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();
    Lin3d1->hide();

    labFuma = new labfuehrungstext(cSatzart == QLatin1String("F") ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"),
                                   this);
    getSuchenFuma = fahrzeugSuche(this, cSatzart, [this](const QString &, const QString &nr) { fahrzeugGewaehlt(nr); });
    getSuchenFuma->setMinimumWidth(360);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(labFuma);
    kopf->addWidget(getSuchenFuma, 1);
    kopf->addWidget(labAendernNeu);

    auto *raster = new QGridLayout;
    raster->addWidget(new labfuehrungstext(QStringLiteral("Vorkalkulation"), this), 0, 1);
    raster->addWidget(new labfuehrungstext(QStringLiteral("Nachkalkulation"), this), 0, 2);
    int zeile = 1;
    for (const Kalkfeld &f : kalkfelder()) {
        raster->addWidget(new labfuehrungstext(QString::fromUtf8(f.label), this), zeile, 0);
        for (int vornach = 0; vornach <= 1; ++vornach) {
            const QString name = QString::fromLatin1(f.feld);
            auto *e = new Zahlfeld(this, QString::fromLatin1(f.maske));
            e->setObjectName(QStringLiteral("get_%1_%2").arg(name).arg(vornach));
            // vornach and name are captured by value because the handler runs long after this loop
            // pass; references would dangle.
            connect(e, &geteingabefeld::bestaetigt, this, [this, vornach, name] { uebernehmen(vornach, name); });
            m_felder.insert(schluessel(vornach, name), e);
            // Column 0 holds the labels, so vornach 0 lands in column 1 and vornach 1 in column 2,
            // under their headings.
            raster->addWidget(e, zeile, 1 + vornach);
        }
        ++zeile;
    }
    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addLayout(raster);
    aussen->addStretch(1);
    resize(560, 420);
}

stfukalk::~stfukalk() = default;

// An unknown key yields a null pointer. zeigen() and Speichern() use the result unchecked, which
// holds as long as they take their names from feldnamen() and vornach is 0 or 1.
geteingabefeld *stfukalk::feld(int vornach, const QString &name) const
{
    return m_felder.value(schluessel(vornach, name));
}

bool stfukalk::Init()
{
    // Both tables are narrowed to the kind before the base form starts; a filter that cannot be
    // set is reported and makes Init() fail.
    for (const char *alias : {"fuma", "fumakalk"})
        if (vz::db::Cursor *c = cursor(QLatin1String(alias)))
            if (const vz::db::Status s = c->setFilter(vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart)); !s) {
                glDatenfehler(s.error());
                return false;
            }
    if (!frmstammdaten::Init())
        return false;
    getSuchenFuma->leeren();
    // Starts without a vehicle, so the fields show 0 and are disabled until one is chosen.
    fahrzeugGewaehlt(QString());
    return true;
}

// True only when the cursor now stands on the row of this kind, vehicle and column. Without a
// vehicle the table is not searched at all.
bool stfukalk::zeileSuchen(int vornach)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || m_nr.isEmpty())
        return false;
    const auto r = c->locate(vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart)
                             && vz::db::Condition::eq(QStringLiteral("fuma_nr"), m_nr)
                             && vz::db::Condition::eq(QStringLiteral("vornach"), vornach));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    return *r;
}

void stfukalk::fahrzeugGewaehlt(const QString &nr)
{
    // Trailing blanks go, so a number made up of blanks counts as no vehicle in the isEmpty()
    // tests.
    m_nr = vz::db::trimRight(nr);
    zeigen();
}

void stfukalk::zeigen()
{
    const bool mitFahrzeug = !m_nr.isEmpty();
    for (int vornach = 0; vornach <= 1; ++vornach) {
        const bool da = zeileSuchen(vornach);
        // da can be true only if hauptTabelle() gave a cursor, so c is used below only when it is
        // not null.
        const vz::db::Cursor *c = hauptTabelle();
        for (const QString &name : feldnamen()) {
            geteingabefeld *e = feld(vornach, name);
            // A missing row shows as 0, which matches uebernehmen(): it adds no row for a 0.
            e->setWert(da ? c->value(name).toDouble() : 0.0);
            e->setEnabled(mitFahrzeug && nStatus == 2);
        }
    }
}

// True means the value is buffered or nothing had to be written; false also covers the case that
// the form is not in edit status 2 or has no vehicle.
bool stfukalk::uebernehmen(int vornach, const QString &name)
{
    vz::db::Cursor *c = hauptTabelle();
    geteingabefeld *e = feld(vornach, name);
    if (!c || !e || m_nr.isEmpty() || nStatus != 2)
        return false;
    const double wert = e->wert().toDouble();
    vz::db::Status s;
    if (zeileSuchen(vornach)) {
        if (c->value(name).toDouble() == wert)
            return true;
        s = c->replace(name, wert);
    } else {
        if (wert == 0)
            return true; // nothing to keep: no row
        // The new row gets its three key values and this one field. With no row yet, 12.5
        // confirmed for kalkreifen in column 1 appends a row with vornach 1; the next field of
        // that column finds this row and goes through replace().
        s = c->append({{QStringLiteral("satzart"), cSatzart},
                       {QStringLiteral("fuma_nr"), m_nr},
                       {QStringLiteral("vornach"), vornach},
                       {name, wert}});
    }
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

bool stfukalk::Speichern()
{
    // the field being typed in counts as confirmed
    for (int vornach = 0; vornach <= 1; ++vornach)
        for (const QString &name : feldnamen())
            if (feld(vornach, name)->hasFocus() && !uebernehmen(vornach, name))
                return false;
    const bool ok = frmstammdaten::Speichern();
    // Runs after a failed save too, so the fields show what the cursor holds in both cases.
    zeigen();
    return ok;
}

bool stfukalk::Verwerfen()
{
    // The base form has to discard first; zeigen() would otherwise read the values that are about
    // to be dropped.
    const bool ok = frmstammdaten::Verwerfen();
    zeigen();
    return ok;
}
