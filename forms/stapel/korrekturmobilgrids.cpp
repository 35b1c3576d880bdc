#include "forms/stapel/korrekturmobilgrids.h"

#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/session.h"

#include <QColor>

struct KorrekturMobilGrids::Impl {
    vz::db::Session *sitzung = nullptr;
    vz::stap::Generation generation;
    vz::stap::Stapeleinstellungen e;
    vz::stap::Stammauswahl auswahl;
    getgrid *grids[4] = {};
};

KorrekturMobilGrids::KorrekturMobilGrids(vz::db::Session &sitzung, vz::stap::Generation generation,
                                         const vz::stap::Stapeleinstellungen &einstellungen, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    d->sitzung = &sitzung;
    d->generation = generation;
    d->e = einstellungen;
    for (getgrid *&g : d->grids)
        g = new getgrid(this);
}

KorrekturMobilGrids::~KorrekturMobilGrids() = default;

void KorrekturMobilGrids::setStammauswahl(vz::stap::Stammauswahl auswahl) { d->auswahl = std::move(auswahl); }
vz::db::Status KorrekturMobilGrids::neuLaden() { return {}; }
vz::db::Status KorrekturMobilGrids::aktualisieren() { return {}; }
int KorrekturMobilGrids::aktuelleZeile() const { return -1; }
vz::db::Status KorrekturMobilGrids::zeileSetzen(int) { return {}; }
double KorrekturMobilGrids::stapelsumme() const { return 0; }
getgrid *KorrekturMobilGrids::grid(Raster r) const { return d->grids[static_cast<int>(r)]; }
int KorrekturMobilGrids::spalte(Raster, const QString &) const { return -1; }
QString KorrekturMobilGrids::feld(Raster, int) const { return {}; }
bool KorrekturMobilGrids::zelleVerlassen(Raster, int, const QString &, const QString &, Taste) { return true; }
vz::db::Status KorrekturMobilGrids::rasterVerlassen(Raster) { return {}; }
QColor KorrekturMobilGrids::zellfarbe(Raster, int, const QString &) const { return QColor(255, 255, 255); }
