/*
 * Implements a multi-column list control over a Qt tree view. The control's public methods count
 * rows from 0 and columns from 1; they write into a table model, which tells the view, while a
 * delegate paints and measures the cells and the view adds keys, clicks and subtexts. Widths,
 * alignments and kinds of the columns live in lists of the control that grow and shrink with the
 * model's columns. Row, selection and sort changes made through its methods run under a silence
 * counter, so that Change is not emitted for them. Signal handlers may delete the control, hence
 * the guarded pointers round the emits.
 */
#include "platform/uiwidgets/olelistbox.h"

#include "platform/uiwidgets/einstellungsquelle.h"
#include "platform/uiwidgets/farbtext.h"
#include "platform/uiwidgets/olelistbox_p.h"

#include <QApplication>
#include <QCollator>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QQueue>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QTime>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <optional>

using vz::ui::detail::ListenAnsicht;
using vz::ui::detail::ListenDelegate;
using vz::ui::detail::ListenModell;
using vz::ui::detail::ListenZeile;
using vz::ui::detail::ListenZelle;

namespace {

constexpr int StandardBreite = 100;
const QChar Wagenruecklauf(13);

// Names in paths compare without case and with umlauts transliterated.
QString namensform(const QString &name)
{
    // Lowering comes first, so the replacements need only the small letters: "Ändern" and "
    // aendern" both end as "aendern".
    QString s = name.trimmed().toLower();
    s.replace(QChar(0xE4), QLatin1String("ae"));
    s.replace(QChar(0xF6), QLatin1String("oe"));
    s.replace(QChar(0xFC), QLatin1String("ue"));
    s.replace(QChar(0xDF), QLatin1String("ss"));
    return s;
}

// The nearest object below `ausgang` (breadth first) with the object name.
QObject *mitgliedSuchen(QObject *ausgang, const QString &name)
{
    const QString gesucht = namensform(name);
    // The queue holds objects whose children are still to be searched, so a nearer level is
    // finished before a deeper one and a direct child wins over a grandchild of the same name. The
    // start object itself is not compared. Null comes back when nothing matches.
    QQueue<QObject *> offen;
    offen.enqueue(ausgang);
    while (!offen.isEmpty()) {
        QObject *o = offen.dequeue();
        for (QObject *kind : o->children()) {
            if (namensform(kind->objectName()) == gesucht)
                return kind;
            offen.enqueue(kind);
        }
    }
    return nullptr;
}

// The slot or invokable method without parameters of that name; -1 = none.
int methodeSuchen(const QObject *objekt, const QString &name)
{
    const QString gesucht = namensform(name);
    const QMetaObject *mo = objekt->metaObject();
    // The search runs on after a hit, so the last match counts. Qt lists the methods of base
    // classes first, which makes a redeclaration in the derived class win. Signals, methods that
    // are not public and those with parameters are passed over.
    int gefunden = -1;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Slot && m.methodType() != QMetaMethod::Method)
            continue;
        if (m.access() != QMetaMethod::Public || m.parameterCount() != 0)
            continue;
        if (namensform(QString::fromLatin1(m.name())) == gesucht)
            gefunden = i;
    }
    return gefunden;
}

// ---- Sort keys ------------------------------------------------------------

std::optional<double> deutscheZahl(const QString &text)
{
    // Thousands dots are accepted only in full groups of three and the comma only before digits:
    // "1.234,5" and "1234,5" match, "12.34" and "1,234.5" do not.
    static const QRegularExpression muster(QStringLiteral("^[+-]?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,\\d+)?$"));
    if (!muster.match(text).hasMatch())
        return std::nullopt;
    QString t = text;
    // The dots have to go before the comma becomes one, else the decimal point would be removed
    // too: "1.234,5" turns into "1234,5" and then "1234.5".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

// Seconds since the start of the Julian day count, for dd.mm.yyyy [hh:mm[:ss]].
std::optional<double> deutschesDatum(const QString &text)
{
    static const QRegularExpression muster(
        QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})(?: (\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    QTime t(0, 0);
    if (m.hasCaptured(4)) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!t.isValid())
            return std::nullopt;
    }
    // Day number times 86400 plus the seconds of the day, so one number orders date and time. A
    // date without a time counts as midnight and comes before 00:01 of the same day.
    return static_cast<double>(d.toJulianDay()) * 86400.0 + t.msecsSinceStartOfDay() / 1000.0;
}

} // namespace

// ---- Row ----------------------------------------------------------------------

namespace vz::ui::detail {

// Notes whether a cell holds a carriage return, because the alignment of the cells and the switch
// to rows of different height depend on it. It has to run again after a text is changed and before
// the model announces the row.
void ListenZeile::mehrzeiligPruefen()
{
    mehrzeilig = std::any_of(zellen.cbegin(), zellen.cend(),
                             [](const ListenZelle &z) { return z.text.contains(Wagenruecklauf); });
}

// ---- Model --------------------------------------------------------------------

ListenModell::ListenModell(olelistbox *liste)
    : QAbstractTableModel(liste)
    , m_liste(liste)
{
}

int ListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_zeilen.size());
}

int ListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_spalten;
}

QVariant ListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !gueltig(index.row()))
        return {};
    const ListenZeile &z = zeile(index.row());
    // the text only where asked for: it may be made on demand
    const ListenZelle *c = z.zelleOhneText(index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        c = z.zelle(index.column() + 1);
        return c ? c->text : QString();
    case Qt::CheckStateRole:
        if (c && c->check >= 0)
            return c->check ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c && c->bild > 0) {
            const auto it = bilder.constFind(c->bild);
            if (it != bilder.cend())
                return *it;
        }
        return {};
    case Qt::ForegroundRole:
        return z.vorne.isValid() ? QVariant(z.vorne) : QVariant();
    case Qt::BackgroundRole: {
        // A colour of the row itself beats the stripes. The stripe goes by position, not by row,
        // so the pattern stays regular after sorting or removing; the first row, number 0, takes
        // gerade.
        const QColor &farbe = z.hinten.isValid() ? z.hinten : (index.row() % 2 == 0 ? gerade : ungerade);
        return farbe.isValid() ? QVariant(farbe) : QVariant();
    }
    case Qt::FontRole:
        if (z.fett != 0) {
            QFont f = m_liste->ListFont();
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole: {
        const QString tip = m_liste->TipsText(index.row());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        return ausrichtung(index.row(), index.column());
    default:
        return {};
    }
}

int ListenModell::ausrichtung(int zeile, int spalte) const
{
    const ListenZeile &z = this->zeile(zeile);
    Qt::Alignment a = Qt::AlignLeft;
    if (m_ausrichtung && spalte < m_ausrichtung->size())
        a = m_ausrichtung->at(spalte) & Qt::AlignHorizontal_Mask;
    // Rows with further lines or a subtext are top-aligned: the extra height lies below the text,
    // and centring would push the first line down into it.
    a |= (z.mehrzeilig || z.unterHoehe > 0) ? Qt::AlignTop : Qt::AlignVCenter;
    return static_cast<int>(a);
}

QFont ListenModell::fettFont() const
{
    QFont f = m_liste->ListFont();
    f.setBold(true);
    return f;
}

bool ListenModell::setData(const QModelIndex &index, const QVariant &, int role)
{
    // A click on a check box: the list reports it and leaves the check to the
    // form, which sets the other value itself.
    if (role == Qt::CheckStateRole && index.isValid() && gueltig(index.row())) {
        const ListenZelle *c = zeile(index.row()).zelleOhneText(index.column() + 1);
        if (c && c->check >= 0)
            emit checkGeklickt(index.row(), index.column() + 1, c->check);
    }
    return false;
}

