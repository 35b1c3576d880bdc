#include "platform/uiwidgets/sizer.h"

#include "platform/uiwidgets/olelistbox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

const char *const EigeneInhalte = "vazidoSizerEigeneInhalte";

// INT(x + 0.5): the nearest whole number, halves upward, as the measures are set.
int ganz(double x)
{
    return static_cast<int>(std::trunc(x + 0.5));
}

bool istName(const QWidget *w, const char *name)
{
    return w->objectName().trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool inLayout(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && inLayout(item->layout(), w))
            return true;
    }
    return false;
}

// A control whose place its parent's layout (or splitter) decides.
bool platziertVonLayout(const QWidget *w)
{
    const QWidget *eltern = w->parentWidget();
    if (!eltern)
        return false;
    if (qobject_cast<const QSplitter *>(eltern))
        return true;
    return eltern->layout() && inLayout(eltern->layout(), w);
}

bool istLinie3d(const QWidget *w)
{
    const auto *f = qobject_cast<const QFrame *>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
        && f->frameShadow() != QFrame::Plain;
}

QTabBar::Shape reiterForm(const QTabWidget *tw)
{
    const bool rund = tw->tabShape() == QTabWidget::Rounded;
    switch (tw->tabPosition()) {
    case QTabWidget::South: return rund ? QTabBar::RoundedSouth : QTabBar::TriangularSouth;
    case QTabWidget::West: return rund ? QTabBar::RoundedWest : QTabBar::TriangularWest;
    case QTabWidget::East: return rund ? QTabBar::RoundedEast : QTabBar::TriangularEast;
    case QTabWidget::North: break;
    }
    return rund ? QTabBar::RoundedNorth : QTabBar::TriangularNorth;
}

// The page area of a tab widget at its present size and tab font, as its style
// lays it out (also while the tab widget is hidden and not yet laid out).
QSize seitenflaeche(const QTabWidget *tw)
{
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(tw);
    opt.rect = QRect(QPoint(0, 0), tw->size());
    opt.shape = reiterForm(tw);
    opt.lineWidth = tw->documentMode() ? 0 : tw->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tw);
    QSize reiter = tw->tabBar()->isHidden() ? QSize(0, 0) : tw->tabBar()->sizeHint();
    const bool waagerecht = tw->tabPosition() == QTabWidget::North || tw->tabPosition() == QTabWidget::South;
    if (waagerecht)
        reiter.setWidth(std::min(reiter.width(), tw->width()));
    else
        reiter.setHeight(std::min(reiter.height(), tw->height()));
    opt.tabBarSize = reiter;
    return tw->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, tw).size();
}

double sechsStellen(double x)
{
    return std::round(x * 1e6) / 1e6;
}

} // namespace

sizer *sizer::anlegen(QWidget *form, const QString &resizeEinstellung)
{
    const QString wert = resizeEinstellung.trimmed();
    if (!form || wert == QLatin1String("0"))
        return nullptr;
    return new sizer(form, wert == QLatin1String("1"));
}

sizer::sizer(QWidget *form, bool automatisch)
    : QWidget(form)
    , m_form(form)
    , m_automatisch(automatisch)
{
    setObjectName(QStringLiteral("sizer"));
    resize(14, 14);
    raise();
    // The designed size is the one the form is first shown with. Showing
    // gives a form never sized explicitly the size its contents ask for, and
    // a form laid out by a layout the size its layout sets; both are taken
    // now, or the size before would count as designed and the first show as
    // a shrink of every font.
    if (!form->isVisible()) {
        const bool eigeneGroesse = form->isWindow() || !form->parentWidget()->layout();
        if (eigeneGroesse && !form->testAttribute(Qt::WA_Resized)) {
            form->adjustSize();
        } else if (QLayout *l = form->layout()) {
            form->ensurePolished();
            l->activate();
        }
    }
    m_gezeigt = form->isVisible();
    entwerfen();
    form->installEventFilter(this);
}

sizer::~sizer() = default;

void sizer::entwerfen()
{
    setpos();
    m_resizewidth = m_oldwidth = m_form->width();
    m_resizeheight = m_oldheight = m_form->height();
    m_basis.clear();
    m_suchen = m_suchenbis = QRect();
    m_suchenGemessen = m_suchenbisGemessen = false;
    // The user cannot make the form smaller than half its designed size.
    m_form->setMinimumSize(m_resizewidth / 2, m_resizeheight / 2);
}

sizer::Entwurf::Entwurf(sizer *s)
    : m_sizer(s)
{
    if (m_sizer)
        ++m_sizer->m_entwuerfe;
}

