#include "klassen/glgetlab/bloecke.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

template <typename T>
T *glied(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QGridLayout *raster(QWidget *w)
{
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    return g;
}

// A caption in front of its field in the next row of the grid.
void zeile(QGridLayout *g, QWidget *parent, const QString &caption, QWidget *feld, QWidget *zweites = nullptr)
{
    const int r = g->rowCount();
    g->addWidget(new labfuehrungstext(caption, parent), r, 0);
    if (zweites) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(feld);
        h->addWidget(zweites, 1);
        g->addLayout(h, r, 1);
    } else {
        g->addWidget(feld, r, 1);
    }
}

} // namespace

getanschrift::getanschrift(QWidget *parent) : QWidget(parent)
{
    getStrasse = glied<gettext30>(this, "getStrasse");
    getPlz = glied<gettext6>(this, "getPlz");
    getPlz->setMaske(QStringLiteral("99999"));
    getPlz->setFormat(QStringLiteral("KL"));
    getOrt = glied<gettext30>(this, "getOrt");
    getOrtsteil = glied<gettext30>(this, "getOrtsteil");
    QGridLayout *g = raster(this);
    zeile(g, this, QStringLiteral("Straße"), getStrasse);
    zeile(g, this, QStringLiteral("PLZ / Ort"), getPlz, getOrt);
    zeile(g, this, QStringLiteral("Ortsteil"), getOrtsteil);
}

getname1name2::getname1name2(QWidget *parent) : QWidget(parent)
{
    getName1 = glied<gettext30>(this, "getName1");
    getName2 = glied<gettext30>(this, "getName2");
    QGridLayout *g = raster(this);
    zeile(g, this, QStringLiteral("Name 1"), getName1);
    zeile(g, this, QStringLiteral("Name 2"), getName2);
}

gettelfax::gettelfax(QWidget *parent) : gettelfax(parent, false) {}

gettelfax::gettelfax(QWidget *parent, bool) : QWidget(parent)
{
    getTel1 = glied<gettext20>(this, "getTel1");
    getTel2 = glied<gettext20>(this, "getTel2");
    getFax = glied<gettext20>(this, "getFax");
    QGridLayout *g = raster(this);
    zeile(g, this, QStringLiteral("Tel. dienstl."), getTel1);
    zeile(g, this, QStringLiteral("Tel. privat"), getTel2);
    zeile(g, this, QStringLiteral("Fax dienstl."), getFax);
}

gettelfaxneu::gettelfaxneu(QWidget *parent) : gettelfax(parent, true)
{
    auto *g = static_cast<QGridLayout *>(layout());
    labMobil = new labrahmentext(QStringLiteral("Mobil"), this);
    labMobil->setObjectName(QStringLiteral("labMobil"));
    getTelMobil = glied<gettext20>(this, "getTelMobil");
    getEMail = glied<gettext50>(this, "getEMail");
    getEMail->setMaxLaenge(150);
    getInternet = glied<gettext50>(this, "getInternet");
    getInternet->setWert(QString::fromLatin1(vz::kl::internetVorgabe));
    const int r = g->rowCount();
    g->addWidget(labMobil, r, 0);
    g->addWidget(getTelMobil, r, 1);
    zeile(g, this, QStringLiteral("eMail"), getEMail);
    zeile(g, this, QStringLiteral("Internet"), getInternet);
}

getinternet::getinternet(QWidget *parent) : QWidget(parent)
{
    getInternet = glied<gettext50>(this, "getInternet");
    getInternet->setWert(QString::fromLatin1(vz::kl::internetVorgabe));
    getEMail = glied<gettext50>(this, "getEMail");
    QGridLayout *g = raster(this);
    zeile(g, this, QStringLiteral("Internet"), getInternet);
    zeile(g, this, QStringLiteral("eMail"), getEMail);
}

getcbocbo::getcbocbo(QWidget *parent) : QWidget(parent)
{
    getKey_nr = glied<getcombobox>(this, "getKey_nr");
    getBez = glied<getcombobox>(this, "getBez");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(getKey_nr);
    h->addWidget(getBez, 1);
}

getnumcbo::getnumcbo(QWidget *parent) : QWidget(parent)
{
    GetEingabe = glied<getnumerisch6>(this, "GetEingabe");
    GetEingabe->setMaske(QStringLiteral("XXXXXXXXXX"));
    GetAuswahl = glied<getcombobox>(this, "GetAuswahl");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(GetEingabe);
    h->addWidget(GetAuswahl, 1);
}

gettextcbo::gettextcbo(QWidget *parent) : QWidget(parent)
{
    GetAuswahl = glied<getcombobox>(this, "GetAuswahl");
    GetEingabe = glied<gettext6>(this, "GetEingabe");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(GetAuswahl, 1);
    h->addWidget(GetEingabe);
}

getblzkto::getblzkto(QWidget *parent) : QWidget(parent)
{
    GetBLZ = glied<getcombobox>(this, "GetBLZ");
    GetBLZ->setSpaltenbreiten(QStringLiteral("100,200"));
    GetBankBez = glied<getcombobox>(this, "GetBankBez");
    GetBankBez->setSpaltenbreiten(QStringLiteral("200,100"));
    GetBankBez->setGebundeneSpalte(2);
    getKto_Nr = glied<gettext10>(this, "getKto_Nr");
    QGridLayout *g = raster(this);
    zeile(g, this, QStringLiteral("Bank"), GetBLZ, GetBankBez);
    zeile(g, this, QStringLiteral("Kontonummer"), getKto_Nr);
}