QVariant ListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return kopfText(section + 1);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListenModell::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !gueltig(index.row()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const ListenZelle *c = zeile(index.row()).zelleOhneText(index.column() + 1);
    // A negative check means the cell has no box. Only with this flag does the item delegate turn
    // a click into the setData call above.
    if (c && c->check >= 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ListenModell::zeileGeaendert(int z)
{
    if (!gueltig(z) || m_spalten == 0)
        return;
    const ListenZeile &r = zeile(z);
    if (r.mehrzeilig || r.unterHoehe > 0)
        hoheZeilen = true;
    emit dataChanged(index(z, 0), index(z, m_spalten - 1));
}

int ListenModell::einfuegen(int vor, ListenZeile zeile)
{
    // Positions outside the list are accepted: -5 inserts at the front, 99 in a list of 10 appends
    // at 10. The caller gets the row actually used.
    vor = std::clamp(vor, 0, static_cast<int>(m_zeilen.size()));
    if (zeile.mehrzeilig || zeile.unterHoehe > 0)
        hoheZeilen = true;
    beginInsertRows(QModelIndex(), vor, vor);
    m_zeilen.insert(m_zeilen.begin() + vor, std::move(zeile));
    endInsertRows();
    return vor;
}

// Both ends are included: 3 and 5 remove three rows. erase wants the position after the last,
// hence the + 1. A range that is reversed or reaches outside the list is ignored as a whole.
void ListenModell::entfernen(int erster, int letzter)
{
    if (!gueltig(erster) || !gueltig(letzter) || letzter < erster)
        return;
    beginRemoveRows(QModelIndex(), erster, letzter);
    m_zeilen.erase(m_zeilen.begin() + erster, m_zeilen.begin() + letzter + 1);
    endRemoveRows();
}

void ListenModell::leeren()
{
    beginResetModel();
    m_zeilen.clear();
    hoheZeilen = false;
    endResetModel();
}

// neu names for each new position the old row that goes there, and must hold every row exactly
// once: a row not named would be lost, one named twice would be moved from twice. For {2, 0, 1}
// altZuNeu becomes {1, 2, 0}: old row 0 now stands at 1.
void ListenModell::umordnen(const std::vector<int> &neu)
{
    // Must come before the rows move: the selection turns itself into persistent indexes on this
    // signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> altZuNeu(neu.size());
    std::vector<ListenZeile> zeilen;
    zeilen.reserve(neu.size());
    for (size_t i = 0; i < neu.size(); ++i) {
        altZuNeu[static_cast<size_t>(neu[i])] = static_cast<int>(i);
        zeilen.push_back(std::move(m_zeilen[static_cast<size_t>(neu[i])]));
    }
    m_zeilen = std::move(zeilen);
    const QModelIndexList alt = persistentIndexList();
    QModelIndexList verschoben;
    verschoben.reserve(alt.size());
    for (const QModelIndex &i : alt)
        verschoben.append(index(altZuNeu[static_cast<size_t>(i.row())], i.column()));
    // Carries the current row and the selection along with their rows; without it they would stay
    // at the old numbers and point to other contents.
    changePersistentIndexList(alt, verschoben);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Adds or drops columns at the right end. The header texts follow the count, so a dropped and
// re-added column has an empty title; the cells stored in the rows are not touched.
void ListenModell::setSpalten(int anzahl)
{
    anzahl = std::max(0, anzahl);
    if (anzahl > m_spalten) {
        beginInsertColumns(QModelIndex(), m_spalten, anzahl - 1);
        m_spalten = anzahl;
        while (m_kopf.size() < anzahl)
            m_kopf.append(QString());
        endInsertColumns();
    } else if (anzahl < m_spalten) {
        beginRemoveColumns(QModelIndex(), anzahl, m_spalten - 1);
        m_spalten = anzahl;
        m_kopf.resize(anzahl);
        endRemoveColumns();
    }
}

void ListenModell::setKopfText(int spalte, const QString &text)
{
    if (spalte < 1 || spalte > m_spalten)
        return;
    m_kopf[spalte - 1] = text;
    emit headerDataChanged(Qt::Horizontal, spalte - 1, spalte - 1);
}

// ---- Delegate -----------------------------------------------------------------

ListenDelegate::ListenDelegate(ListenModell *modell, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_modell(modell)
{
}

namespace {

// Characters that make a cell's text more than one plain line.
bool einfacheZeile(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || u == QChar::LineFeed || u == u'\t' || c.isHighSurrogate() || c.direction() == QChar::DirR
            || c.direction() == QChar::DirAL)
            return false;
    }
    return true;
}

} // namespace

// Answers true when the cell is finished and false when the style has to draw it. Every false
// comes before the first drawing call, and that of a new condition must too, else the cell would
// be painted twice.
bool ListenDelegate::einfachZeichnen(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Plain text cells (the most of every list) are drawn here the way the
    // style's item drawing draws them, with one text layout instead of the
    // style's several; check boxes, pictures, focus, editing, wrapping and
    // right-to-left text go to the style.
    if (!index.isValid() || !m_modell->gueltig(index.row()))
        return false;
    const ListenZeile &z = m_modell->zeile(index.row());
    if (z.unterHoehe > 0)
        return false;
    const ListenZelle *c = z.zelle(index.column() + 1);
    if (c && (c->check >= 0 || c->bild > 0))
        return false;
    if ((option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) || option.direction != Qt::LeftToRight
        || (option.features & QStyleOptionViewItem::WrapText) || option.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    const QString leer;
    const QString &text = c ? c->text : leer;
    if (!einfacheZeile(text))
        return false;

    QStyleOptionViewItem opt(option);
    // What initStyleOption takes from the model, without asking it role by role.
    if (z.fett != 0) {
        opt.font = m_modell->fettFont().resolve(opt.font);
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    if (z.vorne.isValid())
        opt.palette.setBrush(QPalette::Text, z.vorne);
    // Same rule as the background role in ListenModell::data. Both have to change together, or
    // plain cells and cells drawn by the style would differ in colour within one row.
    const QColor &hinten = z.hinten.isValid() ? z.hinten : (index.row() % 2 == 0 ? m_modell->gerade : m_modell->ungerade);
    if (hinten.isValid())
        opt.backgroundBrush = hinten;
    opt.displayAlignment = Qt::Alignment(m_modell->ausrichtung(index.row(), index.column()));
    opt.index = index;
    opt.text = text;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (style->inherits("QStyleSheetStyle"))
        return false; // a style sheet's item rules

    // The background and the selection, as the style draws them.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return true;

    // The same margin as in textSpaltenbreite, which adds it on both sides so that a column of
    // that width shows its text uncut.
    const int rand = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Without a check box or a picture the text takes the whole cell less the
    // style's margin on either side; a text too wide for it is cut.
    const QRect textRect = opt.rect.adjusted(rand, 0, -rand, 0);
    const Textlage &t = textlage(text, opt, textRect.width());
    if (!t.gueltig)
        return true;
    // Only the top edge is used: the rectangle has the full width, and the layout aligns the text
    // sideways itself. A centred text 14 high in a cell 20 high starts 3 below the cell's top.
    const QRect lage = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                           QSize(textRect.width(), t.hoehe), textRect);

    QPalette::ColorGroup gruppe = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (gruppe == QPalette::Normal && !(opt.state & QStyle::State_Active))
        gruppe = QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(gruppe, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    t.layout.draw(painter, QPointF(textRect.x(), lage.top()));
    painter->restore();
    return true;
}

const ListenDelegate::Textlage &ListenDelegate::textlage(const QString &text, const QStyleOptionViewItem &opt,
                                                         int breite) const
{
    // The key has to hold everything the layout depends on; a wider column or another font thus
    // gets an entry of its own. The direction is not in it because einfachZeichnen lets only
    // left-to-right cells through.
    Lagenschluessel schluessel{text, opt.font, breite, static_cast<int>(opt.displayAlignment),
                               static_cast<int>(opt.textElideMode)};
    if (const Textlage *bekannt = m_lagen.object(schluessel))
        return *bekannt;
    auto *t = new Textlage(text, opt.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout &layout = t->layout;
    // shaped once: without the cache a layout throws its glyphs away after
    // laying out and after each drawing, and shapes the text again to draw it
    layout.setCacheEnabled(true);
    layout.setTextOption(textOption);
    const auto setzen = [&layout](int b) {
        layout.beginLayout();
        QTextLine zeile = layout.createLine();
        if (zeile.isValid()) {
            zeile.setLineWidth(b);
            zeile.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        return zeile;
    };
    QTextLine zeile = setzen(breite);
    if (zeile.isValid()) {
        // The line's height of the whole text places it, also when it is cut.
        t->hoehe = qRound(zeile.height());
        t->gueltig = true;
        // A cell of 100 with a margin of 3 leaves 94: a text 130 wide is replaced by its shortened
        // form and laid out again.
        if (zeile.naturalTextWidth() > breite) {
            layout.setText(QFontMetrics(opt.font).elidedText(text, opt.textElideMode, breite));
            t->gueltig = setzen(breite).isValid();
        }
    }
    const Textlage &ergebnis = *t;
    m_lagen.insert(std::move(schluessel), t);
    return ergebnis;
}

void ListenDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Three ways lead from here: the quick one for plain cells, the style alone, and for texts
    // with a carriage return the style for everything but the text, followed by the lines one by
    // one. schnell switches the first on.
    if (schnell && einfachZeichnen(painter, option, index))
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const ListenZeile &z = m_modell->zeile(index.row());

    if (z.unterHoehe > 0) {
        // The background reaches under the subtext; the cell keeps the top.
        QStyleOptionViewItem grund(opt);
        grund.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator
                            | QStyleOptionViewItem::HasDecoration);
        grund.text.clear();
        grund.icon = QIcon();
        // Focus is left out here because the cell drawn next in the shortened rectangle shows it.
        // With 40 pixels of row and a subtext of 15 that cell keeps 25, and ListenAnsicht::drawRow
        // fills the rest.
        grund.state &= ~QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_ItemViewItem, &grund, painter, widget);
        opt.rect.setBottom(opt.rect.bottom() - z.unterHoehe);
    }

    if (!opt.text.contains(Wagenruecklauf)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }

    // A carriage return starts a second, smaller line.
    const QStringList zeilen = opt.text.split(Wagenruecklauf);
    opt.text = zeilen.first();
    // Measured while the first line is still set, so that the style leaves room for check box and
    // picture; the text is then emptied, and the style draws the cell without it.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QPalette::ColorGroup gruppe = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setPen(opt.palette.color(gruppe, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    const auto *ansicht = qobject_cast<const ListenAnsicht *>(widget);
    const QFont klein = ansicht ? ansicht->kleinFont() : opt.font;
    QRect r = textRect.adjusted(2, 1, -2, 0);
    for (int i = 0; i < zeilen.size() && r.height() > 0; ++i) {
        const QFont &f = i == 0 ? opt.font : klein;
        const QFontMetrics fm(f);
        painter->setFont(f);
        painter->drawText(QRect(r.left(), r.top(), r.width(), fm.height()),
                          static_cast<int>(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                          fm.elidedText(zeilen.at(i), opt.textElideMode, r.width()));
        r.setTop(r.top() + fm.height());
    }
    painter->restore();
}

// Must agree with paint, which puts the further lines below the first in the small font. Example
// for two carriage returns: a style height of 18, a small font of 13 and a subtext of 15 give 18 +
// 2 * 13 + 2 + 15 = 61.
QSize ListenDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const ListenZeile &z = m_modell->zeile(index.row());
    int weitere = 0;
    if (opt.text.contains(Wagenruecklauf)) {
        weitere = static_cast<int>(opt.text.count(Wagenruecklauf));
        opt.text = opt.text.section(Wagenruecklauf, 0, 0);
    }
    QSize s = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    if (weitere > 0) {
        const auto *ansicht = qobject_cast<const ListenAnsicht *>(widget);
        s.rheight() += weitere * QFontMetrics(ansicht ? ansicht->kleinFont() : opt.font).height() + 2;
    }
    s.rheight() += std::max(0, z.unterHoehe);
    return s;
}

// ---- View ---------------------------------------------------------------------

ListenAnsicht::ListenAnsicht(olelistbox *liste, ListenModell *modell)
    : QTreeView(liste)
    , m_liste(liste)
    , m_modell(modell)
{
}

QFont ListenAnsicht::kleinFont() const
{
    QFont f = font();
    // A font set in pixels answers -1 as its point size, hence the two branches. 10 points become
    // 8.5, 13 pixels become 11; neither goes below 1.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * 0.85));
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, f.pixelSize() * 85 / 100));
    return f;
}

void ListenAnsicht::keyPressEvent(QKeyEvent *event)
{
    // True may also mean that a handler deleted the list and this view with it, so only the event
    // is touched afterwards.
    if (m_liste->tasteBehandeln(event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListenAnsicht::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first, so the selection is settled when RightClick goes out; slots
    // called on the way may delete the view, which the pointer notices. A click beside the rows is
    // reported as row -1, column 0.
    QPointer<ListenAnsicht> selbst(this);
    QTreeView::mousePressEvent(event);
    if (!selbst || event->button() != Qt::RightButton)
        return;
    const QModelIndex i = indexAt(event->position().toPoint());
    emit m_liste->RightClick(i.isValid() ? i.row() : -1, i.isValid() ? i.column() + 1 : 0);
}

void ListenAnsicht::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPointer<ListenAnsicht> selbst(this);
    QTreeView::mouseDoubleClickEvent(event);
    if (!selbst || event->button() != Qt::LeftButton)
        return;
    const QModelIndex i = indexAt(event->position().toPoint());
    if (!i.isValid())
        return;
    // ItemDblClick may delete the list, and only a surviving one goes on to DblClick and the
    // double-click method.
    QPointer<olelistbox> liste(m_liste);
    emit m_liste->ItemDblClick(i.row(), i.column() + 1);
    if (liste)
        liste->DblClickBehandeln();
}

// Writes the subtext over the background that paint left free in the lower part of the row. Both a
// height and a text are needed; setting the text alone shows nothing.
void ListenAnsicht::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    const ListenZeile &z = m_modell->zeile(index.row());
    if (z.unterHoehe <= 0 || z.unterText.isEmpty())
        return;
    // The text starts at the scrolled left edge of the columns, not of the window, and may run
    // across all of them. With a row ending at 59 and a subtext of 15 it fills 45 to 59.
    const QRect r(-horizontalOffset() + unterEinzug, option.rect.bottom() + 1 - z.unterHoehe,
                  std::max(1, header()->length() - unterEinzug), z.unterHoehe);
    const bool ausgewaehlt = selectionModel() && selectionModel()->isSelected(m_modell->index(index.row(), 0));
    painter->save();
    painter->setFont(unterFont);
    QColor farbe = ausgewaehlt ? option.palette.color(QPalette::HighlightedText)
                               : (z.vorne.isValid() ? z.vorne : option.palette.color(QPalette::Text));
    painter->setPen(farbe);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, z.unterText);
    painter->restore();
}

} // namespace vz::ui::detail

