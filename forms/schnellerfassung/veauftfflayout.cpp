// The layout of the quick entry by mask code, applied once when the form is
// shown: the layout table of the code (schnellerfassunglayouts.h) over the
// form's controls, the template's lines for controls outside the table.

#include "forms/schnellerfassung/veauftff.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/getzeitstdmindez.h"
#include "klassen/projekt/maskensteuerung.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/sizer.h"
#include "programs/buchutil/schnellerfassunglayouts.h"
#include "programs/glutil/glmaskensteuerung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QFrame>
#include <QLabel>

namespace {

const QString kMastNr = QStringLiteral("VEAUFTFF");
// The top of the entry area: the layout's rows stand below the day list.
constexpr int kOben = 340;

} // namespace

QWidget *schnellerfassung::layoutSteuerung(const QString &name) const
{
    const QString n = name.toLower();
    const std::pair<const char *, QWidget *> felder[] = {
        {"getauft_nr", getAuftrag}, {"getaart", getAart},       {"getvondatum", getVonDatum},
        {"getbisdatum", getBisDatum}, {"getzeitvon", getZeitVon}, {"getzeitbis", getZeitBis},
        {"getpause", getPause},     {"getanzstd", getAnzStd},   {"getmenge", getMenge},
        {"getdisp_text", getText},  {"getobje_nr", getObje},    {"getstra_nr", getStra},
        {"getorts_nr", getOrts},    {"getkost_nr", getKost}};
    for (const auto &[feld, w] : felder)
        if (n == QLatin1String(feld))
            return w;
    for (int i = 0; i < 6; ++i) {
        const QString nr = QString::number(i + 1);
        if (n == QLatin1String("getfm") + nr)
            return getFM[std::size_t(i)];
        if (n == QLatin1String("getanzstd") + nr)
            return getFumaStd[std::size_t(i)];
        if (n == QLatin1String("getanzkm") + nr)
            return getFumaKm[std::size_t(i)];
    }
    return m_layoutLabels.value(n);
}

void schnellerfassung::maskeeinstellen(const QString &pcMaske)
{
    // the form is shown already: what the layout makes of it is its design
    const sizer::Entwurf entwurf(formSizer());
    auto s = datensitzung();
    std::optional<QString> vorlage;
    if (pcMaske == QLatin1String("7") || pcMaske == QLatin1String("8") || pcMaske == QLatin1String("9")) {
        // only an active template row of the code's own number applies
        if (auto varianten = glMastVarianten(*s, kMastNr); varianten) {
            for (const MastVariante &v : *varianten)
                if (vz::buch::vorlageGilt(pcMaske, v.maskNr))
                    if (auto mini = glMastMini(*s, kMastNr, v.maskNr); mini && *mini)
                        vorlage = **mini;
        } else {
            glDatenfehler(varianten.error());
        }
    }
    QString labObje = ProjektUmgebung().text(QStringLiteral("labObje")).trimmed();
    if (labObje.isEmpty())
        labObje = QStringLiteral("Objekt");
    const bool formgroesse = ProjektUmgebung().text(QStringLiteral("AlleMaskenMaximiert")).trimmed() == QLatin1String("0");
    m_layout = vz::buch::maskenlayout(pcMaske, labObje, vorlage, formgroesse);

    // the labels of the layout stand above their fields; the designed ones of
    // the fields it places give way
    int unten = 0;
    for (const vz::buch::Steuerung &c : std::as_const(m_layout.steuerungen)) {
        QWidget *w = layoutSteuerung(c.name);
        if (!w && !c.hatTabstop) {
            auto *l = new labfuehrungstext(c.caption, this);
            l->setObjectName(c.name);
            m_layoutLabels.insert(c.name.toLower(), l);
            w = l;
        }
        if (!w)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && !c.caption.isEmpty())
            l->setText(c.caption);
        QRect g = c.geo.translated(0, kOben);
        if (!c.hatTabstop && g.width() < w->sizeHint().width())
            g.setWidth(w->sizeHint().width());
        w->setGeometry(g);
        if (c.hatTabstop)
            w->setEnabled(c.enabled); // a label stays black
        w->setVisible(c.visible);
        if (c.hatTabstop)
            w->setFocusPolicy(c.tabstop ? Qt::StrongFocus : Qt::ClickFocus);
        if (!c.tooltip.isEmpty())
            w->setToolTip(c.tooltip);
        if (c.vorn)
            w->raise();
        if (auto *f = qobject_cast<geteingabefeld *>(w); f && c.hatPflicht)
            f->pflichtfeld = c.pflicht && c.enabled; // a switched-off field never stops the take-over
        if (c.visible)
            unten = std::max(unten, g.bottom());
    }
    for (const auto &[feld, label] : std::as_const(m_feldLabels)) {
        // the header keeps its labels; the layout labels the fields it places
        label->move(feld->x(), feld->y() - 18);
        label->setVisible(feld == getAuftrag || feld == getAart);
    }
    // the cost vehicle and the rate under the activity
    unten = std::max(unten, kopfPlatzieren());
    Shape1->setGeometry(getZeitVon->x() - 5, getZeitVon->y() - 5, getPause->geometry().right() - getZeitVon->x() + 10,
                        getZeitVon->height() + 10);
    Shape1->setVisible(getZeitVon->isVisible());
    // the header fields, then the layout's order
    QWidget *vorher = getAart;
    QWidget::setTabOrder(getVonDatum, getAuftrag);
    QWidget::setTabOrder(getAuftrag, getAart);
    for (const QString &name : std::as_const(m_layout.tabfolge))
        if (QWidget *w = layoutSteuerung(name)) {
            QWidget::setTabOrder(vorher, w);
            vorher = w;
        }
    // what lies below the entry area moves below the layout
    const int verschiebung = unten + 10 - m_untererBereich;
    if (verschiebung > 0)
        for (QWidget *w : std::as_const(m_unterhalb))
            w->move(w->x(), w->y() + verschiebung);
    m_untererBereich += std::max(verschiebung, 0);
    int rechts = std::max(width(), saySaldo2Gesamt->geometry().right() + 10); // the day figures in full
    for (const vz::buch::Steuerung &c : std::as_const(m_layout.steuerungen))
        if (c.visible)
            rechts = std::max(rechts, c.geo.right() + 10);
    resize(rechts, height() + std::max(verschiebung, 0));
    oleListbox->setColumnText(6, m_layout.objektkopf);
    oleListbox->setColumnWidth(6, m_layout.objektspalte);
    if (!m_layout.fremdeZeilen.isEmpty()) {
        vz::kl::MaskenOptionen o;
        o.mastNr = kMastNr;
        o.maskNr = pcMaske.toInt();
        o.formgroesse = false;
        vz::kl::maskeAnwenden(*this, glMastSchreiben(0, 0, m_layout.fremdeZeilen), o);
    }
    if (m_layout.formbreite || m_layout.formhoehe) {
        // the template's size, as far as it cuts none of the controls shown (the day figures among them)
        const QRect inhalt = childrenRect();
        resize(std::max(m_layout.formbreite.value_or(width()), inhalt.right() + 10),
               std::max(m_layout.formhoehe.value_or(height()), inhalt.bottom() + 10));
    }
    // whole kilometres in every layout
    for (geteingabefeld *km : getFumaKm)
        km->setMaske(m_layout.kmformat);
    kopfNachLayout();
}
