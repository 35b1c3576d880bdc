#include "klassen/glgetlab/getzeitraum.h"

#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/core/clock.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QGridLayout>

namespace {
// The empty date is earlier than every date.
bool frueher(const QDate &a, const QDate &b)
{
    if (!a.isValid())
        return b.isValid();
    return b.isValid() && a < b;
}
} // namespace

template <typename F>
void getzeitraum::schritt(F &&f)
{
    ++m_tiefe;
    f();
    if (--m_tiefe == 0)
        aktion();
}

getzeitraum::getzeitraum(QWidget *parent, const QString &initzeitraum)
    : QWidget(parent), m_init(initzeitraum.trimmed().toUpper())
{
    const QDate heute = vz::Clock::today();
    const QDate aktu = ProjektUmgebung().date(QStringLiteral("Aktujahr"));
    m_aktuJahr = aktu.isValid() ? aktu : heute;

    // The members, with their own creation code: the platform's disabled
    // colours, the initial period.
    Getdatumkalendervon = new getdatumkalender(this);
    Getdatumkalendervon->setObjectName(QStringLiteral("Getdatumkalendervon"));
    Getdatumkalenderbis = new getdatumkalender(this);
    Getdatumkalenderbis->setObjectName(QStringLiteral("Getdatumkalenderbis"));
    getMonatVon = new getcbomonat(this);
    getMonatVon->setObjectName(QStringLiteral("getMonatVon"));
    getMonatBis = new getcbomonat(this);
    getMonatBis->setObjectName(QStringLiteral("getMonatBis"));
    for (QWidget *w : {static_cast<QWidget *>(Getdatumkalendervon->getDatum),
                       static_cast<QWidget *>(Getdatumkalenderbis->getDatum), static_cast<QWidget *>(getMonatVon),
                       static_cast<QWidget *>(getMonatBis)})
        vz::kl::plattformFarben(w);

    const QDate monatErster(m_aktuJahr.year(), heute.month(), 1);
    QDate von, bis;
    if (m_init == u"J") {
        von = m_aktuJahr.addMonths(-12).addDays(1);
        bis = m_aktuJahr;
        getMonatVon->setMonat(1);
        getMonatBis->setMonat(12);
    } else if (m_init == u"T") {
        von = bis = heute;
        getMonatVon->setMonat(heute.month());
        getMonatBis->setMonat(heute.month());
    } else {
        von = monatErster;
        bis = glEomDatum(monatErster);
        getMonatVon->setMonat(heute.month());
        getMonatBis->setMonat(heute.month());
    }
    Getdatumkalendervon->getDatum->setWert(von);
    Getdatumkalenderbis->getDatum->setWert(bis);

    getJahr = new getcombobox(this);
    getJahr->setObjectName(QStringLiteral("getJahr"));
    getJahr->setSpaltenbreiten(QStringLiteral("120"));
    getJahr->darfleersein = false;
    QStringList jahre;
    for (int j = 1997; j <= heute.year() + 7; ++j)
        jahre << QString::number(j);
    getJahr->setWerteliste(jahre.join(u','));
    setJahr(m_aktuJahr.year());

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new labfuehrungstext(QStringLiteral("Datum"), this), 0, 0);
    g->addWidget(Getdatumkalendervon, 0, 1);
    g->addWidget(new labfuehrungstext(QStringLiteral("bis"), this), 0, 2);
    g->addWidget(Getdatumkalenderbis, 0, 3);
    g->addWidget(new labfuehrungstext(QStringLiteral("Monat"), this), 1, 0);
    g->addWidget(getMonatVon, 1, 1);
    g->addWidget(new labfuehrungstext(QStringLiteral("bis"), this), 1, 2);
    g->addWidget(getMonatBis, 1, 3);
    g->addWidget(new labfuehrungstext(QStringLiteral("Jahr"), this), 1, 4);
    g->addWidget(getJahr, 1, 5);

    const auto aktionNachEingabe = [this] { schritt([] {}); };
    for (geteingabefeld *d : {static_cast<geteingabefeld *>(Getdatumkalendervon->getDatum),
                              static_cast<geteingabefeld *>(Getdatumkalenderbis->getDatum)})
        connect(d, &geteingabefeld::interaktivGeaendert, this, aktionNachEingabe);
    for (getcombobox *c : {static_cast<getcombobox *>(getMonatVon), static_cast<getcombobox *>(getMonatBis), getJahr})
        connect(c, &getcombobox::interaktivGeaendert, this, aktionNachEingabe);
    connect(Getdatumkalendervon->getDatum, &geteingabefeld::bestaetigt, this, [this] { vonBestaetigt(); });
    connect(Getdatumkalenderbis->getDatum, &geteingabefeld::bestaetigt, this, [this] { bisBestaetigt(); });
    // A month combo left without another month rewrites no date the user
    // typed; a choice in the list (or a new month) does.
    connect(getMonatVon, &getcombobox::bestaetigt, this, [this] {
        if (getMonatVon->monat() != m_monatVonGemerkt) {
            m_monatVonGemerkt = getMonatVon->monat();
            monatVonBestaetigt();
        }
    });
    connect(getMonatBis, &getcombobox::bestaetigt, this, [this] {
        if (getMonatBis->monat() != m_monatBisGemerkt) {
            m_monatBisGemerkt = getMonatBis->monat();
            monatBisBestaetigt();
        }
    });
    connect(getMonatVon, &getcombobox::interaktivGeaendert, this, [this] { m_monatVonGemerkt = -1; });
    connect(getMonatBis, &getcombobox::interaktivGeaendert, this, [this] { m_monatBisGemerkt = -1; });
    connect(getJahr, &getcombobox::bestaetigt, this, [this] { jahrBestaetigt(); });
    for (QWidget *w : {static_cast<QWidget *>(getMonatVon), static_cast<QWidget *>(getMonatBis),
                       static_cast<QWidget *>(getJahr)})
        w->installEventFilter(this);
}