// ---- olelistbox ---------------------------------------------------------------

const QString olelistbox::StandardDoppelclickmethode = QStringLiteral("butWeiterAbbrechen.command1.click()");

// Silences Change for as long as it lives. It counts instead of setting a flag because the methods
// nest: zeileEinfuegen calls spaltenSichern, and that setColumnWidth, each with a Stille of its
// own, and the inner end must not end the outer silence. The list has to outlive it.
class olelistbox::Stille {
public:
    explicit Stille(olelistbox *liste)
        : m_liste(liste)
    {
        ++m_liste->m_stille;
    }
    ~Stille() { --m_liste->m_stille; }
    Stille(const Stille &) = delete;
    Stille &operator=(const Stille &) = delete;

private:
    olelistbox *m_liste;
};

olelistbox::olelistbox(QWidget *parent)
    : QWidget(parent)
    , m_doppelclickmethode(StandardDoppelclickmethode)
{
    m_modell = new ListenModell(this);
    m_modell->setAusrichtung(&m_ausrichtung);
    m_ansicht = new ListenAnsicht(this, m_modell);
    m_titel = new QLabel(this);
    m_titel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titel);
    layout->addWidget(m_ansicht);

    m_ansicht->setModel(m_modell);
    m_ansicht->setItemDelegate(new ListenDelegate(m_modell, m_ansicht));
    m_ansicht->setRootIsDecorated(false);
    m_ansicht->setItemsExpandable(false);
    m_ansicht->setIndentation(0);
    // With equal heights the view measures one row for all, which keeps long lists quick. The
    // methods that bring in a taller row switch this off, and ClearList switches it on again.
    m_ansicht->setUniformRowHeights(true);
    m_ansicht->setAllColumnsShowFocus(true);
    m_ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ansicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ansicht->setSortingEnabled(false);
    m_ansicht->setTextElideMode(Qt::ElideRight);
    m_ansicht->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusProxy(m_ansicht);

    QHeaderView *kopf = m_ansicht->header();
    kopf->setStretchLastSection(false);
    kopf->setSectionsMovable(false);
    kopf->setSectionsClickable(true);
    kopf->setMinimumSectionSize(1);
    kopf->setSortIndicatorShown(false);

    QFont f = m_ansicht->font();
    // With all properties marked as set, the header no longer takes over the view's font, so
    // setListFont leaves it as it is.
    f.setResolveMask(QFont::AllPropertiesResolved);
    kopf->setFont(f);
    m_ansicht->unterFont = f;

    // The list's own colours, until the settings or the form give others.
    const QPalette pal = m_ansicht->palette();
    m_kopfHintergrund = pal.color(QPalette::Button);
    m_kopfSchrift = pal.color(QPalette::ButtonText);
    m_modell->gerade = pal.color(QPalette::Base);
    m_modell->ungerade = pal.color(QPalette::AlternateBase);

    connect(kopf, &QHeaderView::sectionClicked, this, &olelistbox::kopfGeklickt);
    // setColumnWidth stores its width itself and resizes in silence, so its calls do not get
    // through here. Hiding a section reports width 0, which is not stored.
    connect(kopf, &QHeaderView::sectionResized, this, [this](int abschnitt, int, int neu) {
        // A width the user drags stays the column's width.
        if (m_stille == 0 && neu > 0 && abschnitt < m_breiten.size())
            m_breiten[abschnitt] = neu;
    });
    connect(m_ansicht, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        emit ItemClick(i.row(), i.column() + 1);
        emit Click();
    });
    // The selection model exists only since setModel above; a model set later would bring a new
    // one without this connection.
    connect(m_ansicht->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_stille == 0)
            emit Change();
    });
    connect(m_modell, &ListenModell::checkGeklickt, this, &olelistbox::CheckClick);

    FarbenSetzen();
    kopfStilSetzen();
}

