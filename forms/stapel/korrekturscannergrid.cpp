#include "forms/stapel/korrekturscannergrid.h"

#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/session.h"

#include <QVBoxLayout>

using vz::db::Status;

struct KorrekturScannerGrid::Impl {
    vz::db::Session *sitzung = nullptr;
    vz::stap::Scanregeln regeln;
    bool stundenMinuten = false;
    getgrid *grid = nullptr;
    int aktuell = -1;
};

KorrekturScannerGrid::KorrekturScannerGrid(vz::db::Session &sitzung, const vz::stap::Scanregeln &regeln,
                                           bool stundenMinuten, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    d->sitzung = &sitzung;
    d->regeln = regeln;
    d->stundenMinuten = stundenMinuten;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->grid = new getgrid(this);
    d->grid->setObjectName(QStringLiteral("GridStapel"));
    layout->addWidget(d->grid);
}

KorrekturScannerGrid::~KorrekturScannerGrid() = default;

void KorrekturScannerGrid::setStammauswahl(vz::stap::Stammauswahl) {}
void KorrekturScannerGrid::setDauerquellen(vz::stap::Dauerquellen) {}
void KorrekturScannerGrid::setHauptperson(const QString &) {}
Status KorrekturScannerGrid::neuLaden() { return {}; }
Status KorrekturScannerGrid::aktualisieren() { return {}; }
int KorrekturScannerGrid::aktuelleZeile() const { return d->aktuell; }
Status KorrekturScannerGrid::zeileSetzen(int) { return {}; }
qint64 KorrekturScannerGrid::satz(int) const { return -1; }
getgrid *KorrekturScannerGrid::grid() const { return d->grid; }
int KorrekturScannerGrid::spalte(const QString &) const { return -1; }
QString KorrekturScannerGrid::spaltenname(int) const { return {}; }
QString KorrekturScannerGrid::feld(int) const { return {}; }
int KorrekturScannerGrid::naechsteTabspalte(int, int) const { return -1; }
bool KorrekturScannerGrid::zelleVerlassen(int, const QString &, const QString &, Taste) { return true; }
void KorrekturScannerGrid::doppelklick(int, int, bool) {}
QColor KorrekturScannerGrid::zellfarbe(int, const QString &) const { return Qt::white; }
QColor KorrekturScannerGrid::textfarbe(int, const QString &) const { return Qt::black; }
Status KorrekturScannerGrid::fuellen() { return {}; }
