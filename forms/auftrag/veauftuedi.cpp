/*
 * Shows what was booked on one disposition of an order: header fields, a list of services and
 * costs, and the totals per cost kind. The constructor lays out the widgets and names the tables;
 * Init runs the base class's Init first and then calls cursorfuellen, which does the reading.
 * Header and lines are read separately, so the list is filled even when the header is not found.
 * The totals are computed from the same rows that the list shows, which keeps the two in step.
 */
#include "forms/auftrag/veauftuedi.h"

#include "forms/auftrag/listenhilfen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/mtutil/mtzeit.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Stands in the activity field when its master row is absent, and in text, activity and status
// when the booking itself was not read. Object, street, district and cost centre just stay blank.
const QString kFehlt = QStringLiteral("FEHLT !!!");

// Puts a caption of width lw at x and a sunken value field of width w right behind it, and returns
// the field. The status field with x 375, lw 45 and w 120 covers 420 to 540, just short of the
// date caption at 545. Both labels are children of eltern, which deletes them.
QLabel *feld(QWidget *eltern, const QString &beschriftung, const char *name, int x, int y, int w, int lw = 90)
{
    auto *l = new QLabel(beschriftung, eltern);
    l->setGeometry(x, y, lw, 20);
    auto *f = new QLabel(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x + lw, y, w, 20);
    return f;
}

} // namespace

// Builds the form without reading data; cAuft_Nr is kept as passed and trimmed only for the
// reading.
veauftuedi::veauftuedi(const QString &auftNr, int dispNr, bool personenEinzeln, QWidget *parent)
    : frmbasisform(QStringLiteral("veauftuedi"), parent), cAuft_Nr(auftNr), nDisp_Nr(dispNr),
      lPersonenEinzeln(personenEinzeln)
{
    setObjectName(QStringLiteral("veauftuedi"));
    cProgrammname = QStringLiteral("veauftuedi");
    setWindowTitle(QStringLiteral("Leistungsübersicht"));
    setModal(true);
    // read without buffering; nothing is written
    for (const char *t : {"auftdisp", "aart", "obje", "strasse", "ortsteil", "kost", "auftpers", "pers", "auftfuma",
                          "fuma", "auftarti", "auftrech", "zeitwert"})
        DataEnvironment().cursors().append(vz::auftrag::tabelle(t, t, "", vz::db::Buffering::None));
    sayTaetigkeit = feld(this, QStringLiteral("Tätigkeit"), "sayTaetigkeit", 10, 10, 260);
    sayStatus = feld(this, QStringLiteral("Status"), "sayStatus", 375, 10, 120, 45);
    sayDatum = feld(this, QStringLiteral("Datum"), "sayDatum", 545, 10, 90, 45);
    sayObje = feld(this, vz::kl::installationsWort("labObje", "Objekt"), "sayObje", 10, 34, 260);
    sayStraOrt = feld(this, QStringLiteral("Strasse,Ort"), "sayStraOrt", 375, 34, 225, 80);
    sayKost = feld(this, vz::kl::installationsWort("labKost", "Kostenstelle"), "sayKost", 10, 58, 260);
    auto *labText = new QLabel(QStringLiteral("Text"), this);
    labText->setGeometry(10, 84, 90, 20);
    edtText = new QPlainTextEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setReadOnly(true);
    edtText->setGeometry(100, 84, 580, 50);
    // The five columns must keep the order in which cursorfuellen joins the cells of a row.
    oleListbox = vz::auftrag::listeAnlegen(this, QStringLiteral("90,250,100,100,110"),
                                           {QStringLiteral("Art"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                            QStringLiteral("Satz"), QStringLiteral("Betrag")});
    oleListbox->setGeometry(10, 142, 670, 260);
    oleListbox->setColumnAlignment(5, Qt::AlignRight);
    int x = 10;
    // Each tuple carries the address of a member pointer, so that the loop can set the member
    // itself. The boxes are 105 wide at a step of 112: the sixth starts at 570 and ends at 675,
    // inside the form's width of 690.
    for (auto [ziel, text, name] : {std::tuple{&sayPersonal, "Personal", "sayPersonal"},
                                    std::tuple{&sayFuma, "Fzg./Masch.", "sayFuma"},
                                    std::tuple{&sayMaterial, "Material", "sayMaterial"},
                                    std::tuple{&sayFremd, "Fremdrech.", "sayFremd"},
                                    std::tuple{&sayZuschlag, "Zuschläge", "sayZuschlag"},
                                    std::tuple{&sayGesamt, "Gesamt", "sayGesamt"}}) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(x, 410, 105, 18);
        *ziel = new QLabel(this);
        (*ziel)->setObjectName(QString::fromLatin1(name));
        (*ziel)->setFrameShape(QFrame::Panel);
        (*ziel)->setFrameShadow(QFrame::Sunken);
        (*ziel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*ziel)->setGeometry(x, 430, 105, 20);
        x += 112;
    }
    butZurueck = new cmdbutton(this);
    butZurueck->setObjectName(QStringLiteral("butZurueck"));
    butZurueck->setCaption(QStringLiteral("\\<Zurück"));
    butZurueck->setGeometry(580, 460, 100, 26);
    butZurueck->setClick([this](bool) { Verlassen(); });
    resize(690, 496);
}

veauftuedi::~veauftuedi() = default;

