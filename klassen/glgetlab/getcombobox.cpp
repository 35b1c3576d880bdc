#include "klassen/glgetlab/getcombobox.h"

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/bindung.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/fokus_p.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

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

QString anzeigetext(const QVariant &v)
{
    if (istZahl(v))
        return vz::db::decimalText(v).value_or(QString());
    return vz::db::trimRight(v.toString());
}

} // namespace

getcombobox::getcombobox(QWidget *parent) : getcombobox(parent, true) {}

getcombobox::getcombobox(QWidget *parent, bool farbinit) : QComboBox(parent)
{
    setEditable(false);
    m_modell = new QStandardItemModel(0, 2, this);
    setModel(m_modell);
    m_ansicht = new QTreeView(this);
    m_ansicht->setHeaderHidden(true);
    m_ansicht->setRootIsDecorated(false);
    m_ansicht->setItemsExpandable(false);
    m_ansicht->setAllColumnsShowFocus(true);
    m_ansicht->setUniformRowHeights(true);
    setView(m_ansicht);
    setModelColumn(0);
    spaltenEinrichten();
    if (farbinit)
        vz::kl::farbInit(this);
    m_wert = QString();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        wertAusZeile();
        emit interaktivGeaendert();
        if (!m_tastennavigation)
            bestaetigen(true); // a choice in the opened list
    });
}

int getcombobox::spaltenzahl() const
{
    return qMax<qsizetype>(1, m_breiten.split(u',').size());
}

void getcombobox::setSpaltenbreiten(const QString &breiten)
{
    m_breiten = breiten.trimmed().isEmpty() ? QStringLiteral("100") : breiten.trimmed();
    spaltenEinrichten();
}

void getcombobox::setGebundeneSpalte(int spalte)
{
    m_gebundeneSpalte = qMax(1, spalte);
    wertAusZeile();
}

void getcombobox::setWertAlsZahl(bool zahl)
{
    m_wertAlsZahl = zahl;
    wertAusZeile();
}

void getcombobox::spaltenEinrichten()
{
    const QStringList breiten = m_breiten.split(u',');
    if (m_modell->columnCount() < breiten.size())
        m_modell->setColumnCount(breiten.size());
    int summe = 0;
    for (int i = 0; i < m_modell->columnCount(); ++i) {
        const int b = i < breiten.size() ? breiten[i].trimmed().toInt() : 0;
        m_ansicht->setColumnHidden(i, b <= 0);
        if (b > 0)
            m_ansicht->setColumnWidth(i, b);
        summe += qMax(0, b);
    }
    m_ansicht->setMinimumWidth(summe + 4);
}

void getcombobox::setZeilen(const QList<QList<QVariant>> &zeilen)
{
    const QSignalBlocker block(this);
    m_modell->removeRows(0, m_modell->rowCount());
    int spalten = spaltenzahl();
    for (const auto &z : zeilen)
        spalten = qMax<int>(spalten, z.size());
    m_modell->setColumnCount(spalten);
    for (const auto &z : zeilen) {
        QList<QStandardItem *> items;
        for (int i = 0; i < spalten; ++i) {
            const QVariant v = i < z.size() ? z[i] : QVariant(QString());
            auto *item = new QStandardItem(anzeigetext(v));
            item->setData(v, Qt::UserRole);
            item->setEditable(false);
            items.append(item);
        }
        m_modell->appendRow(items);
    }
    spaltenEinrichten();
    setCurrentIndex(zeileVon(m_wert));
}

void getcombobox::setWerteliste(const QString &liste)
{
    const QStringList teile = liste.split(u',');
    const int spalten = spaltenzahl();
    QList<QList<QVariant>> zeilen;
    for (qsizetype i = 0; i < teile.size(); i += spalten) {
        QList<QVariant> z;
        for (int s = 0; s < spalten; ++s)
            z.append(i + s < teile.size() ? teile[i + s] : QString());
        zeilen.append(z);
    }
    setZeilen(zeilen);
}

