#include "forms/berichte/vekennzahl.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/austausch/kennzahlen.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtzeit.h"

#include <QLineEdit>

using vz::austausch::Auftragsart;

namespace {

constexpr int kSpalte0 = 110; // the first column of figures
constexpr int kSpaltenbreite = 75;
constexpr int kZeile = 24;

} // namespace

vekennzahl::vekennzahl(const QString &pcWas, QWidget *parent)
    : frmbasisform(QStringLiteral("vekennzahl"), parent), cWas(pcWas.trimmed().toUpper() == u"J" ? QStringLiteral("J") : QStringLiteral("K"))
{
    setObjectName(QStringLiteral("vekennzahl"));
    setWindowTitle(QStringLiteral("Kennzahlen"));
    cProgrammname = QStringLiteral("VETODO");
    // the installation record; the counts read the tables of the database
    vz::db::CursorObject info;
    info.name = QStringLiteral("Cursor1");
    info.database = vz::db::kDatabaseFile;
    info.cursorSource = QStringLiteral("info");
    info.readOnly = true;
    DataEnvironment().cursors() << info;

    // ---- orders
    int y = 10;
    labAuftrag = new labrahmentext(QStringLiteral(" Auftrag "), this);
    labAuftrag->setObjectName(QStringLiteral("labAuftrag"));
    labAuftrag->setGeometry(10, y, 500, 18);
    y += 22;
    const char *arten[] = {"Dauer", "Einzel", "Extern", "Vazido"};
    const char *kurz[] = {"Dauf", "Einzel", "Ext", "BH"};
    for (int a = 0; a < 4; ++a) {
        auto *l = new labfuehrungstext(QString::fromLatin1(arten[a]), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(kSpalte0 + a * kSpaltenbreite, y, kSpaltenbreite - 5, 18);
    }
    y += 20;
    const std::pair<const char *, const char *> zeilen[] = {
        {"Gesamt", "Gesamt"}, {"Angelegt", "Angelegt"}, {"in Arbeit", "InArbeit"}, {"Arb. erledigt", "ArbErl"},
        {"erledigt", "Erledigt"}};
    for (const auto &[caption, suffix] : zeilen) {
        auto *l = new labfuehrungstext(QString::fromUtf8(caption), this);
        l->setGeometry(20, y + 2, kSpalte0 - 25, 18);
        const bool gesamt = QByteArray(suffix) == "Gesamt";
        for (int a = 0; a < 4; ++a) {
            const QByteArray name = QByteArray(gesamt ? "Say" : "say") + kurz[a] + suffix;
            feld(name.constData(), kSpalte0 + a * kSpaltenbreite, y);
        }
        if (gesamt)
            feld("SayAuftGesamt", kSpalte0 + 4 * kSpaltenbreite + 10, y);
        y += kZeile;
    }
    // the orders that pass into the next year (mode "J")
    labFjahr = new labfuehrungstext(QStringLiteral("Aufträge"), this);
    labFjahr->setObjectName(QStringLiteral("labFjahr"));
    labFjahr->setGeometry(20, y + 2, kSpalte0 - 25, 18);
    labFjahrJahr = new labfuehrungstext(QString(), this);
    labFjahrJahr->setObjectName(QStringLiteral("labFjahrJahr"));
    labFjahrJahr->setGeometry(kSpalte0 + 4 * kSpaltenbreite + 10, y + 2, 60, 18);
    const char *fjahr[] = {"sayfjahrDauer", "sayfjahrEinzeln", "sayfjahrExtern", "sayfjahrVazido"};
    for (int a = 0; a < 4; ++a)
        feld(fjahr[a], kSpalte0 + a * kSpaltenbreite, y)->setVisible(false);
    labFjahr->setVisible(false);
    labFjahrJahr->setVisible(false);
    y += kZeile + 10;

    // ---- requests
    auto *anfr = new labrahmentext(QStringLiteral(" Anfragen "), this);
    anfr->setGeometry(10, y, 500, 18);
    y += 22;
    const std::pair<const char *, const char *> anfragen[] = {
        {"Gesamt", "SayAnfrGesamt"},         {"Angelegt", "SayAnfrAngelegt"},   {"Freigabe 1", "SayAnfrFrei1"},
        {"Freigabe 2", "SayAnfrFrei2"},      {"Übernommen", "SayAnfrUebernommen"}, {"In Arbeit", "SayAnfrInArbeit"},
        {"Erledigt", "SayAnfrErledigt"},     {"Abgelehnt", "SayAnfrAbgelehnt"}};
    for (int i = 0; i < 8; ++i) {
        const int x = 15 + (i % 4) * 130;
        const int zy = y + (i / 4) * kZeile;
        auto *l = new labfuehrungstext(QString::fromUtf8(anfragen[i].first), this);
        l->setGeometry(x, zy + 2, 84, 18);
        feld(anfragen[i].second, x + 85, zy)->setGeometry(x + 85, zy, 40, 22);
    }
    y += 2 * kZeile + 10;

    // ---- the period and the bookings
    auto *zeitraum = new labrahmentext(QStringLiteral(" Zeitraum "), this);
    zeitraum->setGeometry(10, y, 500, 18);
    y += 22;
    auto *von = new labfuehrungstext(QStringLiteral("von"), this);
    von->setGeometry(20, y + 2, 30, 18);
    getVonDatum = new getdatumkalender(this);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    getVonDatum->setGeometry(55, y, 120, 22);
    auto *bis = new labfuehrungstext(QStringLiteral("bis "), this);
    bis->setGeometry(195, y + 2, 30, 18);
    getBisDatum = new getdatumkalender(this);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    getBisDatum->setGeometry(230, y, 120, 22);
    connect(getVonDatum->getDatum, &geteingabefeld::bestaetigt, this, &vekennzahl::butAnzahl);
    connect(getBisDatum->getDatum, &geteingabefeld::bestaetigt, this, &vekennzahl::butAnzahl);
    y += kZeile + 4;
    LabHinweis = new labfuehrungstext(QString(), this);
    LabHinweis->setObjectName(QStringLiteral("LabHinweis"));
    LabHinweis->setGeometry(20, y, 400, 18);
    y += 22;
    const std::pair<const char *, const char *> buchungen[] = {{"Auftrag", "SayAnzDisp"},
                                                               {"Mitarbeiter", "SayAnzpers"},
                                                               {"KFZ/Masch.", "SayAnzFuma"},
                                                               {"Material", "SayAnzArti"},
                                                               {"Rg. Eingang", "sayAnzRg"}};
    for (int i = 0; i < 5; ++i) {
        const int x = kSpalte0 - 90 + i * 98;
        auto *l = new labfuehrungstext(QString::fromUtf8(buchungen[i].first), this);
        l->setGeometry(x, y, 90, 18);
        feld(buchungen[i].second, x, y + 18);
    }
    y += 18 + kZeile + 12;

    butweiterabbrechen1 = new butweiterabbrechen(this);
    butweiterabbrechen1->setObjectName(QStringLiteral("butweiterabbrechen1"));
    butweiterabbrechen1->setGeometry(310, y, 200, 26);
    butweiterabbrechen1->Command1->setVisible(false);
    butweiterabbrechen1->Command1->setEnabled(false);
    y += 36;
    resize(540, y);
}

QLineEdit *vekennzahl::feld(const char *name, int x, int y)
{
    auto *f = new QLineEdit(this);
    f->setObjectName(QString::fromLatin1(name));
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setGeometry(x, y, kSpaltenbreite - 5, 22);
    m_felder.insert(f->objectName(), f);
    return f;
}

QLineEdit *vekennzahl::anzeige(const QString &name) const
{
    return m_felder.value(name);
}

void vekennzahl::zeigen(const char *name, qint64 wert)
{
    if (QLineEdit *f = m_felder.value(QString::fromLatin1(name)))
        f->setText(mtZahlbild(double(wert), u"###,###"));
}

bool vekennzahl::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    auto ende = vz::austausch::geschaeftsjahresende(*sitzung);
    if (!ende) {
        glDatenfehler(ende.error());
        return false;
    }
    const int jahr = ende->isValid() ? ende->year() : QDate::currentDate().year();
    getVonDatum->getDatum->setDatum(QDate(jahr, 1, 1));
    getBisDatum->getDatum->setDatum(QDate(jahr, 12, 31));
    if (cWas == u"J") {
        setWindowTitle(QStringLiteral("Kennzahlen vor Jahresabschluß"));
        labAuftrag->setCaption(QStringLiteral("Aufträge %1").arg(jahr, 4, 10, QLatin1Char('0')));
        labFjahr->setVisible(true);
        labFjahrJahr->setCaption(QStringLiteral("%1").arg(jahr + 1, 4, 10, QLatin1Char('0')));
        labFjahrJahr->setVisible(true);
        for (const char *n : {"sayfjahrDauer", "sayfjahrEinzeln", "sayfjahrExtern", "sayfjahrVazido"})
            m_felder.value(QString::fromLatin1(n))->setVisible(true);
    }
    if (!auftraegeZeigen() || !anfragenZeigen())
        return false;
    butAnzahl();
    return true;
}