sizer::Entwurf::~Entwurf()
{
    if (m_sizer && --m_sizer->m_entwuerfe == 0)
        m_sizer->entwerfen();
}

bool sizer::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_form) {
        if (event->type() == QEvent::Show) {
            m_gezeigt = true;
        } else if (event->type() == QEvent::Resize && m_entwuerfe == 0) {
            // a size taken before the first show (delivered as it shows) is designed
            if (!m_gezeigt)
                entwerfen();
            else if (m_automatisch)
                frmresize();
        }
    }
    return QWidget::eventFilter(objekt, event);
}

void sizer::setpos()
{
    const QWidget *form = parentWidget();
    if (!form)
        return;
    move(form->width() - width() + 1, form->height() - height() + 1);
    hide();
}

void sizer::eigeneInhalte(QWidget *control)
{
    if (control)
        control->setProperty(EigeneInhalte, true);
}

int sizer::textbreite(const QFont &font, const QString &text, int rand, double bisFaktor)
{
    // At width factor w the text needs T ((3w + 1) / 4 + 0.5 / P) of w W - 2 rand; the need per designed pixel
    // is greatest at the smallest factor a, so W = (T ((3a + 1) / 4 + 0.5 / P) + 2 rand) / a, and a pixel of
    // rounding.
    const double a = std::clamp(bisFaktor, 0.5, 1.0);
    const double punkte = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    const double t = QFontMetricsF(font).horizontalAdvance(text);
    return static_cast<int>(std::ceil((t * ((3 * a + 1) / 4 + 0.5 / punkte) + 2 * rand) / a)) + 1;
}

QString sizer::widthcalc(const QString &lc, double lnw, int lncols, int scrollbarBreite)
{
    if (lnw == 1.0 || lncols == 0)
        return lc;
    if (scrollbarBreite < 0)
        scrollbarBreite = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double c = (6.0 + scrollbarBreite) / lncols;
    QStringList aus;
    for (const QString &teil : lc.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double n = teil.trimmed().toDouble(&ok);
        if (!ok || n == 0.0)
            aus.append(QStringLiteral("0"));
        else
            aus.append(QString::number(static_cast<qint64>(std::round((n + c) * lnw - c))));
    }
    return aus.join(QLatin1Char(','));
}

void sizer::frmresize()
{
    if (m_laeuft || !m_form || m_entwuerfe > 0)
        return;
    const int breite = m_form->width();
    const int hoehe = m_form->height();
    if (breite == m_oldwidth && hoehe == m_oldheight)
        return;
    m_oldwidth = breite;
    m_oldheight = hoehe;
    if (m_resizewidth <= 0 || m_resizeheight <= 0)
        return; // a form without a designed size has nothing to scale from

    m_laeuft = true;
    m_h = static_cast<double>(hoehe) / m_resizeheight;
    m_w = static_cast<double>(breite) / m_resizewidth;
    if (!m_fontsizing) {
        m_f = 1.0;
    } else {
        const double hs = m_h > 1 ? m_h : (2 * m_h + 1) / 3;
        const double ws = m_w > 1 ? m_w : (3 * m_w + 1) / 4;
        m_f = std::min(hs, ws);
    }
    // All measures are taken before anything changes: a font set on a
    // container reaches the controls inside it that have none of their own.
    const QList<QWidget *> oben = inhalte(m_form);
    for (QWidget *w : oben)
        besuchen(w, Durchgang::Messen);
    for (QWidget *w : oben)
        besuchen(w, Durchgang::Aendern);
    setpos();
    m_laeuft = false;
}

QList<QWidget *> sizer::inhalte(QWidget *w) const
{
    QList<QWidget *> aus;
    if (w != m_form) {
        if (w->property(EigeneInhalte).toBool() || qobject_cast<olelistbox *>(w))
            return aus;
        if (auto *tw = qobject_cast<QTabWidget *>(w)) {
            for (int i = tw->count() - 1; i >= 0; --i)
                if (QWidget *seite = tw->widget(i))
                    aus.append(seite);
            return aus;
        }
        if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<QLabel *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QProgressBar *>(w)
            || qobject_cast<QTabBar *>(w) || qobject_cast<QCalendarWidget *>(w) || qobject_cast<QMenuBar *>(w)
            || qobject_cast<QToolBar *>(w) || qobject_cast<QStatusBar *>(w))
            return aus;
    }
    const QObjectList kinder = w->children();
    for (auto it = kinder.crbegin(); it != kinder.crend(); ++it) {
        auto *kind = qobject_cast<QWidget *>(*it);
        if (kind && !kind->isWindow() && kind != this)
            aus.append(kind);
    }
    return aus;
}