QString getcombobox::liste(int zeile, int spalte) const
{
    const QStandardItem *item = m_modell->item(zeile - 1, spalte - 1);
    return item ? item->text() : QString();
}

void getcombobox::setListIndex(int position)
{
    setCurrentIndex(position >= 1 && position <= count() ? position - 1 : -1);
    wertAusZeile();
}

bool getcombobox::zahlwert() const
{
    if (m_wertAlsZahl)
        return true;
    if (const auto f = vz::kl::feldDefinition(const_cast<getcombobox *>(this), m_source)) {
        using vz::db::FieldType;
        return f->type == FieldType::Numeric || f->type == FieldType::Integer || f->type == FieldType::Double;
    }
    return istZahl(m_wert);
}

QVariant getcombobox::zeilenwert(int zeile) const
{
    const QStandardItem *item = m_modell->item(zeile, m_gebundeneSpalte - 1);
    const QVariant roh = item ? item->data(Qt::UserRole) : QVariant(QString());
    if (zahlwert()) {
        bool ok = false;
        const double d = QString(anzeigetext(roh)).replace(u',', u'.').toDouble(&ok);
        return ok ? d : 0.0;
    }
    return anzeigetext(roh);
}

void getcombobox::wertAusZeile()
{
    if (currentIndex() >= 0)
        m_wert = zeilenwert(currentIndex());
}

int getcombobox::zeileVon(const QVariant &wert) const
{
    if (!wert.isValid())
        return -1;
    const bool zahl = zahlwert();
    for (int z = 0; z < m_modell->rowCount(); ++z) {
        const QVariant w = zeilenwert(z);
        if (zahl ? (istZahl(wert) || !wert.toString().trimmed().isEmpty()) && w.toDouble() == wert.toDouble()
                 : vz::db::trimRight(w.toString()) == vz::db::trimRight(wert.toString()))
            return z;
    }
    return -1;
}

void getcombobox::setWert(const QVariant &wert)
{
    if (zahlwert()) {
        bool ok = false;
        const double d = wert.toDouble(&ok);
        m_wert = ok ? d : 0.0;
    } else {
        m_wert = wert.isValid() ? vz::db::trimRight(wert.toString()) : QString();
    }
    {
        const QSignalBlocker block(this);
        setCurrentIndex(zeileVon(m_wert));
    }
    emit programmatischGeaendert();
}

bool getcombobox::wertSchreiben(const QVariant &wert)
{
    setWert(wert);
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, m_wert)) {
        vz::ui::transientText().show(fehler->text);
        return false;
    }
    return true;
}

void getcombobox::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    const QVariant v = vz::kl::feldWert(this, m_source);
    setWert(v.isValid() ? v : (zahlwert() ? QVariant(0.0) : QVariant(QString())));
}

bool getcombobox::Valid()
{
    return !zusatzValid || zusatzValid();
}

bool getcombobox::When()
{
    return !zusatzWhen || zusatzWhen();
}

bool getcombobox::bestaetigen(bool mitTab)
{
    if (m_imSchreiben)
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    if (!Valid())
        return false;
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, m_wert)) {
        vz::ui::transientText().show(fehler->text);
        ausFeldLesen(); // nothing typed to keep: the stored value shows again
        return false;
    }
    if (mitTab && AutoListboxFuellen) {
        m_tabGesendet = true;
        vz::kl::keyboard(QKeyCombination(Qt::Key_Tab));
    }
    emit bestaetigt();
    return true;
}

bool getcombobox::insFeldSchreiben()
{
    return bestaetigen(false);
}

void getcombobox::KeyPress(QKeyEvent *e)
{
    if (darfleersein && e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        m_wert = istZahl(m_wert) || zahlwert() ? QVariant(0.0) : QVariant(QString());
        {
            const QSignalBlocker block(this);
            setCurrentIndex(zeileVon(m_wert));
        }
        emit interaktivGeaendert();
        bestaetigen(true);
    }
}

