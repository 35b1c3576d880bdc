#include "klassen/projekt/startmaskebasis.h"

#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/labels.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/glmeldung.h"

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPalette>
#include <QUrl>

namespace vz::kl {

namespace {

QHash<QString, FlyoutFabrik> &fabriken()
{
    static QHash<QString, FlyoutFabrik> f;
    return f;
}

QString schluessel(const QString &klasse)
{
    return klasse.trimmed().toLower();
}

} // namespace

void flyoutAnmelden(const QString &klasse, FlyoutFabrik fabrik)
{
    if (fabrik)
        fabriken().insert(schluessel(klasse), std::move(fabrik));
    else
        fabriken().remove(schluessel(klasse));
}

QWidget *flyoutErzeugen(const QString &klasse, QWidget *parent)
{
    const auto it = fabriken().constFind(schluessel(klasse));
    return it == fabriken().constEnd() ? nullptr : (*it)(parent);
}

bool flyoutBekannt(const QString &klasse)
{
    return fabriken().contains(schluessel(klasse));
}

QString herstellerSeite()
{
    return QStringLiteral("https://www.korva.de/");
}

} // namespace vz::kl

namespace {

constexpr int kEintragHoehe = 22;

void hintergrund(QWidget *w, const QColor &farbe)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}

// A picture of the picture folder on a label, stretched; the label keeps its
// background colour when the file is missing.
void bild(QLabel *label, const QString &datei)
{
    const QIcon icon = vz::kl::knopfBild(datei);
    if (icon.isNull())
        return;
    const QList<QSize> groessen = icon.availableSizes();
    const QSize groesse = groessen.isEmpty() ? QSize(800, 100) : groessen.first();
    label->setPixmap(icon.pixmap(groesse));
    label->setScaledContents(true);
}

} // namespace

// ---- startmaskeflyout -------------------------------------------------------------

startmaskeflyout::startmaskeflyout(const QString &klasse, int stufe, QWidget *parent)
    : QFrame(parent), m_klasse(klasse), m_stufe(stufe)
{
    setFrameShape(QFrame::NoFrame);
    // a shade lighter than the entry column, so that the panel stands out from it
    hintergrund(this, vz::kl::startmaskeMenuefarbe().lighter(115));
    setMouseTracking(true);
    hide();
    groesseAnpassen();
}

labstartmaske *startmaskeflyout::eintragAnlegen(const QString &name, const QString &caption,
                                               std::function<void()> klick, const QString &menue)
{
    auto *e = new labstartmaske(this);
    e->setObjectName(name);
    e->setCaption(caption);
    e->stufe = m_stufe;
    e->menue = menue;
    e->setGeometry(10, m_unten, breite - 20, kEintragHoehe);
    if (klick)
        connect(e, &labstartmaske::geklickt, this, std::move(klick));
    m_unten += kEintragHoehe;
    groesseAnpassen();
    return e;
}

void startmaskeflyout::trenner()
{
    auto *l = new linmenue(this);
    l->setGeometry(10, m_unten + 3, breite - 20, 2);
    m_unten += 8;
    groesseAnpassen();
}

void startmaskeflyout::groesseAnpassen()
{
    resize(breite, m_unten + 6);
}

labstartmaske *startmaskeflyout::eintrag(const QString &name) const
{
    return findChild<labstartmaske *>(name, Qt::FindDirectChildrenOnly);
}