olelistbox::~olelistbox() = default;

QTreeView *olelistbox::ansicht() const
{
    return m_ansicht;
}

// ---- Rows ------------------------------------------------------------------------

int olelistbox::AddItem(const QString &zeilentext)
{
    return InsertItem(zeilentext, ListCount());
}

namespace {

ListenZeile zeileAus(const QStringList &texte)
{
    ListenZeile z;
    z.zellen.reserve(texte.size());
    for (const QString &t : texte)
        z.zellen.append(ListenZelle{t});
    return z;
}

} // namespace

int olelistbox::InsertItem(const QString &zeilentext, int vorZeile)
{
    return zeileEinfuegen(zeileAus(zeilentext.split(breakchar())), vorZeile);
}

int olelistbox::AddRow(const QStringList &zellen)
{
    return zeileEinfuegen(zeileAus(zellen), ListCount());
}

int olelistbox::AddRow(int spalten, std::function<QString(int spalte)> zelle)
{
    // Fills nothing yet: the open cells get their text from the function on demand, so it must not
    // refer to variables that end with the caller. Without a function the row has plain empty
    // cells.
    ListenZeile z;
    z.zellen.resize(std::max(0, spalten));
    if (zelle) {
        for (ListenZelle &c : z.zellen)
            c.offen = true;
        z.quelle = std::move(zelle);
    }
    return zeileEinfuegen(std::move(z), ListCount());
}

// AddItem, InsertItem and both AddRow forms end here. The columns are enlarged before the row goes
// in, so the view finds a section for each cell, and hoch is noted before the move empties z. The
// row number returned is the one the model settled on.
int olelistbox::zeileEinfuegen(ListenZeile &&z, int vorZeile)
{
    Stille s(this);
    z.mehrzeiligPruefen();
    spaltenSichern(static_cast<int>(z.zellen.size()));
    const bool hoch = z.mehrzeilig;
    const int zeile = m_modell->einfuegen(vorZeile, std::move(z));
    if (hoch)
        m_ansicht->setUniformRowHeights(false);
    return zeile;
}

void olelistbox::RemoveItem(int zeile)
{
    // When the current row goes, Qt picks another as current; the silence keeps that from going
    // out as Change.
    Stille s(this);
    m_modell->entfernen(zeile, zeile);
}

void olelistbox::RemoveSelected()
{
    Stille s(this);
    // From the end, one run of neighbouring selected rows at a time.
    for (int z = ListCount() - 1; z >= 0; --z) {
        if (!ListSelect(z))
            continue;
        // With rows 2, 3 and 5 selected in a multiple selection, 5 goes first and then 2 to 3 in
        // one step. Working upwards from the end keeps the numbers of the rows still to be tested
        // valid.
        int erster = z;
        while (erster > 0 && ListSelect(erster - 1))
            --erster;
        m_modell->entfernen(erster, z);
        z = erster;
    }
}