bool getcombobox::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (m_tabGesendet) {
                m_tabGesendet = false; // the Tab of a confirmed choice
            } else if (!bestaetigen(false)) {
                return true;
            }
            m_geprueft = true;
            const bool r = QComboBox::event(e);
            m_geprueft = false;
            return r;
        }
    }
    return QComboBox::event(e);
}

void getcombobox::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        if (bestaetigen(false)) {
            m_geprueft = true;
            focusNextChild();
            m_geprueft = false;
        }
        e->accept();
        return;
    }
    KeyPress(e);
    m_tastennavigation = true;
    QComboBox::keyPressEvent(e);
    m_tastennavigation = false;
}

void getcombobox::wheelEvent(QWheelEvent *e)
{
    e->ignore();
}

void getcombobox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (vz::kl::pruefenderFokusgrund(e->reason()) && !When())
        focusNextPrevChild(e->reason() != Qt::BacktabFocusReason);
}

void getcombobox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    if (m_geprueft || m_imSchreiben || !vz::kl::pruefenderFokusgrund(e->reason()))
        return;
    m_tabGesendet = false;
    if (!vz::kl::darfBeimVerlassenPruefen(this))
        return;
    if (!bestaetigen(false))
        vz::kl::fokusZurueckholen(this);
}

// ---- the family ---------------------------------------------------------------

getcbomonat::getcbomonat(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("225"));
    setWerteliste(QStringLiteral(
        "Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember"));
}

getcbosuch::getcbosuch(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("80,240"));
    setFocusPolicy(Qt::ClickFocus);
}

getcbojahr::getcbojahr(QWidget *parent) : getcombobox(parent, false)
{
    setSpaltenbreiten(QStringLiteral("64"));
    setWertAlsZahl(true);
    // From 2010 up to the later of this year and the business year, plus the
    // seven years the period chooser offers ahead, so that coming years can
    // always be chosen.
    const QDate aktu = ProjektUmgebung().date(QStringLiteral("Aktujahr"));
    const int jahr = aktu.isValid() ? aktu.year() : vz::Clock::today().year();
    const int bis = std::max(vz::Clock::today().year(), jahr) + 7;
    QStringList jahre;
    for (int j = 2010; j <= bis; ++j)
        jahre << QString::number(j);
    setWerteliste(jahre.join(u','));
    setWert(jahr);
}

getcbodmeuro::getcbodmeuro(QWidget *parent) : getcombobox(parent, false)
{
    setSpaltenbreiten(QStringLiteral("45"));
    setWerteliste(QStringLiteral("DM,EURO"));
    const bool dm = ProjektUmgebung().text(QStringLiteral("EingabeWährung")).trimmed().toUpper() == u"DM";
    setListIndex(dm ? 1 : 2);
}

getcbobenutzer::getcbobenutzer(QWidget *parent) : getcombobox(parent, false)
{
    setSpaltenbreiten(QStringLiteral("150,0"));
    setGebundeneSpalte(2);
    benutzerLesen();
}

void getcbobenutzer::benutzerLesen()
{
    const auto sitzung = vz::kl::sitzungVon(this);
    if (!sitzung)
        return;
    auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"name1\", \"name2\", \"user_nr\" FROM {gluser} ORDER BY \"vz_recno\"")));
    if (!r) {
        glError(r.error().number, r.error().text);
        return;
    }
    QList<QList<QVariant>> zeilen;
    for (const auto &z : r->rows) {
        QString name = vz::db::trimRight(z.value(0).toString()).trimmed();
        const QString name2 = vz::db::trimRight(z.value(1).toString()).trimmed();
        if (!name2.isEmpty())
            name += QStringLiteral(", ") + name2;
        zeilen.append({name, z.value(2)});
    }
    setZeilen(zeilen);
}