bool vekennzahl::auftraegeZeigen()
{
    auto k = vz::austausch::auftraegeZaehlen(*datensitzung());
    if (!k) {
        glDatenfehler(k.error());
        return false;
    }
    const std::pair<Auftragsart, const char *> arten[] = {
        {Auftragsart::Dauer, "Dauf"}, {Auftragsart::Einzel, "Einzel"}, {Auftragsart::Extern, "Ext"},
        {Auftragsart::Vazido, "BH"}};
    const char *fjahr[] = {"sayfjahrDauer", "sayfjahrEinzeln", "sayfjahrExtern", "sayfjahrVazido"};
    for (int i = 0; i < 4; ++i) {
        const auto &a = (*k)[arten[i].first];
        const QByteArray s = arten[i].second;
        zeigen(("Say" + s + "Gesamt").constData(), a.gesamt);
        zeigen(("say" + s + "Angelegt").constData(), a.angelegt);
        zeigen(("say" + s + "InArbeit").constData(), a.inArbeit);
        zeigen(("say" + s + "ArbErl").constData(), a.arbErledigt);
        zeigen(("say" + s + "Erledigt").constData(), a.erledigt);
        zeigen(fjahr[i], a.naechstesJahr());
    }
    zeigen("SayAuftGesamt", k->gesamt());
    return true;
}

