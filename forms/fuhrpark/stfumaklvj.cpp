/*
 * Shows a read-only list of yearly cost and performance figures from `fumaklar`, for vehicles or
 * for machines. The constructor fixes the kind and builds the window, Init fills the list once the
 * base form has started, and from then on the search field and the "Alle" button refill it through
 * listboxfuellen. That method reads straight from the data session, so the list is always rebuilt
 * as a whole and never edited in place.
 */
#include "forms/fuhrpark/stfumaklvj.h"

#include "forms/fuhrpark/fahrzeugsuche.h"
#include "forms/fuhrpark/fuhrparktabellen.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/gltable.h"

#include <QLocale>

namespace {

// Formats in the German manner with grouping: 1234.5 with two places gives "1.234,50", with none
// 12345 gives "12.345". A NULL value converts to 0 and so shows as a zero, not as an empty cell.
QString zahl(const QVariant &v, int stellen)
{
    return QLocale(QLocale::German).toString(v.toDouble(), 'f', stellen);
}

} // namespace

stfumaklvj::stfumaklvj(QWidget *parent) : frmbasisform(QStringLiteral("stfumaklvj"), parent)
{
    setObjectName(QStringLiteral("stfumaklvj"));
    cProgrammname = QStringLiteral("stfumaklvj");
    setWindowTitle(QStringLiteral("Kosten und Leistungen der Vorjahre"));
    // Only the first letter counts, whatever its case: " f" becomes "F". Every kind other than
    // "F", an empty one too, is handled as machines, both here and in the query.
    cSatzart = cFumaSatzart.trimmed().left(1).toUpper();
    const bool fahrzeuge = cSatzart == QLatin1String("F");
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "fuma", "fuma_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor2", "fumaklar", "fumaklar_1", true));

    labFahrzeug = new labfuehrungstext(fahrzeuge ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"), this);
    labFahrzeug->setObjectName(QStringLiteral("labFahrzeug"));
    labFahrzeug->setGeometry(10, 12, 70, 16);
    getSuchenFuma = fahrzeugSuche(this, fahrzeuge ? cSatzart : QStringLiteral("M"),
                                  [this](const QString &, const QString &nr) { listboxfuellen(nr); });
    getSuchenFuma->setGeometry(84, 8, 400, 22);
    butAlle = new cmdbutton(this);
    butAlle->setObjectName(QStringLiteral("butAlle"));
    butAlle->setCaption(QStringLiteral("\\<Alle"));
    butAlle->setGeometry(494, 6, 70, 26);
    butAlle->setClick([this](bool) {
        // The field is emptied along with the refill, so that it does not go on naming one vehicle
        // above a list of all.
        getSuchenFuma->leeren();
        listboxfuellen();
    });

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(SKmEnde);
    const QStringList titel{fahrzeuge ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"),
                            QStringLiteral("Bezeichnung"),
                            QStringLiteral("Jahr"),
                            QStringLiteral("Kz"),
                            QStringLiteral("Kosten"),
                            QStringLiteral("Leistungen"),
                            QStringLiteral("Stunden"),
                            QStringLiteral("km Jahr"),
                            QStringLiteral("km Anfang"),
                            QStringLiteral("km Ende")};
    // List columns count from 1, the titles from 0. Titles, widths, the SELECT and the cells in
    // listboxfuellen share one order; a column added or moved must change in all four.
    for (int s = 0; s < titel.size(); ++s)
        oleListbox->setColumnText(s + 1, titel[s]);
    oleListbox->setColumnWidths(QStringLiteral("100,160,45,30,95,95,70,70,80,80"));
    for (int s = SKosten; s <= SKmEnde; ++s)
        oleListbox->setColumnAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    oleListbox->setGeometry(10, 40, 840, 380);
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("\\<Schließen"));
    butAbbrechen->setGeometry(760, 428, 90, 26);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    resize(860, 464);
}

stfumaklvj::~stfumaklvj() = default;

bool stfumaklvj::Init()
{
    if (!frmbasisform::Init())
        return false;
    // A failed read does not stop the form: it opens with an empty list.
    listboxfuellen();
    return true;
}

void stfumaklvj::listboxfuellen(const QString &nr)
{
    // A number made up only of blanks becomes empty here and therefore lists the whole kind.
    m_nr = vz::db::trimRight(nr);
    // Cleared before the session is checked, so a missing session or a failed query leaves an
    // empty list, not the rows of the previous choice.
    oleListbox->ClearList();
    const auto s = datensitzung();
    if (!s)
        return;
    const bool fahrzeuge = cSatzart == QLatin1String("F");
    // The join needs kind and number, since one number may be both a vehicle and a machine. As a
    // left join it keeps yearly rows that have no entry in `fuma`; their description stays blank.
    QString sql = QStringLiteral(
        "SELECT k.\"fuma_nr\", f.\"bez1\", k.\"jahr\", k.\"kz\", k.\"ekostbg\", k.\"eleistbg\", k.\"anzstd\", "
        "k.\"kmjahr\", k.\"kmanfang\", k.\"kmende\" FROM {fumaklar} k LEFT JOIN {fuma} f "
        "ON f.\"satzart\" = k.\"satzart\" AND f.\"fuma_nr\" = k.\"fuma_nr\" WHERE ");
    QVariantList werte;
    sql += QStringLiteral("k.\"satzart\" = ?");
    werte << (fahrzeuge ? QStringLiteral("F") : QStringLiteral("M"));
    if (!m_nr.isEmpty()) {
        sql += QStringLiteral(" AND k.\"fuma_nr\" = ?");
        // Values are bound by position, so each must be appended in the order of its question
        // mark: kind first, then number.
        werte << m_nr;
    }
    sql += QStringLiteral(" ORDER BY k.\"fuma_nr\", k.\"jahr\", k.\"kz\"");
    const auto r = s->query(vz::db::Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const QList<QVariant> &z : r->rows) {
        const QStringList zellen{z.value(0).toString().trimmed(),
                                 z.value(1).toString().trimmed(),
                                 QString::number(z.value(2).toInt()),
                                 z.value(3).toString().trimmed(),
                                 vz::kl::betragEuro(z.value(4).toDouble()),
                                 vz::kl::betragEuro(z.value(5).toDouble()),
                                 zahl(z.value(6), 2),
                                 zahl(z.value(7), 0),
                                 zahl(z.value(8), 0),
                                 zahl(z.value(9), 0)};
        // One string carries the whole row, with a line feed between the cells.
        oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
    }
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}
