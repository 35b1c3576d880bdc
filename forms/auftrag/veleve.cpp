/*
 * Lists the catalogue services booked for one order or one object and prints that list. Init reads
 * the rows once and turns them into display text in m_zeilen; the list box and the printing both
 * take them from there, so the print shows what the screen shows, even if the data has changed
 * since. Drucken copies the rows into a cursor of its own before it starts the layout.
 */
#include "forms/auftrag/veleve.h"

#include "forms/auftrag/listenhilfen.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QLocale>

namespace {

const QString kDrucken = QStringLiteral("curDrucken");

QString menge(double wert)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

} // namespace

veleve::veleve(const QString &pcAuft_nr, const QString &pcObje_nr, QWidget *parent)
    : frmbasisform(QStringLiteral("veleve"), parent), m_auft(pcAuft_nr.trimmed()), m_obje(pcObje_nr.trimmed())
{
    setWindowTitle(QStringLiteral("Leistungsverzeichnis"));
    setModal(true);
    cProgrammname = QStringLiteral("veleve");
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "auftdisp", "", true));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor2", "karb", "karb_1", true));

    oleListbox = vz::auftrag::listeAnlegen(this, QStringLiteral("80,50,90,220,70,80,70"),
                                           {QStringLiteral("Datum"), QStringLiteral("Disp."), QStringLiteral("Leistung"),
                                            QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                            QStringLiteral("Einheit"), QStringLiteral("Status")});
    oleListbox->setGeometry(10, 10, 680, 300);
    butDrucken = new cmdbutton(this);
    butDrucken->setObjectName(QStringLiteral("butDrucken"));
    butDrucken->setCaption(QStringLiteral("\\<Drucken"));
    butDrucken->setClick([this](bool) { Drucken(); });
    butDrucken->setGeometry(480, 320, 100, 28);
    butSchliessen = new cmdbutton(this);
    butSchliessen->setObjectName(QStringLiteral("butSchliessen"));
    butSchliessen->setCaption(QStringLiteral("\\<Schließen"));
    butSchliessen->setClick([this](bool) { Verlassen(); });
    butSchliessen->setGeometry(590, 320, 100, 28);
    resize(700, 358);
}

veleve::~veleve() = default;

bool veleve::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    if (!s)
        return false;
    // An order number takes precedence: when both are passed, the object number is ignored.
    const bool nachAuftrag = !m_auft.isEmpty();
    if (nachAuftrag)
        setWindowTitle(QStringLiteral("Leistungsverzeichnis Auftrag ") + m_auft);
    else if (!m_obje.isEmpty())
        setWindowTitle(QStringLiteral("Leistungsverzeichnis Objekt ") + m_obje);
    // The column name put in for %1 is one of two fixed words, while the number itself is bound as
    // a parameter. The condition on karb_nr drops bookings without a service. The left join keeps
    // those whose service is not in the catalogue; their name and unit are blank.
    auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT d.\"dispdat\", d.\"disp_nr\", d.\"karb_nr\", k.\"bez\", d.\"menge\", k.\"einheitbez\", "
                       "d.\"auftstatus\" FROM {auftdisp} d LEFT JOIN {karb} k ON k.\"karb_nr\" = d.\"karb_nr\" "
                       "WHERE d.\"karb_nr\" <> '' AND d.\"%1\" = ? ORDER BY d.\"dispdat\", d.\"disp_nr\"")
            .arg(nachAuftrag ? QStringLiteral("auft_nr") : QStringLiteral("obje_nr")),
        {vz::db::trimRight(nachAuftrag ? m_auft : m_obje)}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    for (const auto &row : std::as_const(r->rows)) {
        // The order of these seven cells is shared by the list's columns and by the field names in
        // Drucken, so change all three together. Status 2 still reads "geplant", 3 already
        // "gebucht".
        const QList<QVariant> z{row.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                QString::number(row.value(1).toInt()),
                                row.value(2).toString().trimmed(),
                                row.value(3).toString().trimmed(),
                                menge(row.value(4).toDouble()),
                                row.value(5).toString().trimmed(),
                                row.value(6).toInt() <= 2 ? QStringLiteral("geplant") : QStringLiteral("gebucht")};
        m_zeilen.append(z);
    }
    vz::auftrag::zeilenZeigen(oleListbox, m_zeilen);
    butDrucken->setEnabled(!m_zeilen.isEmpty());
    return true;
}

bool veleve::Drucken()
{
    // Drucken can also be invoked without the button, so the empty list is checked here again.
    auto s = datensitzung();
    if (!s || m_zeilen.isEmpty())
        return false;
    // A previous print leaves its cursor open under this name; it is closed before the new one is
    // created.
    s->close(kDrucken);
    // All fields are text, since the cells are already formatted; a date such as 01.02.2024 fills
    // its ten characters exactly.
    auto c = s->createCursor(kDrucken, QStringLiteral("DATUM C (10),DISP_NR C (6),KARB_NR C (10),BEZ C (100),"
                                                      "MENGE C (15),EINHEIT C (15),STATUS C (10)"));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    static const char *felder[] = {"datum", "disp_nr", "karb_nr", "bez", "menge", "einheit", "status"};
    for (const QList<QVariant> &z : std::as_const(m_zeilen)) {
        vz::db::RowValues w;
        for (int i = 0; i < 7; ++i)
            w.insert(QString::fromLatin1(felder[i]), z.value(i));
        // The first row that cannot be added ends the printing with a message, so no partial list
        // is printed.
        if (const vz::db::Status st = (*c)->append(w); !st.ok()) {
            glDatenfehler(st.error());
            return false;
        }
    }
    (void)(*c)->first();
    return berichtDrucken(QStringLiteral("std_veleve"));
}