bool vekennzahl::anfragenZeigen()
{
    auto k = vz::austausch::anfragenZaehlen(*datensitzung());
    if (!k) {
        glDatenfehler(k.error());
        return false;
    }
    zeigen("SayAnfrGesamt", k->gesamt);
    zeigen("SayAnfrAngelegt", k->angelegt);
    zeigen("SayAnfrFrei1", k->freigabe1);
    zeigen("SayAnfrFrei2", k->freigabe2);
    zeigen("SayAnfrUebernommen", k->uebernommen);
    zeigen("SayAnfrInArbeit", k->inArbeit);
    zeigen("SayAnfrErledigt", k->erledigt);
    zeigen("SayAnfrAbgelehnt", k->abgelehnt);
    return true;
}

void vekennzahl::butAnzahl()
{
    LabHinweis->setCaption(QStringLiteral("Anzahl Buchungen pro Kostenart."));
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    auto k = vz::austausch::buchungenZaehlen(*sitzung, getVonDatum->getDatum->datum(), getBisDatum->getDatum->datum());
    if (!k) {
        glDatenfehler(k.error());
        return;
    }
    zeigen("SayAnzDisp", k->auftrag);
    zeigen("SayAnzpers", k->mitarbeiter);
    zeigen("SayAnzFuma", k->fahrzeuge);
    zeigen("SayAnzArti", k->material);
    zeigen("sayAnzRg", k->rechnungen);
}

void vekennzahlAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vekennzahl"), [](const QVariantList &argumente) {
        vekennzahl form(argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
