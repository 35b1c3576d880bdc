/*
 * Fills the order-number pool `auftkonr` with ranges of free numbers and shows how much of it is
 * used. The constructor builds the controls with their defaults. Init gates the button on nStatus
 * and loads the list. A click runs hinzufuegen, which checks the inputs, generates the numbers and
 * stores the ones not yet in the pool inside one transaction. Both a stored range and a failed
 * database step end in listeFuellen, so the counts are read again from the table each time instead
 * of being adjusted in memory.
 */
#include "forms/auftrag/stanum.h"

#include "forms/auftrag/listenhilfen.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QLineEdit>
#include <QSet>

namespace {

const QString kPool = QStringLiteral("auftkonr");
constexpr int kHoechstens = 10000;

getspinner *zahl(QWidget *form, const char *name, int von, int bis, int wert)
{
    auto *s = new getspinner(form);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(0);
    s->setRange(von, bis);
    s->setWert(wert);
    return s;
}

} // namespace

stanum::stanum(QWidget *parent) : frmbasisform(QStringLiteral("stanum"), parent)
{
    setWindowTitle(QStringLiteral("Auftragsnummernpool"));
    setModal(true);
    cProgrammname = QStringLiteral("stanum");
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "auftkonr", "auftkonr_1", true));

    // Puts the label at x and its control 78 pixels further right: with x = 210 the field starts
    // at 288. The label sits 3 pixels lower so that its text lines up with the field.
    auto zeile = [this](const QString &text, QWidget *w, int x, int y, int breite) {
        (new labfuehrungstext(text, this))->setGeometry(x, y + 3, 75, 18);
        w->setGeometry(x + 78, y, breite, 22);
    };
    getcboTyp = new getcombobox(this);
    getcboTyp->setObjectName(QStringLiteral("getcboTyp"));
    // The second column has width 0 and is the bound one, so the user sees "Einzel" while wert()
    // yields the code "E" that hinzufuegen stores in `typ`.
    getcboTyp->setSpaltenbreiten(QStringLiteral("100,0"));
    getcboTyp->setGebundeneSpalte(2);
    getcboTyp->setZeilen({{QStringLiteral("Einzel"), QStringLiteral("E")},
                          {QStringLiteral("Dauer"), QStringLiteral("D")},
                          {QStringLiteral("Extern"), QStringLiteral("X")},
                          {QStringLiteral("Bauhof"), QStringLiteral("B")}});
    getcboTyp->setListIndex(1);
    zeile(QStringLiteral("Auftragsart"), getcboTyp, 10, 10, 110);
    getJahr = zahl(this, "getJahr", 1900, 2999, vz::Clock::today().year());
    zeile(QStringLiteral("Jahr"), getJahr, 210, 10, 70);
    txtKatalog = new QLineEdit(QStringLiteral("STANDARD"), this);
    txtKatalog->setObjectName(QStringLiteral("txtKatalog"));
    txtKatalog->setMaxLength(10);
    zeile(QStringLiteral("Katalog"), txtKatalog, 370, 10, 110);
    txtPraefix = new QLineEdit(this);
    txtPraefix->setObjectName(QStringLiteral("txtPraefix"));
    // 19 characters leave room for at least one digit, because an order number has at most 20
    // characters; hinzufuegen checks the sum of prefix and digits.
    txtPraefix->setMaxLength(19);
    zeile(QStringLiteral("Präfix"), txtPraefix, 10, 40, 110);
    getVon = zahl(this, "getVon", 0, 999999999, 1);
    zeile(QStringLiteral("von"), getVon, 210, 40, 90);
    getBis = zahl(this, "getBis", 0, 999999999, 1);
    zeile(QStringLiteral("bis"), getBis, 370, 40, 90);
    getStellen = zahl(this, "getStellen", 1, 9, 5);
    zeile(QStringLiteral("Stellen"), getStellen, 10, 70, 50);
    butHinzufuegen = new cmdbutton(this);
    butHinzufuegen->setObjectName(QStringLiteral("butHinzufuegen"));
    butHinzufuegen->setCaption(QStringLiteral("\\<Hinzufügen"));
    butHinzufuegen->setToolTip(QStringLiteral("Nummern in den Pool aufnehmen"));
    butHinzufuegen->setClick([this](bool) { hinzufuegen(); });
    butHinzufuegen->setGeometry(370, 68, 188, 26);
    oleListbox = vz::auftrag::listeAnlegen(this, QStringLiteral("60,60,120,90,90,90"),
                                           {QStringLiteral("Art"), QStringLiteral("Jahr"), QStringLiteral("Katalog"),
                                            QStringLiteral("frei"), QStringLiteral("vergeben"), QStringLiteral("von Hand")});
    oleListbox->setGeometry(10, 104, 548, 240);
    resize(568, 354);
}

stanum::~stanum() = default;

bool stanum::Init()
{
    if (!frmbasisform::Init())
        return false;
    // hinzufuegen tests the same nStatus again, since it is invokable and can be reached without
    // this button.
    butHinzufuegen->setEnabled(nStatus == 2);
    listeFuellen();
    return true;
}