bool sizer::ausgelassen(const QWidget *w) const
{
    static const char *const namen[] = {"nogetDummy", "oleTips", "sharpToolbar", "cmdAwInfo", "labAwInfo",
                                        "tbDrucken", "Cmddrucken1", "Cmdvorschau1", "Cmdexcel1", "Cmdexport1",
                                        "Cmdpdf1"};
    return std::any_of(std::begin(namen), std::end(namen), [w](const char *n) { return istName(w, n); });
}

void sizer::besuchen(QWidget *w, Durchgang d)
{
    if (d == Durchgang::Messen)
        messen(w);
    else
        aendern(w);

    if (qobject_cast<QTabWidget *>(w) && d == Durchgang::Aendern && m_basis.contains(w)
        && !m_basis.value(w).ausgelassen) {
        // The pages' contents scale by the page area of this tab widget.
        const double vorW = m_w, vorH = m_h;
        const Basis &b = m_basis[w];
        const QSize jetzt = seitenflaeche(static_cast<QTabWidget *>(w));
        if (b.seite.width() > 0 && b.seite.height() > 0) {
            m_w = static_cast<double>(jetzt.width()) / b.seite.width();
            m_h = static_cast<double>(jetzt.height()) / b.seite.height();
        }
        for (QWidget *kind : inhalte(w))
            besuchen(kind, d);
        m_w = sechsStellen(vorW);
        m_h = sechsStellen(vorH);
        return;
    }
    for (QWidget *kind : inhalte(w))
        besuchen(kind, d);
}

sizer::FontMass sizer::basisFont(const QWidget *traeger, const QWidget *objekt) const
{
    // A control without a font of its own shows its container's font: its base
    // is the container's base, not what the container shows after scaling.
    if (!traeger->testAttribute(Qt::WA_SetFont)) {
        for (const QWidget *p = objekt->parentWidget(); p && p != m_form; p = p->parentWidget()) {
            const auto it = m_basis.constFind(p);
            if (it != m_basis.cend() && (it->font.punkte > 0 || it->font.pixel > 0))
                return it->font;
        }
    }
    FontMass m;
    const QFont f = traeger->font();
    if (f.pointSizeF() > 0)
        m.punkte = f.pointSizeF();
    else
        m.pixel = f.pixelSize();
    return m;
}

int sizer::spaltenbasis(Basis &b, int spalte, int jetzt)
{
    // A column the list gained after its widths were taken is measured when the
    // sizer first meets it, in designed coordinates like every other control.
    while (b.spalten.size() <= spalte)
        b.spalten.append(-1);
    if (b.spalten.at(spalte) < 0)
        b.spalten[spalte] = jetzt;
    return b.spalten.at(spalte);
}

void sizer::messen(QWidget *w)
{
    if (m_basis.contains(w))
        return;
    Basis b;
    b.ausgelassen = ausgelassen(w);
    if (b.ausgelassen) {
        // A control that places itself keeps its font too, even when its
        // container's font scales.
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(w->font());
    } else {
        b.geometrie = w->geometry();
        b.font = basisFont(w, w);
        if (auto *liste = qobject_cast<olelistbox *>(w)) {
            QWidget *ansicht = liste->ansicht();
            b.font = basisFont(ansicht, w);
            const bool eigene = ansicht->testAttribute(Qt::WA_SetFont);
            const auto mass = [](const QFont &f) {
                FontMass m;
                if (f.pointSizeF() > 0)
                    m.punkte = f.pointSizeF();
                else
                    m.pixel = f.pixelSize();
                return m;
            };
            b.kopfFont = eigene ? mass(liste->HeaderFont()) : b.font;
            b.unterFont = eigene ? mass(liste->SubTextFont()) : b.font;
            for (int c = 1; c <= liste->ColumnCount(); ++c)
                b.spalten.append(liste->ColumnWidth(c));
        } else if (auto *tabelle = qobject_cast<QTableView *>(w)) {
            for (int c = 0; c < tabelle->horizontalHeader()->count(); ++c)
                b.spalten.append(tabelle->horizontalHeader()->sectionSize(c));
            b.zeilenHoehe = tabelle->verticalHeader()->defaultSectionSize();
        } else if (auto *tw = qobject_cast<QTabWidget *>(w)) {
            b.seite = seitenflaeche(tw);
            if (tw->tabBar()->testAttribute(Qt::WA_SetFont))
                b.reiterFont = basisFont(tw->tabBar(), tw->tabBar());
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            b.rand = le->textMargins().left();
        }
        const QVariant breiten = w->property("ColumnWidths");
        if (!qobject_cast<olelistbox *>(w) && breiten.isValid() && breiten.canConvert<QString>())
            b.spaltenText = breiten.toString();

        if (istName(w, "getVonWasDenn") && !m_suchenGemessen) {
            m_suchen = b.geometrie;
            m_suchenGemessen = true;
        } else if (istName(w, "getBisWasDenn") && !m_suchenbisGemessen) {
            m_suchenbis = b.geometrie;
            m_suchenbisGemessen = true;
        }
    }
    m_basis.insert(w, b);
    connect(w, &QObject::destroyed, this, [this](QObject *o) { m_basis.remove(o); });
}

