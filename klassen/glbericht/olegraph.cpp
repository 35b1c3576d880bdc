#include "klassen/glbericht/olegraph.h"

#include "platform/db/session.h"
#include "platform/report/gif.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtChartsVersion>

#include <cmath>

namespace {

constexpr int kTitel = 1, kLegende = 2, kAchsenBeschriftung = 4, kAchsenTitel = 8, kDatenBeschriftung = 16;

bool istZahl(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool istWaagerecht(int typ)
{
    return typ == 57 || typ == 60;
}

bool istExplodiert(int typ)
{
    return typ == 69 || typ == 70;
}

// The title as rich text: its lines (CR, LF or CR LF) one below the other.
QString titelHtml(const QString &titel)
{
    QString t = titel;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t.toHtmlEscaped().replace(u'\n', QLatin1String("<br>"));
}

} // namespace

olegraph::olegraph(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("oleGrafik"));
    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("oleChart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setInteractive(false);
    neuAufbauen();
}

olegraph::~olegraph() = default;

bool olegraph::istKreis(int charttype)
{
    return charttype == 5 || charttype == -4102 || charttype == 69 || charttype == 70;
}

void olegraph::setAllowedit(bool an)
{
    m_allowedit = an;
    m_view->setInteractive(an);
}

void olegraph::setChartEnabled(bool an)
{
    m_enabled = an;
    m_view->setVisible(an);
}

void olegraph::setCharttype(int typ)
{
    m_charttype = typ;
    geaendert();
}

QString olegraph::caption() const
{
    return m_titelAn ? m_titel : QString();
}

void olegraph::setCaption(const QString &text)
{
    const QString t = text.trimmed();
    m_titel = t.isEmpty() ? QStringLiteral("Grafik") : t;
    m_titelAn = true;
    geaendert();
}

void olegraph::setHaslegend(bool an)
{
    m_legende = an;
    geaendert();
}

int olegraph::rows() const
{
    int n = 0;
    while (istZahl(zelle(n + 2, 2)))
        ++n;
    return n;
}

int olegraph::cols() const
{
    int n = 0;
    while (istZahl(zelle(2, n + 2)))
        ++n;
    return n;
}

int olegraph::axes() const
{
    return istKreis(m_charttype) ? 0 : 2;
}

void olegraph::setHasdatalabels(bool an)
{
    m_datenbeschriftung = an;
    geaendert();
}

void olegraph::clear()
{
    m_zellen.clear();
    geaendert();
}

void olegraph::addcol(const std::optional<QString> &caption)
{
    int zeilen = rows();
    if (zeilen == 0) {
        setZelle(2, 1, QStringLiteral("Zeile 1"));
        zeilen = 1;
    }
    const int neu = cols() + 1;
    setZelle(1, neu + 1, caption ? *caption : QStringLiteral("Spalte %1").arg(neu));
    for (int r = 1; r <= zeilen; ++r)
        setZelle(r + 1, neu + 1, 0.0);
}

void olegraph::addrow(const std::optional<QString> &caption)
{
    int spalten = cols();
    if (spalten == 0) {
        setZelle(1, 2, QStringLiteral("Spalte 1"));
        spalten = 1;
    }
    const int neu = rows() + 1;
    setZelle(neu + 1, 1, caption ? *caption : QStringLiteral("Zeile %1").arg(neu));
    for (int c = 1; c <= spalten; ++c)
        setZelle(neu + 1, c + 1, 0.0);
}

QString olegraph::getrowheader(int row) const
{
    const QVariant v = zelle(row + 1, 1);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

void olegraph::setrowheader(int row, const QString &text)
{
    setZelle(row + 1, 1, text);
}

QString olegraph::getcolheader(int col) const
{
    const QVariant v = zelle(1, col + 1);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

void olegraph::setcolheader(int col, const QString &text)
{
    setZelle(1, col + 1, text);
}

double olegraph::getitem(int row, int col) const
{
    const QVariant v = zelle(row + 1, col + 1);
    return istZahl(v) ? v.toDouble() : 0.0;
}

void olegraph::setitem(int row, int col, double value)
{
    setZelle(row + 1, col + 1, value);
}

QVariant olegraph::zelle(int row, int col) const
{
    const auto zeile = m_zellen.constFind(row);
    return zeile == m_zellen.constEnd() ? QVariant() : zeile->value(col);
}

void olegraph::setZelle(int row, int col, const QVariant &wert)
{
    if (row < 1 || col < 1)
        return;
    if (wert.isValid())
        m_zellen[row][col] = wert;
    else if (auto zeile = m_zellen.find(row); zeile != m_zellen.end())
        zeile->remove(col);
    geaendert();
}

void olegraph::setaxiscaption(int axis, const QString &text)
{
    if (axis < 1 || axis > axes())
        return;
    if (text.isEmpty())
        m_achsentitel.remove(axis);
    else
        m_achsentitel.insert(axis, text);
    geaendert();
}

void olegraph::setdatalabelformat(const QString &format)
{
    if (!m_datenbeschriftung)
        setHasdatalabels(true);
    const qsizetype punkt = format.indexOf(u'.');
    int stellen = 0;
    if (punkt >= 0)
        for (qsizetype i = punkt + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i)
            ++stellen;
    m_beschriftungStellen = stellen;
    m_beschriftungTausender = format.contains(u',');
    geaendert();
}

void olegraph::setfont(int flags, const QString &name, double size, const QString &style)
{
    if (flags == 0)
        flags = kLegende | kAchsenBeschriftung | kAchsenTitel | kDatenBeschriftung;
    for (int bit : {kTitel, kLegende, kAchsenBeschriftung, kAchsenTitel, kDatenBeschriftung}) {
        if (!(flags & bit))
            continue;
        QFont f = m_schriften.value(bit, font());
        if (!name.isEmpty())
            f.setFamily(name);
        if (size > 0)
            f.setPointSizeF(size);
        if (!style.isNull()) {
            f.setBold(style.contains(u'B', Qt::CaseInsensitive));
            f.setItalic(style.contains(u'I', Qt::CaseInsensitive));
        }
        m_schriften.insert(bit, f);
    }
    geaendert();
}

std::optional<QFont> olegraph::schrift(int bit) const
{
    const auto it = m_schriften.constFind(bit);
    if (it == m_schriften.constEnd())
        return std::nullopt;
    return *it;
}

QString olegraph::getversion() const
{
    return QStringLiteral("Qt Charts " QTCHARTS_VERSION_STR);
}

void olegraph::anzeigen(vz::db::Session *sitzung)
{
    std::shared_ptr<vz::db::Session> aktuell;
    if (!sitzung) {
        aktuell = vz::db::currentSession();
        sitzung = aktuell.get();
    }
    vz::db::Cursor *cursor = sitzung ? sitzung->cursor(QStringLiteral("curGraph")) : nullptr;
    if (!cursor || cursor->table().fields.isEmpty())
        return;
    const QString gewaehlt = sitzung->selectedAlias();
    clear();
    for (const vz::db::FieldDef &f : cursor->table().fields)
        addcol(f.name);
    const int spalten = cols();
    int zeile = 1;
    vz::db::Status bewegt = cursor->first();
    while (bewegt.ok() && cursor->onRow()) {
        for (int c = 1; c <= spalten; ++c) {
            const QVariant wert = cursor->value(getcolheader(c));
            setZelle(zeile + 1, c + 1, istZahl(wert) ? QVariant(wert.toDouble()) : wert);
        }
        bewegt = cursor->skip(1);
        if (bewegt.ok() && cursor->onRow()) {
            addrow(QStringLiteral("Zeile %1").arg(zeile + 1));
            ++zeile;
        }
    }
    if (!gewaehlt.isEmpty())
        (void)sitzung->select(gewaehlt);
}

QChart *olegraph::neuerChart() const
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    if (m_titelAn) {
        chart->setTitle(titelHtml(m_titel));
        if (const auto f = schrift(kTitel))
            chart->setTitleFont(*f);
    }
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const int zeilen = rows(), spalten = cols();

    if (istKreis(m_charttype)) {
        auto *serie = new QPieSeries;
        serie->setName(getrowheader(1));
        for (int c = 1; zeilen > 0 && c <= spalten; ++c) {
            const double wert = getitem(1, c);
            QPieSlice *stueck = serie->append(getcolheader(c), qMax(0.0, wert));
            stueck->setExploded(istExplodiert(m_charttype));
            if (m_datenbeschriftung) {
                QString text = deutsch.toString(wert, 'f', m_beschriftungStellen < 0 ? 2 : m_beschriftungStellen);
                if (!m_beschriftungTausender)
                    text.remove(deutsch.groupSeparator());
                stueck->setLabel(text);
                stueck->setLabelVisible(true);
                if (const auto f = schrift(kDatenBeschriftung))
                    stueck->setLabelFont(*f);
            }
        }
        chart->addSeries(serie);
        if (m_datenbeschriftung) {
            const QList<QLegendMarker *> marken = chart->legend()->markers(serie);
            for (int c = 0; c < marken.size(); ++c)
                marken[c]->setLabel(getcolheader(c + 1));
        }
    } else {
        QAbstractBarSeries *serie = istWaagerecht(m_charttype) ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                                               : static_cast<QAbstractBarSeries *>(new QBarSeries);
        for (int r = 1; r <= zeilen; ++r) {
            auto *satz = new QBarSet(getrowheader(r));
            for (int c = 1; c <= spalten; ++c)
                satz->append(getitem(r, c));
            if (const auto f = schrift(kDatenBeschriftung))
                satz->setLabelFont(*f);
            serie->append(satz);
        }
        serie->setLabelsVisible(m_datenbeschriftung);
        chart->addSeries(serie);
        QStringList kategorien;
        for (int c = 1; c <= spalten; ++c)
            kategorien << getcolheader(c);
        auto *kategorie = new QBarCategoryAxis;
        kategorie->append(kategorien);
        auto *werte = new QValueAxis;
        werte->setLabelFormat(QStringLiteral("%.0f"));
        const Qt::Alignment kat = istWaagerecht(m_charttype) ? Qt::AlignLeft : Qt::AlignBottom;
        const Qt::Alignment wer = istWaagerecht(m_charttype) ? Qt::AlignBottom : Qt::AlignLeft;
        chart->addAxis(kategorie, kat);
        chart->addAxis(werte, wer);
        serie->attachAxis(kategorie);
        serie->attachAxis(werte);
        double kleinster = 0, hoechster = 0;
        for (int r = 1; r <= zeilen; ++r)
            for (int c = 1; c <= spalten; ++c) {
                kleinster = qMin(kleinster, getitem(r, c));
                hoechster = qMax(hoechster, getitem(r, c));
            }
        werte->setRange(kleinster, hoechster > kleinster ? hoechster : kleinster + 1);
        werte->applyNiceNumbers();
        QAbstractAxis *achsen[] = {kategorie, werte};
        for (int a = 1; a <= 2; ++a) {
            QAbstractAxis *achse = achsen[a - 1];
            achse->setTitleVisible(m_achsentitel.contains(a));
            achse->setTitleText(m_achsentitel.value(a));
            if (const auto f = schrift(kAchsenBeschriftung))
                achse->setLabelsFont(*f);
            if (const auto f = schrift(kAchsenTitel))
                achse->setTitleFont(*f);
        }
    }
    chart->legend()->setVisible(m_legende);
    chart->legend()->setBrush(Qt::NoBrush);
    chart->legend()->setAlignment(Qt::AlignRight);
    if (const auto f = schrift(kLegende))
        chart->legend()->setFont(*f);
    return chart;
}

void olegraph::geaendert()
{
    if (m_veraltet)
        return;
    m_veraltet = true;
    QTimer::singleShot(0, this, [this] {
        if (m_veraltet && isVisible())
            neuAufbauen();
    });
}

void olegraph::neuAufbauen()
{
    m_veraltet = false;
    QChart *alt = m_view->chart();
    m_view->setChart(neuerChart());
    delete alt;
}

QChart *olegraph::chart() const
{
    if (m_veraltet)
        const_cast<olegraph *>(this)->neuAufbauen();
    return m_view->chart();
}

void olegraph::showEvent(QShowEvent *e)
{
    if (m_veraltet)
        neuAufbauen();
    QWidget::showEvent(e);
}

QSize olegraph::sizeHint() const
{
    return {600, 400};
}

QImage olegraph::bild(QSize groesse, QList<QColor> *reihenfarben) const
{
    if (!groesse.isValid() || groesse.isEmpty())
        groesse = isVisible() && !size().isEmpty() ? size() : sizeHint();
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    // A chart of its own on a scene of its own, laid out at the picture's
    // size: the control need not be shown.
    QGraphicsScene szene;
    QChart *chart = neuerChart();
    szene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(groesse)));
    chart->layout()->activate();
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    szene.render(&maler, QRectF(QPointF(0, 0), QSizeF(groesse)), QRectF(QPointF(0, 0), QSizeF(groesse)));
    if (reihenfarben) {
        // The colours the chart's theme gave the series.
        for (QAbstractSeries *serie : chart->series()) {
            if (auto *balken = qobject_cast<QAbstractBarSeries *>(serie))
                for (QBarSet *satz : balken->barSets())
                    reihenfarben->append(satz->color());
            if (auto *kreis = qobject_cast<QPieSeries *>(serie))
                for (QPieSlice *stueck : kreis->slices())
                    reihenfarben->append(stueck->color());
        }
    }
    return bild;
}

vz::report::Outcome olegraph::exportieren(const QString &datei, const QString &filter, QSize groesse) const
{
    if (filter.trimmed().compare(QLatin1String("GIF"), Qt::CaseInsensitive) != 0)
        return vz::report::Outcome::failed(
            QStringLiteral("Das Grafikformat %1 wird nicht unterstützt.").arg(filter.trimmed().toUpper()));
    QList<QColor> farben;
    const QImage gezeichnet = bild(groesse, &farben);
    return vz::report::writeGif(gezeichnet, datei, farben);
}