void olelistbox::ClearList()
{
    Stille s(this);
    m_modell->leeren();
    m_ansicht->setUniformRowHeights(true);
    // Makes the next click on a header sort ascending even on the column sorted last. Columns,
    // widths and m_sortSpalte stay.
    m_sortiertNach = 0;
}

int olelistbox::ListCount() const
{
    return m_modell->rowCount();
}

QString olelistbox::CellText(int zeile, int spalte) const
{
    if (!m_modell->gueltig(zeile))
        return {};
    const ListenZelle *c = m_modell->zeile(zeile).zelle(spalte);
    return c ? c->text : QString();
}

void olelistbox::setCellText(int zeile, int spalte, const QString &text)
{
    if (!m_modell->gueltig(zeile) || spalte < 1)
        return;
    spaltenSichern(spalte);
    ListenZeile &z = m_modell->zeileAendern(zeile);
    z.zelleFuerSchreiben(spalte).text = text;
    // The flag has to be right before zeileGeaendert, which reads it to raise hoheZeilen.
    z.mehrzeiligPruefen();
    m_modell->zeileGeaendert(zeile);
    if (m_modell->hoheZeilen)
        m_ansicht->setUniformRowHeights(false);
}

int olelistbox::CellCheck(int zeile, int spalte) const
{
    if (!m_modell->gueltig(zeile))
        return 0;
    const ListenZelle *c = m_modell->zeile(zeile).zelleOhneText(spalte);
    return c && c->check > 0 ? 1 : 0;
}

void olelistbox::setCellCheck(int zeile, int spalte, int wert)
{
    if (!m_modell->gueltig(zeile) || spalte < 1)
        return;
    spaltenSichern(spalte);
    // Writing 0 gives the cell an empty box; it does not take a box away. Other values count as
    // ticked.
    m_modell->zeileAendern(zeile).zelleFuerSchreiben(spalte).check = wert != 0 ? 1 : 0;
    m_modell->zeileGeaendert(zeile);
}

int olelistbox::CellPicture(int zeile, int spalte) const
{
    if (!m_modell->gueltig(zeile))
        return 0;
    const ListenZelle *c = m_modell->zeile(zeile).zelleOhneText(spalte);
    return c ? c->bild : 0;
}

void olelistbox::setCellPicture(int zeile, int spalte, int bild)
{
    if (!m_modell->gueltig(zeile) || spalte < 1)
        return;
    spaltenSichern(spalte);
    // The cell stores 16 bits: 40000 becomes 32767 instead of turning negative. 0 takes the
    // picture away.
    m_modell->zeileAendern(zeile).zelleFuerSchreiben(spalte).bild = static_cast<qint16>(std::clamp(bild, 0, 32767));
    m_modell->zeileGeaendert(zeile);
}

void olelistbox::setPicture(int nummer, const QIcon &bild)
{
    if (nummer <= 0)
        return;
    m_modell->bilder.insert(nummer, bild);
    Redraw();
}

QColor olelistbox::ListForeColor(int zeile) const
{
    return m_modell->gueltig(zeile) ? m_modell->zeile(zeile).vorne : QColor();
}

void olelistbox::setListForeColor(int zeile, const QColor &farbe)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_modell->zeileAendern(zeile).vorne = farbe;
    m_modell->zeileGeaendert(zeile);
}

QColor olelistbox::ListBackColor(int zeile) const
{
    return m_modell->gueltig(zeile) ? m_modell->zeile(zeile).hinten : QColor();
}

void olelistbox::setListBackColor(int zeile, const QColor &farbe)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_modell->zeileAendern(zeile).hinten = farbe;
    m_modell->zeileGeaendert(zeile);
}

int olelistbox::ListFontBold(int zeile) const
{
    return m_modell->gueltig(zeile) ? m_modell->zeile(zeile).fett : 0;
}

void olelistbox::setListFontBold(int zeile, int wert)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_modell->zeileAendern(zeile).fett = wert;
    m_modell->zeileGeaendert(zeile);
}

QString olelistbox::ListSubText(int zeile) const
{
    return m_modell->gueltig(zeile) ? m_modell->zeile(zeile).unterText : QString();
}

void olelistbox::setListSubText(int zeile, const QString &text)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_modell->zeileAendern(zeile).unterText = text;
    m_modell->zeileGeaendert(zeile);
}

int olelistbox::ListSubHeight(int zeile) const
{
    return m_modell->gueltig(zeile) ? m_modell->zeile(zeile).unterHoehe : 0;
}

void olelistbox::setListSubHeight(int zeile, int hoehe)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_modell->zeileAendern(zeile).unterHoehe = std::max(0, hoehe);
    // Heights may differ from now on, and the view has to know this before zeileGeaendert
    // announces the row. Setting a height of 0 later does not bring equal heights back; ClearList
    // does.
    if (hoehe > 0)
        m_ansicht->setUniformRowHeights(false);
    m_modell->zeileGeaendert(zeile);
}

