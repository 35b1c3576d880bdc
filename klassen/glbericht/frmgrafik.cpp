#include "klassen/glbericht/frmgrafik.h"

#include "klassen/glgetlab/getcombobox.h"

#include <QGridLayout>
#include <QLabel>

const QList<glGrafikArt> &glGrafikArten()
{
    static const QList<glGrafikArt> arten{
        {QStringLiteral("Balken"), 57},
        {QStringLiteral("Balken 3D"), 60},
        {QStringLiteral("Kreis 3D"), -4102},
        {QStringLiteral("Kreis 3D explodiert"), 70},
        {QStringLiteral("Kreis"), 5},
        {QStringLiteral("Kreis explodiert"), 69},
        {QStringLiteral("Säulen 3D"), -4100},
        {QStringLiteral("Säulen 3D gruppiert"), 54},
        {QStringLiteral("Säulen gruppiert"), 51},
    };
    return arten;
}

frmgrafik::frmgrafik(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    oleGrafik = new olegraph(this);
    Labfuehrungstext1 = new QLabel(QStringLiteral("Art der Grafik"), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labführungstext1"));
    getcboArt = new getcombobox(this);
    getcboArt->setObjectName(QStringLiteral("getcboArt"));
    // The text shown, the code hidden and bound.
    getcboArt->setSpaltenbreiten(QStringLiteral("150,0"));
    getcboArt->setGebundeneSpalte(2);
    getcboArt->setWertAlsZahl(true);
    QList<QList<QVariant>> zeilen;
    for (const glGrafikArt &a : glGrafikArten())
        zeilen.append({a.text, a.code});
    getcboArt->setZeilen(zeilen);
    getcboArt->setMaxVisibleItems(int(glGrafikArten().size()));
    Labfuehrungstext1->setBuddy(getcboArt);

    auto *raster = new QGridLayout(this);
    raster->addWidget(oleGrafik, 0, 0, 1, 3);
    raster->addWidget(Labfuehrungstext1, 1, 0);
    raster->addWidget(getcboArt, 1, 1);
    raster->setColumnStretch(2, 1);
}

int frmgrafik::artCode() const
{
    const int zeile = getcboArt->listIndex();
    return zeile == 0 ? 0 : getcboArt->liste(zeile, 2).toInt();
}

bool frmgrafik::setArtCode(int code)
{
    for (int zeile = 1; zeile <= getcboArt->zeilenzahl(); ++zeile)
        if (getcboArt->liste(zeile, 2).toInt() == code) {
            getcboArt->setListIndex(zeile);
            return true;
        }
    return false;
}