void sizer::fontSetzen(QWidget *w, const FontMass &basis, bool ganzzahlig) const
{
    QFont f = w->font();
    if (basis.punkte > 0) {
        double groesse = basis.punkte;
        if (m_f != 1.0)
            groesse = ganzzahlig ? std::max(1, ganz(basis.punkte * m_f)) : basis.punkte * m_f;
        f.setPointSizeF(groesse);
    } else if (basis.pixel > 0) {
        f.setPixelSize(m_f != 1.0 ? std::max(1, ganz(basis.pixel * m_f)) : basis.pixel);
    } else {
        return;
    }
    w->setFont(f);
}

void sizer::aendern(QWidget *w)
{
    const auto it = m_basis.find(w);
    if (it == m_basis.end() || it->ausgelassen)
        return;
    Basis &b = *it;

    // Fonts before the place, as a tab widget's tab height decides its page
    // area; a list's fonts after it, because every size change of a list sets
    // its subtext font by its own rule.
    auto *liste = qobject_cast<olelistbox *>(w);
    if (!liste) {
        fontSetzen(w, b.font, true);
        if (auto *tw = qobject_cast<QTabWidget *>(w); tw && (b.reiterFont.punkte > 0 || b.reiterFont.pixel > 0))
            fontSetzen(tw->tabBar(), b.reiterFont, true);
    }

    if (!platziertVonLayout(w)) {
        QRect g = b.geometrie;
        if (istName(w, "getVonWasDenn") && m_suchenGemessen)
            g = m_suchen;
        else if (istName(w, "getBisWasDenn") && m_suchenbisGemessen)
            g = m_suchenbis;
        int links = ganz(g.x() * m_w), oben = ganz(g.y() * m_h);
        int breite = ganz(g.width() * m_w), hoehe = ganz(g.height() * m_h);
        if (istLinie3d(w)) {
            if (g.height() <= 2)
                hoehe = 2;
            else if (g.width() <= 2)
                breite = 2;
        }
        w->setGeometry(links, oben, std::max(0, breite), std::max(0, hoehe));
    }

    if (liste) {
        // The list's fonts keep their fraction: base * f exactly.
        const auto skaliert = [this](QFont f, const FontMass &m) {
            if (m.punkte > 0)
                f.setPointSizeF(m.punkte * m_f);
            else if (m.pixel > 0)
                f.setPixelSize(std::max(1, ganz(m.pixel * m_f)));
            return f;
        };
        liste->setListFont(skaliert(liste->ListFont(), b.font));
        liste->setHeaderFont(skaliert(liste->HeaderFont(), b.kopfFont));
        liste->setSubTextFont(skaliert(liste->SubTextFont(), b.unterFont));
        for (int c = 1; c <= liste->ColumnCount(); ++c) {
            const int basis = spaltenbasis(b, c - 1, liste->ColumnWidth(c));
            liste->setColumnWidth(c, basis > 0 ? ganz(basis * m_w) : 0);
        }
    } else if (auto *tabelle = qobject_cast<QTableView *>(w)) {
        QHeaderView *kopf = tabelle->horizontalHeader();
        for (int c = 0; c < kopf->count(); ++c)
            kopf->resizeSection(c, ganz(spaltenbasis(b, c, kopf->sectionSize(c)) * m_w));
        if (b.zeilenHoehe > 0)
            tabelle->verticalHeader()->setDefaultSectionSize(std::max(1, ganz(b.zeilenHoehe * m_h)));
    } else if (auto *le = qobject_cast<QLineEdit *>(w); le && b.rand >= 0) {
        const int rand = std::max(0, static_cast<int>(std::trunc((b.rand + 2) * m_h - 1.5)));
        le->setTextMargins(rand, rand, rand, rand);
    }
    if (!b.spaltenText.isEmpty()) {
        bool ok = false;
        int spalten = w->property("ColumnCount").toInt(&ok);
        if (!ok)
            spalten = static_cast<int>(b.spaltenText.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
        w->setProperty("ColumnWidths", widthcalc(b.spaltenText, m_w, spalten));
    }
}