bool veauftuedi::Init()
{
    if (!frmbasisform::Init())
        return false;
    butZurueck->setEnabled(nStatus >= 2);
    cursorfuellen();
    return true;
}

void veauftuedi::cursorfuellen()
{
    const auto s = datensitzung();
    // Without a session the fields stay blank; Init returns true all the same.
    if (!s)
        return;
    const QString nr = cAuft_Nr.trimmed();
    // The result is read by position below, so a column put in between shifts the indexes after
    // it. Columns 2, 7, 9, 11 and 14 are the presence flags. The left joins keep the booking's row
    // when a master row is absent.
    const auto r = s->query(vz::db::Query(
        // (a joined row's presence as a number: an absent text or number reads as empty, not null)
        QStringLiteral("SELECT d.\"text\", d.\"aart_nr\", CASE WHEN a.\"aart_nr\" IS NULL THEN 0 ELSE 1 END, a.\"bez\", "
                       "d.\"auftstatus\", d.\"dispdat\", d.\"obje_nr\", CASE WHEN o.\"obje_nr\" IS NULL THEN 0 ELSE 1 END, "
                       "o.\"bez\", CASE WHEN st.\"stra_nr\" IS NULL THEN 0 ELSE 1 END, st.\"bez\", "
                       "CASE WHEN ot.\"orts_nr\" IS NULL THEN 0 ELSE 1 END, ot.\"bez\", d.\"kost_nr\", "
                       "CASE WHEN k.\"kost_nr\" IS NULL THEN 0 ELSE 1 END, k.\"bez\" FROM {auftdisp} d "
                       "LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" "
                       "LEFT JOIN {obje} o ON o.\"obje_nr\" = d.\"obje_nr\" "
                       "LEFT JOIN {strasse} st ON st.\"stra_nr\" = d.\"stra_nr\" "
                       "LEFT JOIN {ortsteil} ot ON ot.\"orts_nr\" = d.\"orts_nr\" "
                       "LEFT JOIN {kost} k ON k.\"kost_nr\" = d.\"kost_nr\" "
                       "WHERE d.\"auft_nr\" = ? AND d.\"disp_nr\" = ?"),
        {nr, nDisp_Nr}));
    const auto t = [](const QVariant &v) { return v.toString().trimmed(); };
    // A failed query and an unknown booking both end in the else branch.
    if (r && !r->rows.isEmpty()) {
        const auto &z = r->rows.front();
        setWindowTitle(QStringLiteral("Leistungsübersicht für Auftrag ") + nr + QStringLiteral(" / ")
                       + QString::number(nDisp_Nr));
        edtText->setPlainText(z.value(0).toString());
        const auto da = [&z](int i) { return z.value(i).toInt() == 1; };
        // The number is padded to ten characters, so the name starts at the twelfth; a longer
        // number is kept whole and moves the name to the right.
        sayTaetigkeit->setText(!da(2) ? kFehlt : z.value(1).toString().leftJustified(10) + QLatin1Char(' ') + t(z.value(3)));
        sayStatus->setText(bhDispStatus(z.value(4).toInt()));
        const QDate d = z.value(5).toDate();
        sayDatum->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        sayObje->setText(!da(7) ? QString() : t(z.value(6)) + QLatin1Char(' ') + t(z.value(8)));
        QString straOrt = !da(9) ? QString() : t(z.value(10));
        if (da(11))
            straOrt += QStringLiteral(", ") + t(z.value(12));
        sayStraOrt->setText(straOrt);
        sayKost->setText(!da(14) ? QString() : t(z.value(13)) + QLatin1Char(' ') + t(z.value(15)));
    } else {
        edtText->setPlainText(kFehlt);
        sayTaetigkeit->setText(kFehlt);
        sayStatus->setText(kFehlt);
    }
    const QList<vz::auftrag::Leistungszeile> zeilen =
        vz::auftrag::leistungszeilenLesen(*s, nr, nDisp_Nr, lPersonenEinzeln);
    // Emptied first, so that a repeated call does not list the rows twice.
    oleListbox->ClearList();
    const QChar b = olelistbox::breakchar();
    for (const vz::auftrag::Leistungszeile &l : zeilen)
        oleListbox->AddItem(QStringList{l.kostenbez, l.bez.trimmed(), l.mengeText, l.satzText,
                                        mtZahlbild(l.egesamt, u"##,###,###.## €")}
                                .join(b));
    const vz::auftrag::Leistungssummen5 summen = vz::auftrag::kostenberechnen(zeilen);
    // The order of these fields must match the index in summen.art, from 0 for staff to 4 for
    // surcharges.
    QLabel *const felder[] = {sayPersonal, sayFuma, sayMaterial, sayFremd, sayZuschlag};
    for (int i = 0; i < 5; ++i)
        felder[i]->setText(mtZahlbild(summen.art[i], u"###,###.##"));
    sayGesamt->setText(mtZahlbild(summen.gesamt, u"###,###.##"));
}

void veauftuediAnmelden()
{
    // The arguments are taken by position. One left out reads as an empty value: no order number,
    // disposition 0, staff flag false. The form lives on the stack and is destroyed when the
    // lambda returns.
    vz::kl::formAnmelden(QStringLiteral("veauftuedi"), [](const QVariantList &a) {
        veauftuedi form(a.value(0).toString(), a.value(1).toInt(), a.value(2).toBool());
        vz::ui::formRunner().runModal(form);
    });
}