int olelistbox::CalcSubTextHeight(int zeile) const
{
    const QString text = ListSubText(zeile);
    if (text.isEmpty())
        return 0;
    // The width drawRow gives the subtext: with columns of 400 in all and an indent of 20 the text
    // wraps at 380. A result is thus out of date once a column width, the indent or the font
    // changes. The huge height below only keeps the measuring from being limited.
    const int breite = std::max(1, m_ansicht->header()->length() - m_ansicht->unterEinzug);
    const QFontMetrics fm(m_ansicht->unterFont);
    return fm.boundingRect(QRect(0, 0, breite, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

int olelistbox::SubTextIndent() const
{
    return m_ansicht->unterEinzug;
}

void olelistbox::setSubTextIndent(int einzug)
{
    m_ansicht->unterEinzug = std::max(0, einzug);
    Redraw();
}

QString olelistbox::TitleText() const
{
    return m_titel->text();
}

void olelistbox::setTitleText(const QString &text)
{
    m_titel->setText(text);
    m_titel->setVisible(!text.isEmpty());
}

// ---- Current row and selection -------------------------------------------------

int olelistbox::ListIndex() const
{
    const QModelIndex i = m_ansicht->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void olelistbox::setListIndex(int zeile)
{
    // Setting the row by program does not emit Change; a caller that wants a reaction has to start
    // it, as typeAhead does with Click.
    Stille s(this);
    QItemSelectionModel *sm = m_ansicht->selectionModel();
    if (zeile == -1) {
        sm->clearSelection();
        sm->clearCurrentIndex();
        return;
    }
    if (!m_modell->gueltig(zeile))
        return;
    // In a multiple selection the row is added to those already selected, in a single one it
    // replaces them.
    const QItemSelectionModel::SelectionFlags art =
        (MultiSelect() ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
        | QItemSelectionModel::Rows;
    sm->setCurrentIndex(m_modell->index(zeile, ersteSichtbareSpalte() - 1), art);
}

int olelistbox::Selected() const
{
    return ListIndex();
}

void olelistbox::setSelected(int zeile)
{
    setListIndex(zeile);
}

int olelistbox::TopRow() const
{
    const QModelIndex i = m_ansicht->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : -1;
}

void olelistbox::setTopRow(int zeile)
{
    if (!m_modell->gueltig(zeile))
        return;
    m_ansicht->scrollTo(m_modell->index(zeile, ersteSichtbareSpalte() - 1), QAbstractItemView::PositionAtTop);
}

bool olelistbox::MultiSelect() const
{
    return m_ansicht->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void olelistbox::setMultiSelect(bool mehrere)
{
    m_ansicht->setSelectionMode(mehrere ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool olelistbox::ListSelect(int zeile) const
{
    // Column 0 speaks for the row because selections made here cover whole rows, hidden columns
    // included.
    return m_modell->gueltig(zeile) && m_modell->spalten() > 0
        && m_ansicht->selectionModel()->isSelected(m_modell->index(zeile, 0));
}

void olelistbox::setListSelect(int zeile, bool ausgewaehlt)
{
    if (!m_modell->gueltig(zeile) || m_modell->spalten() == 0)
        return;
    Stille s(this);
    QItemSelectionModel::SelectionFlags art = QItemSelectionModel::Rows;
    if (!ausgewaehlt)
        art |= QItemSelectionModel::Deselect;
    else
        art |= MultiSelect() ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    m_ansicht->selectionModel()->select(m_modell->index(zeile, 0), art);
}

// ---- Sorting and searching ------------------------------------------------------

int olelistbox::SortColumn() const
{
    return m_sortSpalte;
}

void olelistbox::setSortColumn(int spalte)
{
    m_sortSpalte = spalte;
}

int olelistbox::SortDirection() const
{
    return m_sortRichtung;
}

void olelistbox::setSortDirection(int richtung)
{
    // 0 stands for ascending, all else is stored as 1, so kopfGeklickt can turn the direction
    // round with 1 minus the value.
    m_sortRichtung = richtung == 0 ? 0 : 1;
}

void olelistbox::SortNewColumn(int spalte)
{
    // Works only while PreSort is being emitted. A slot that answers a click on column 2 with
    // SortNewColumn(5) has the list sorted by column 5, for example a hidden one with sortable
    // keys.
    if (m_inPreSort && spalte >= 1)
        m_neueSortSpalte = spalte;
}

olelistbox::Spaltenart olelistbox::ColumnType(int spalte) const
{
    return spalte >= 1 && spalte <= m_arten.size() ? m_arten.at(spalte - 1) : Spaltenart::Automatisch;
}

void olelistbox::setColumnType(int spalte, Spaltenart art)
{
    if (spalte < 1)
        return;
    spaltenSichern(spalte);
    m_arten[spalte - 1] = art;
}

void olelistbox::SortList()
{
    const int spalte = m_sortSpalte;
    const int n = ListCount();
    if (spalte < 1) {
        return;
    }
    // Noted even when there is nothing to reorder, so that a second click on the header turns the
    // direction in a short list too.
    m_sortiertNach = spalte;
    const int abschnitt = spalte - 1;
    QHeaderView *kopf = m_ansicht->header();
    if (abschnitt < m_breiten.size() && m_breiten.at(abschnitt) > 0) {
        kopf->setSortIndicatorShown(true);
        kopf->setSortIndicator(abschnitt, m_sortRichtung == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else {
        kopf->setSortIndicatorShown(false);
    }
    if (n < 2)
        return;

    QStringList texte;
    texte.reserve(n);
    for (int z = 0; z < n; ++z)
        texte.append(CellText(z, spalte).trimmed());

    Spaltenart art = ColumnType(spalte);
    if (art == Spaltenart::Automatisch) {
        // Dates are preferred to numbers, and empty cells have no say. "01.02.2024" with an empty
        // cell gives dates, "12" with "1.500,5" numbers, "12" with "n/a" text; a column of empty
        // cells is text.
        bool alleDaten = true, alleZahlen = true, etwas = false;
        for (const QString &t : texte) {
            if (t.isEmpty())
                continue;
            etwas = true;
            if (alleDaten && !deutschesDatum(t))
                alleDaten = false;
            if (alleZahlen && !deutscheZahl(t))
                alleZahlen = false;
            if (!alleDaten && !alleZahlen)
                break;
        }
        art = !etwas ? Spaltenart::Text : alleDaten ? Spaltenart::Datum : alleZahlen ? Spaltenart::Zahl : Spaltenart::Text;
    }

    // ordnung starts as 0, 1, 2 and so on and is sorted instead of the rows; umordnen then moves
    // each row once. Equal keys keep their present order in both directions, since descending
    // turns the comparison and not the result.
    std::vector<int> ordnung(static_cast<size_t>(n));
    std::iota(ordnung.begin(), ordnung.end(), 0);
    const bool ab = m_sortRichtung != 0;

    // Holds for an empty text as well, so gaps do not force the slower way. As texts, "10" comes
    // before "9".
    const auto nurZiffern = [](const QString &t) {
        return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (art == Spaltenart::Text && std::all_of(texte.cbegin(), texte.cend(), nurZiffern)) {
        // Keys of digits only (the hidden date and number keys): the collation
        // weighs digits in their order and puts a key before its continuation,
        // so comparing the characters gives its order without its sort keys.
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) {
            const int c = QString::compare(texte.at(a), texte.at(b), Qt::CaseSensitive);
            return ab ? c > 0 : c < 0;
        });
    } else if (art == Spaltenart::Text) {
        QCollator kollation(QLocale(QLocale::German, QLocale::Germany));
        std::vector<QCollatorSortKey> schluessel;
        schluessel.reserve(static_cast<size_t>(n));
        for (const QString &t : texte)
            schluessel.push_back(kollation.sortKey(t));
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) {
            const int c = schluessel[static_cast<size_t>(a)].compare(schluessel[static_cast<size_t>(b)]);
            return ab ? c > 0 : c < 0;
        });
    } else {
        // Empty cells and cells that are not of the column's kind come first.
        std::vector<std::pair<bool, double>> werte;
        werte.reserve(static_cast<size_t>(n));
        for (const QString &t : texte) {
            // A pair compares its flag first, and false is less than true. So "", "5", "3" become
            // "", "3", "5", and in descending order "5", "3", "" with the empty cell last.
            const std::optional<double> w = art == Spaltenart::Datum ? deutschesDatum(t) : deutscheZahl(t);
            werte.emplace_back(w.has_value(), w.value_or(0.0));
        }
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) {
            const auto &x = werte[static_cast<size_t>(a)];
            const auto &y = werte[static_cast<size_t>(b)];
            return ab ? y < x : x < y;
        });
    }
    Stille s(this);
    m_modell->umordnen(ordnung);
}

// Starts behind abZeile, so passing the current row finds the next hit and -1 searches from the
// top; it does not go round at the end. teilweise means that the cell begins with the text, not
// that it contains it. The cells are trimmed, the text sought is not.
int olelistbox::FindText(const QString &text, int abZeile, int spalte, bool teilweise, bool grossKlein) const
{
    const Qt::CaseSensitivity cs = grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int z = std::max(0, abZeile + 1); z < ListCount(); ++z) {
        const QString zelle = CellText(z, spalte).trimmed();
        if (teilweise ? zelle.startsWith(text, cs) : zelle.compare(text, cs) == 0)
            return z;
    }
    return -1;
}

bool olelistbox::typeAhead(const QString &zeichen)
{
    const int aktuell = ListIndex();
    // Pressing the same letter again walks through the matching rows: first below the current row,
    // then once more from the top. With a single match the second search finds the current row
    // again.
    int gefunden = FindText(zeichen, aktuell, m_sortSpalte, true, false);
    if (gefunden < 0 && aktuell != -1)
        gefunden = FindText(zeichen, -1, m_sortSpalte, true, false);
    if (gefunden < 0)
        return false;
    setListIndex(gefunden);
    setTopRow(gefunden);
    emit Click();
    return true;
}

// Runs a key in a fixed order: KeyDown, then KeyPress for Enter and printable characters, then the
// double-click handling or the search. True means the view must not handle the key. After each
// emit the list may be gone, in which case true is answered without touching a member.
bool olelistbox::tasteBehandeln(QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    const int umschalt = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
        | (m & Qt::AltModifier ? 4 : 0);
    QPointer<olelistbox> selbst(this);
    emit KeyDown(event->key(), umschalt);
    if (!selbst)
        return true;

    // Stays 0 for keys without a character, such as the arrows, and for shortcuts; those go on to
    // the tree view after KeyDown.
    int code = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        code = 13;
    } else if (!(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString t = event->text();
        if (t.size() == 1 && t.at(0).isPrint())
            code = t.at(0).unicode();
    }
    if (code == 0)
        return false;

    emit KeyPress(code, umschalt);
    if (!selbst)
        return true;
    if (code == 13) {
        DblClickBehandeln();
        if (!selbst)
            return true;
    }
    // For Enter this finds nothing, because the cells are trimmed and cannot begin with a carriage
    // return. A letter without a match is left to the tree view.
    if (typeAhead(QString(QChar(code))))
        return true;
    // Enter stays with the list: the form's default button must not run a
    // second time after the double-click handling.
    return code == 13;
}

// ---- Columns --------------------------------------------------------------------

int olelistbox::ColumnCount() const
{
    return m_modell->spalten();
}

// Makes sure the column exists before something is written to it. The side lists grow before the
// model, since the view may ask for alignments as soon as the columns appear. The widths come
// last, when the sections exist; setColumnWidth calls back here, but the count is then large
// enough and the call returns at once.
void olelistbox::spaltenSichern(int spalte)
{
    if (spalte <= m_modell->spalten())
        return;
    Stille s(this);
    const int vorher = m_modell->spalten();
    while (m_breiten.size() < spalte)
        m_breiten.append(StandardBreite);
    while (m_ausrichtung.size() < spalte)
        m_ausrichtung.append(Qt::AlignLeft);
    while (m_arten.size() < spalte)
        m_arten.append(Spaltenart::Automatisch);
    m_modell->setSpalten(spalte);
    for (int c = vorher + 1; c <= spalte; ++c)
        setColumnWidth(c, m_breiten.at(c - 1));
}

void olelistbox::setColumnCount(int anzahl)
{
    anzahl = std::max(0, anzahl);
    if (anzahl > m_modell->spalten()) {
        spaltenSichern(anzahl);
        return;
    }
    Stille s(this);
    // Here the model goes first, so that the lists are not shorter than the columns the view still
    // sees. What is cut off is forgotten: a column added again starts with width 100, left-aligned
    // and of automatic kind.
    m_modell->setSpalten(anzahl);
    m_breiten.resize(anzahl);
    m_ausrichtung.resize(anzahl);
    m_arten.resize(anzahl);
}

QString olelistbox::ColumnText(int spalte) const
{
    return m_modell->kopfText(spalte);
}

void olelistbox::setColumnText(int spalte, const QString &text)
{
    if (spalte < 1)
        return;
    spaltenSichern(spalte);
    m_modell->setKopfText(spalte, text);
}

int olelistbox::ColumnWidth(int spalte) const
{
    return spalte >= 1 && spalte <= m_breiten.size() ? m_breiten.at(spalte - 1) : 0;
}

void olelistbox::setColumnWidth(int spalte, int breite)
{
    if (spalte < 1)
        return;
    spaltenSichern(spalte);
    Stille s(this);
    breite = std::max(0, breite);
    m_breiten[spalte - 1] = breite;
    // A hidden section stays in the model, so the column's cells can still be read, searched and
    // sorted by.
    if (breite == 0) {
        m_ansicht->setColumnHidden(spalte - 1, true);
    } else {
        m_ansicht->setColumnHidden(spalte - 1, false);
        m_ansicht->header()->resizeSection(spalte - 1, breite);
    }
}

QString olelistbox::ColumnWidths() const
{
    QStringList teile;
    for (int b : m_breiten)
        teile.append(QString::number(b));
    return teile.join(QLatin1Char(','));
}

void olelistbox::setColumnWidths(const QString &breiten)
{
    if (breiten.trimmed().isEmpty())
        return;
    const QStringList teile = breiten.split(QLatin1Char(','));
    // "100,0,60" makes column 1 100 wide, hides column 2 and gives column 3 60. A part that is no
    // number or negative leaves that column's width alone but still creates the column. Columns
    // beyond the list are not touched.
    for (int i = 0; i < teile.size(); ++i) {
        bool ok = false;
        const int b = teile.at(i).trimmed().toInt(&ok);
        if (ok && b >= 0)
            setColumnWidth(i + 1, b);
        else
            spaltenSichern(i + 1);
    }
}

Qt::Alignment olelistbox::ColumnAlignment(int spalte) const
{
    return spalte >= 1 && spalte <= m_ausrichtung.size() ? m_ausrichtung.at(spalte - 1) : Qt::AlignLeft;
}

void olelistbox::setColumnAlignment(int spalte, Qt::Alignment ausrichtung)
{
    if (spalte < 1)
        return;
    spaltenSichern(spalte);
    m_ausrichtung[spalte - 1] = ausrichtung;
    Redraw();
}

int olelistbox::ersteSichtbareSpalte() const
{
    // A width of 0 means hidden. When no column is visible, or none exists, the answer is 1.
    for (int i = 0; i < m_breiten.size(); ++i)
        if (m_breiten.at(i) > 0)
            return i + 1;
    return 1;
}

// ---- Fonts ------------------------------------------------------------------------

int olelistbox::textSpaltenbreite(const QStringList &texte) const
{
    const QFontMetricsF fm(ListFont());
    qreal breite = 0;
    for (const QString &t : texte)
        breite = std::max(breite, fm.horizontalAdvance(t));
    // the margin the cell drawing keeps on either side of the text
    const int rand = m_ansicht->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_ansicht) + 1;
    // A widest text of 80.3 and a margin of 3 give 81 + 6 = 87. Rounding up matters: one pixel
    // less and the cell would show the text shortened.
    return int(std::ceil(breite)) + 2 * rand;
}

QFont olelistbox::ListFont() const
{
    return m_ansicht->font();
}

void olelistbox::setListFont(const QFont &font)
{
    m_ansicht->setFont(font);
}

QFont olelistbox::HeaderFont() const
{
    return m_ansicht->header()->font();
}

void olelistbox::setHeaderFont(const QFont &font)
{
    QFont f(font);
    f.setResolveMask(QFont::AllPropertiesResolved);
    m_ansicht->header()->setFont(f);
}

QFont olelistbox::SubTextFont() const
{
    return m_ansicht->unterFont;
}

void olelistbox::setSubTextFont(const QFont &font)
{
    m_ansicht->unterFont = font;
    Redraw();
}

void olelistbox::SubTextFontAnpassen()
{
    const double groesse = ListFont().pointSizeF();
    if (groesse <= 0)
        return;
    QFont f = m_ansicht->unterFont;
    // Only sizes strictly between 8 and 16 points are taken over: 10 stays 10, 8 and 16 both give
    // 9.75. A list font set in pixels has no point size and leaves the subtext alone.
    f.setPointSizeF(groesse > 8.0 && groesse < 16.0 ? groesse : 9.75);
    setSubTextFont(f);
}

void olelistbox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // So a point size given through setSubTextFont lasts until the next resize; the other
    // properties of that font stay.
    SubTextFontAnpassen();
}

// ---- Colours ----------------------------------------------------------------------

void olelistbox::setKopfhintergrundfarbe(const QString &farbe)
{
    m_kopfhintergrundfarbe = farbe;
    FarbenSetzen();
}

void olelistbox::setKopfschriftfarbe(const QString &farbe)
{
    m_kopfschriftfarbe = farbe;
    FarbenSetzen();
}

void olelistbox::setAlternativefarbegerade(const QString &farbe)
{
    m_alternativefarbegerade = farbe;
    FarbenSetzen();
}

void olelistbox::setAlternativefarbeungerade(const QString &farbe)
{
    m_alternativefarbeungerade = farbe;
    FarbenSetzen();
}

void olelistbox::FarbenSetzen()
{
    // The control's own text goes before the setting, and without either the colour stays as it
    // is. An own text that is no colour, such as "300,0,0", also leaves the present colour and
    // does not fall back to the setting.
    const auto farbe = [](const QString &eigene, const QString &einstellung) -> std::optional<QColor> {
        if (!eigene.trimmed().isEmpty())
            return vz::ui::farbeAusText(eigene);
        if (!vz::ui::hatEinstellungsquelle())
            return std::nullopt;
        return vz::ui::farbeAusText(vz::ui::einstellung(einstellung));
    };
    if (const auto f = farbe(m_kopfhintergrundfarbe, QStringLiteral("oleListboxKopfHintergrundFarbe")))
        m_kopfHintergrund = *f;
    if (const auto f = farbe(m_kopfschriftfarbe, QStringLiteral("oleListboxKopfSchriftFarbe")))
        m_kopfSchrift = *f;
    if (const auto f = farbe(m_alternativefarbegerade, QStringLiteral("oleListboxAlternativeFarbeGerade")))
        m_modell->gerade = *f;
    if (const auto f = farbe(m_alternativefarbeungerade, QStringLiteral("oleListboxAlternativeFarbeUngerade")))
        m_modell->ungerade = *f;
    kopfStilSetzen();
    Redraw();
}

void olelistbox::kopfStilSetzen()
{
    const QColor linie = m_kopfHintergrund.darker(130);
    const QString stil =
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; padding: 1px 4px;"
                       " border: none; border-right: 1px solid %3; border-bottom: 1px solid %3; }")
            .arg(m_kopfHintergrund.name(), m_kopfSchrift.name(), linie.name());
    // a style sheet set again is parsed and applied again: only a changed one
    if (m_ansicht->header()->styleSheet() != stil)
        m_ansicht->header()->setStyleSheet(stil);
}

void olelistbox::setHeaderBackColor(const QColor &farbe)
{
    // Holds until FarbenSetzen next finds a readable text for this colour and replaces it.
    m_kopfHintergrund = farbe;
    kopfStilSetzen();
}

void olelistbox::setHeaderForeColor(const QColor &farbe)
{
    m_kopfSchrift = farbe;
    kopfStilSetzen();
}

QColor olelistbox::AltColorEven() const
{
    return m_modell->gerade;
}

void olelistbox::setAltColorEven(const QColor &farbe)
{
    m_modell->gerade = farbe;
    Redraw();
}

QColor olelistbox::AltColorOdd() const
{
    return m_modell->ungerade;
}

void olelistbox::setAltColorOdd(const QColor &farbe)
{
    m_modell->ungerade = farbe;
    Redraw();
}

// ---- Tool tips, double click, drawing ------------------------------------------------

void olelistbox::setTipstextinhalt(const QList<int> &spalten)
{
    m_tipsSpalten = spalten;
}

QString olelistbox::TipsText(int zeile) const
{
    if (!m_modell->gueltig(zeile))
        return {};
    QStringList teile;
    // Empty cells keep their place: "A", "" and "C" give two blanks between the letters. With no
    // columns set or only empty cells the answer is empty, and the model then offers no tip.
    for (int spalte : m_tipsSpalten)
        teile.append(CellText(zeile, spalte).trimmed());
    const QString tip = teile.join(QLatin1Char(' '));
    return tip.trimmed().isEmpty() ? QString() : tip;
}

// Finds and calls the method named by a dotted path: for "butWeiterAbbrechen.command1.click()" an
// object of the first name is sought below the form, one of the second name below that, and click
// is called on it. It answers whether a method was found and called on.
bool olelistbox::DoppelclickmethodeAusfuehren()
{
    QString pfad = m_doppelclickmethode.trimmed();
    if (pfad.isEmpty())
        return false;
    const qsizetype klammer = pfad.indexOf(QLatin1Char('('));
    if (klammer >= 0) {
        const QString innen = pfad.mid(klammer + 1).trimmed();
        if (!innen.endsWith(QLatin1Char(')')) || !innen.chopped(1).trimmed().isEmpty())
            return false; // calls with arguments are not offered
        pfad = pfad.left(klammer).trimmed();
    }
    QStringList teile = pfad.split(QLatin1Char('.'));
    for (QString &t : teile) {
        t = t.trimmed();
        if (t.isEmpty())
            return false;
    }
    // Tries the nearest parent first and moves outwards to the window; the whole path has to fit
    // below one parent. A path of a single part names a method of the parent itself.
    for (QWidget *form = parentWidget(); form; form = form->parentWidget()) {
        QObject *ziel = form;
        for (int i = 0; ziel && i < teile.size() - 1; ++i)
            ziel = mitgliedSuchen(ziel, teile.at(i));
        if (ziel) {
            const int methode = methodeSuchen(ziel, teile.last());
            if (methode >= 0) {
                // Runs before this method returns and may close the form with this list in it, so
                // no member is used afterwards.
                ziel->metaObject()->method(methode).invoke(ziel, Qt::DirectConnection);
                return true;
            }
        }
        if (form->isWindow())
            break;
    }
    return false;
}

void olelistbox::DblClickBehandeln()
{
    QPointer<olelistbox> selbst(this);
    emit DblClick();
    if (selbst)
        DoppelclickmethodeAusfuehren();
}

void olelistbox::Redraw()
{
    // Only asks for a repaint of rows and header; row heights are not measured again.
    m_ansicht->viewport()->update();
    m_ansicht->header()->viewport()->update();
}

void olelistbox::kopfGeklickt(int abschnitt)
{
    const int spalte = abschnitt + 1;
    QPointer<olelistbox> selbst(this);
    // Cleared so that a redirection from an earlier click does not carry over.
    m_neueSortSpalte = 0;
    m_inPreSort = true;
    emit PreSort(spalte);
    if (!selbst)
        return;
    m_inPreSort = false;
    // Three clicks on one header sort ascending, descending, ascending. A click on another column
    // starts ascending, as does one after ClearList.
    const int wirksam = m_neueSortSpalte > 0 ? m_neueSortSpalte : spalte;
    // A second click on the same header sorts the other way round.
    m_sortRichtung = (wirksam == m_sortSpalte && wirksam == m_sortiertNach) ? 1 - m_sortRichtung : 0;
    m_sortSpalte = wirksam;
    SortList();
    QHeaderView *kopf = m_ansicht->header();
    // SortList put the arrow on the column it sorted or hid it. After a redirection it belongs on
    // the header the user clicked.
    kopf->setSortIndicatorShown(true);
    kopf->setSortIndicator(abschnitt, m_sortRichtung == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}