// The list is cleared first, so a missing session or a failed query leaves it empty and not
// showing old counts. The selected columns must keep the order of the headings given in the
// constructor, as the rows are handed on as read; `belegt` 0, 1 and 2 feed the last three.
void stanum::listeFuellen()
{
    oleListbox->ClearList();
    auto s = datensitzung();
    if (!s)
        return;
    auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"typ\", \"jahr\", \"katalog\", "
                       "SUM(CASE WHEN \"belegt\" = 0 THEN 1 ELSE 0 END), SUM(CASE WHEN \"belegt\" = 1 THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN \"belegt\" = 2 THEN 1 ELSE 0 END) FROM {auftkonr} "
                       "GROUP BY \"typ\", \"jahr\", \"katalog\" ORDER BY \"typ\", \"jahr\", \"katalog\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    vz::auftrag::zeilenZeigen(oleListbox, r->rows);
}

bool stanum::hinzufuegen()
{
    auto s = datensitzung();
    if (nStatus != 2 || !s)
        return false;
    const QString typ = getcboTyp->wert().toString().trimmed();
    const QString praefix = txtPraefix->text().trimmed().toUpper();
    const QString katalog = txtKatalog->text().trimmed().toUpper();
    const qint64 von = qint64(getVon->value());
    const qint64 bis = qint64(getBis->value());
    const int stellen = int(getStellen->value());
    // The first failing test decides the message, and nothing is read from or written to the
    // database before all tests pass. Only "bis" is measured for its digits, because "von" is not
    // larger by then. The limit counts both ends: 1 to 10000 is accepted, 1 to 10001 is refused.
    QString fehler;
    if (typ.isEmpty())
        fehler = QStringLiteral("Bitte legen Sie eine Auftragsart fest!");
    else if (katalog.isEmpty())
        fehler = QStringLiteral("Bitte geben Sie einen Katalog an!");
    else if (bis < von)
        fehler = QStringLiteral("Die Nummer bis darf nicht kleiner sein als die Nummer von!");
    else if (QString::number(bis).size() > stellen)
        fehler = QStringLiteral("Die Nummer bis hat mehr Stellen als angegeben!");
    else if (praefix.size() + stellen > 20)
        fehler = QStringLiteral("Eine Auftragsnummer hat höchstens 20 Zeichen!");
    else if (bis - von + 1 > kHoechstens)
        fehler = QStringLiteral("Es können höchstens 10.000 Nummern auf einmal angelegt werden!");
    if (!fehler.isEmpty()) {
        glMeldung(fehler);
        return false;
    }
    // Pads with zeros to a fixed width: prefix "A", 5 digits and n = 42 give "A00042". Equal
    // lengths make text order follow number order, which the range query below relies on;
    // unpadded, "9" would sort after "10".
    auto nummer = [&](qint64 n) { return praefix + QString::number(n).rightJustified(stellen, u'0'); };

    int neu = 0, vorhanden = 0;
    vz::db::Status st;
    {
        // The lock comes before the read, so the set of existing numbers stays valid against
        // others who take the same lock. The transaction object lives only in this block and is
        // gone before a message opens.
        vz::db::Transaction t(*s);
        st = t.ok() ? vz::db::lockNumbers(*s, kPool) : vz::db::Status(t.error());
        QSet<QString> da;
        if (st.ok()) {
            // every number of the range the pool holds, in whichever kind, year or catalogue
            auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"auft_nr\" FROM {auftkonr} WHERE \"auft_nr\" >= ? "
                                                           "AND \"auft_nr\" <= ?"),
                                            {nummer(von), nummer(bis)}));
            if (!r)
                st = r.error();
            else
                for (const auto &row : std::as_const(r->rows))
                    da.insert(row.value(0).toString().trimmed());
        }
        // The inserter dereferences the table definition, so a missing table has to become an
        // error before that point.
        auto def = s->tableDef(kPool);
        if (st.ok() && !def)
            st = vz::db::makeError(1, QStringLiteral("Die Tabelle „auftkonr“ gibt es in der Datenbank nicht."));
        if (st.ok()) {
            vz::db::RowInserter ins(s->database(), *def);
            // The loop stops at the first refused insert, and the commit is then skipped, so a
            // range is stored as a whole or not at all. Numbers already present are counted and
            // passed over; they are no error.
            for (qint64 n = von; st.ok() && n <= bis; ++n) {
                const QString nr = nummer(n);
                if (da.contains(nr)) {
                    ++vorhanden;
                    continue;
                }
                st = ins.insert({{QStringLiteral("typ"), typ},
                                 {QStringLiteral("auft_nr"), nr},
                                 {QStringLiteral("belegt"), 0},
                                 {QStringLiteral("jahr"), int(getJahr->value())},
                                 {QStringLiteral("katalog"), katalog}});
                ++neu;
            }
        }
        if (st.ok())
            st = t.commit();
    }
    if (!st.ok()) {
        glDatenfehler(st.error());
        listeFuellen();
        return false;
    }
    // For a range of 100 numbers of which the pool held 30, this reports 70 created and 30 already
    // present.
    glMeldung(QStringLiteral("%1 Nummern wurden angelegt, %2 waren bereits vorhanden.").arg(neu).arg(vorhanden));
    listeFuellen();
    return true;
}