QList<labstartmaske *> startmaskeflyout::eintraege() const
{
    return findChildren<labstartmaske *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- startmaskebasis ----------------------------------------------------------------

startmaskebasis::startmaskebasis(QWidget *parent) : QWidget(parent), m_eintragY(kopfHoehe + 40)
{
    setObjectName(QStringLiteral("Startmaske"));
    vz::kl::projektFlyoutsAnmelden();
    setAutoFillBackground(true);

    imgNavigation = new QLabel(this);
    imgNavigation->setObjectName(QStringLiteral("imgNavigation"));
    hintergrund(imgNavigation, vz::kl::startmaskeMenuefarbe());
    bild(imgNavigation, QStringLiteral("navigation.jpg"));

    imgKopf = new QLabel(this);
    imgKopf->setObjectName(QStringLiteral("imgKopf"));
    hintergrund(imgKopf,
                vz::kl::einstellungsfarbe(QStringLiteral("startmaske_kopffarbe")).value_or(QColor(250, 170, 80)));
    bild(imgKopf, QStringLiteral("kopf.jpg"));

    labKopf = new labfuehrungstext(QStringLiteral("KORVA Vazido"), this);
    labKopf->setObjectName(QStringLiteral("labKopf"));
    QFont gross = labKopf->font();
    gross.setPointSize(gross.pointSize() + 8);
    gross.setBold(true);
    labKopf->setFont(gross);

    Labfuehrungstext1 = new labfuehrungstext(QString(), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labfuehrungstext1"));
    QFont mittel = Labfuehrungstext1->font();
    mittel.setPointSize(mittel.pointSize() + 3);
    Labfuehrungstext1->setFont(mittel);

    labUser = new labfuehrungstext(QStringLiteral("Benutzer"), this);
    labUser->setObjectName(QStringLiteral("labUser"));
    labUser->setWordWrap(true);

    hllabKorva = new QLabel(this);
    hllabKorva->setObjectName(QStringLiteral("hllabKorva"));
    const QString adresse = vz::kl::herstellerSeite();
    hllabKorva->setText(QUrl(adresse).host());
    hllabKorva->setCursor(Qt::PointingHandCursor);
    QFont link = hllabKorva->font();
    link.setUnderline(true);
    hllabKorva->setFont(link);
    hllabKorva->installEventFilter(this);

    linAuswahl = new linmenue(this);
    linAuswahl->setObjectName(QStringLiteral("linAuswahl"));
    linAuswahl->setLineWidth(4);
    linAuswahl->setFixedHeight(4);
    linAuswahl->hide();
    linAuswahl2 = new linmenue(this);
    linAuswahl2->setObjectName(QStringLiteral("linAuswahl2"));
    linAuswahl2->setLineWidth(4);
    linAuswahl2->setFixedHeight(4);
    linAuswahl2->hide();

    if (parent) {
        m_fenster = parent;
        parent->installEventFilter(this);
        if (!qobject_cast<QMainWindow *>(parent))
            setGeometry(parent->rect());
    }
    Resize();
}

startmaskebasis::~startmaskebasis()
{
    if (m_fenster)
        m_fenster->removeEventFilter(this);
}

QWidget *startmaskebasis::Menue2() const
{
    return findChild<QWidget *>(QStringLiteral("Menue2"), Qt::FindDirectChildrenOnly);
}

QWidget *startmaskebasis::Menue3() const
{
    return findChild<QWidget *>(QStringLiteral("Menue3"), Qt::FindDirectChildrenOnly);
}

void startmaskebasis::ueberLinkHalten(QWidget *panel) const
{
    const int grenze = hllabKorva->y();
    if (panel->y() + panel->height() > grenze)
        panel->move(panel->x(), grenze - 10 - panel->height());
}

void startmaskebasis::Menue1_MouseMove(const QString &klasse, int top, int height)
{
    if (Menue2())
        return;
    QWidget *panel = vz::kl::flyoutErzeugen(klasse, this);
    if (!panel)
        return;
    panel->setObjectName(QStringLiteral("Menue2"));
    const int linie = top + height;
    linAuswahl->setGeometry(linieLinks, linie, flyoutLinks - linieLinks, linAuswahl->height());
    panel->move(flyoutLinks, linie - 1);
    ueberLinkHalten(panel);
    linAuswahl->show();
    linAuswahl->raise();
    panel->show();
    panel->raise();
}

void startmaskebasis::Menue2_MouseMove(const QString &klasse, int top, int height, int left)
{
    if (Menue3())
        return;
    QWidget *erste = Menue2();
    QWidget *panel = vz::kl::flyoutErzeugen(klasse, this);
    if (!panel)
        return;
    panel->setObjectName(QStringLiteral("Menue3"));
    const int linie = top + height;
    const int links = left + (erste ? erste->width() : 0) + 20;
    linAuswahl2->setGeometry(left + 1, linie, links - (left + 1), linAuswahl2->height());
    panel->move(links, linie);
    ueberLinkHalten(panel);
    linAuswahl2->show();
    linAuswahl2->raise();
    panel->show();
    panel->raise();
}

void startmaskebasis::flyoutsSchliessen()
{
    for (const char *name : {"Menue3", "Menue2"}) {
        if (QWidget *p = findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
            p->hide();
            p->setObjectName(QString());
            p->deleteLater();
        }
    }
    linAuswahl->hide();
    linAuswahl2->hide();
}

void startmaskebasis::Resize()
{
    const int b = width();
    const int h = height();
    imgKopf->setGeometry(0, 0, b, kopfHoehe);
    imgNavigation->setGeometry(0, kopfHoehe, flyoutLinks, qMax(0, h - kopfHoehe));
    labKopf->setGeometry(linieLinks, 14, qMax(100, b - 2 * linieLinks - 260), 36);
    Labfuehrungstext1->setGeometry(linieLinks, 54, 400, 26);
    labUser->setGeometry(linieLinks, kopfHoehe + 6, flyoutLinks - linieLinks - 6, 30);
    hllabKorva->setGeometry(linieLinks, qMax(kopfHoehe, h - 34), flyoutLinks - linieLinks, 20);
    imgKopf->lower();
    imgNavigation->lower();
}

labstartmaske *startmaskebasis::hauptEintrag(const QString &name, const QString &caption, const QString &menue,
                                            std::function<void()> klick)
{
    auto *e = new labstartmaske(this);
    e->setObjectName(name);
    e->setCaption(caption);
    e->stufe = 1;
    e->menue = menue;
    e->setGeometry(linieLinks, m_eintragY, flyoutLinks - linieLinks, kEintragHoehe);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + 1);
    e->setFont(f);
    if (klick)
        connect(e, &labstartmaske::geklickt, this, std::move(klick));
    m_eintragY += kEintragHoehe + 4;
    return e;
}

void startmaskebasis::eintragsLuecke(int pixel)
{
    m_eintragY += pixel;
}

labstartmaske *startmaskebasis::eintrag(const QString &name) const
{
    return findChild<labstartmaske *>(name, Qt::FindDirectChildrenOnly);
}

void startmaskebasis::linkGeklickt()
{
    const QUrl url(vz::kl::herstellerSeite() + QStringLiteral("index02.html"));
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(url);
    if (!u.ok && !u.fehler.isEmpty())
        glFehler(u.fehler);
}

bool startmaskebasis::eventFilter(QObject *watched, QEvent *event)
{
    // on a main window the mask is its central widget, which the window sizes;
    // on any other parent it takes the parent's full size
    if (watched == m_fenster && event->type() == QEvent::Resize && !qobject_cast<QMainWindow *>(m_fenster))
        setGeometry(m_fenster->rect());
    if (watched == hllabKorva && event->type() == QEvent::MouseButtonRelease)
        linkGeklickt();
    return QWidget::eventFilter(watched, event);
}

void startmaskebasis::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Resize();
}