QDate getzeitraum::von() const
{
    return Getdatumkalendervon->getDatum->datum();
}

QDate getzeitraum::bis() const
{
    return Getdatumkalenderbis->getDatum->datum();
}

int getzeitraum::jahr() const
{
    return getJahr->listIndex() > 0 ? getJahr->wert().toString().toInt() : 0;
}

void getzeitraum::setVon(const QDate &d)
{
    Getdatumkalendervon->getDatum->wertSchreiben(d);
}

void getzeitraum::setBis(const QDate &d)
{
    Getdatumkalenderbis->getDatum->wertSchreiben(d);
}

void getzeitraum::setJahr(int jahr)
{
    getJahr->setWert(QString::number(jahr));
    m_jahrGemerkt = getJahr->wert().toString();
}

void getzeitraum::aktion()
{
    if (beiAktion)
        beiAktion();
    emit geaendert();
}

void getzeitraum::vonBestaetigt()
{
    schritt([this] {
        const QDate v = von();
        if (frueher(bis(), v)) {
            setBis(v);
            bisBestaetigt();
        }
        if (v.isValid()) {
            setJahr(v.year());
            getMonatVon->setMonat(v.month());
        }
    });
}

void getzeitraum::bisBestaetigt()
{
    schritt([this] {
        const QDate b = bis();
        if (frueher(b, von())) {
            setVon(b);
            vonBestaetigt();
        }
        if (b.isValid())
            getMonatBis->setMonat(b.month());
    });
}

void getzeitraum::monatVonBestaetigt()
{
    schritt([this] {
        const int m = getMonatVon->monat();
        const int j = jahr();
        if (m < 1 || m > 12 || j <= 0)
            return;
        setVon(QDate(j, m, 1));
        if (getMonatBis->monat() < m) {
            getMonatBis->setMonat(m);
            monatBisBestaetigt();
        }
    });
}

void getzeitraum::monatBisBestaetigt()
{
    schritt([this] {
        const int m = getMonatBis->monat();
        const int j = jahr();
        if (m < 1 || m > 12 || j <= 0)
            return;
        setBis(glEomDatum(QDate(j, m, 1)));
        if (getMonatVon->monat() > m) {
            getMonatVon->setMonat(m);
            monatVonBestaetigt();
        }
    });
}

void getzeitraum::jahrBestaetigt()
{
    const QString jetzt = getJahr->wert().toString();
    if (jetzt == m_jahrGemerkt)
        return;
    m_jahrGemerkt = jetzt;
    schritt([this] {
        getMonatVon->setMonat(1);
        getMonatBis->setMonat(12);
        monatVonBestaetigt();
        monatBisBestaetigt();
    });
}

bool getzeitraum::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == getJahr)
            m_jahrGemerkt = getJahr->wert().toString();
        else if (o == getMonatVon)
            m_monatVonGemerkt = getMonatVon->monat();
        else if (o == getMonatBis)
            m_monatBisGemerkt = getMonatBis->monat();
    }
    return QWidget::eventFilter(o, e);
}
