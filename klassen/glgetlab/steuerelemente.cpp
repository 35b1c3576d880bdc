#include "klassen/glgetlab/steuerelemente.h"

#include "klassen/glgetlab/bindung.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/fokus_p.h"
#include "klassen/glbasis/beschriftung.h"
#include "platform/ui/transienttext.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Shows a refusal of the field; the control then shows the stored value again
// (there is no typed text to keep).
void ablehnungMelden(const vz::db::Error &fehler)
{
    vz::ui::transientText().show(fehler.text);
}

// Memo texts end their lines with CR LF (or CR); the edit box works with LF.
QString zeilenendeVon(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        if (text.at(i) == u'\n')
            return QStringLiteral("\n");
    }
    return QStringLiteral("\r\n");
}

} // namespace

// ---- getkontroll ----------------------------------------------------------------

getkontroll::getkontroll(QWidget *parent) : QCheckBox(parent)
{
    setCaption(QStringLiteral("Check1"));
    vz::kl::farbInit(this);
    connect(this, &QCheckBox::clicked, this, [this] {
        emit interaktivGeaendert();
        insFeldSchreiben();
    });
}

void getkontroll::setCaption(const QString &caption)
{
    setText(vz::kl::zugriffstaste(caption));
}

bool getkontroll::logisch() const
{
    const auto f = vz::kl::feldDefinition(const_cast<getkontroll *>(this), m_source);
    return f && f->type == vz::db::FieldType::Logical;
}

QVariant getkontroll::wert() const
{
    if (logisch())
        return isChecked();
    return isChecked() ? 1 : 0;
}

void getkontroll::setWert(const QVariant &wert)
{
    {
        const QSignalBlocker block(this);
        setChecked(wert.typeId() == QMetaType::Bool ? wert.toBool() : wert.toDouble() != 0.0);
    }
    emit programmatischGeaendert();
}

void getkontroll::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    setWert(vz::kl::feldWert(this, m_source));
}

bool getkontroll::Valid()
{
    return !zusatzValid || zusatzValid();
}

bool getkontroll::insFeldSchreiben()
{
    if (m_imSchreiben)
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    if (!Valid())
        return false;
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, wert())) {
        ablehnungMelden(*fehler);
        ausFeldLesen();
        return false;
    }
    emit bestaetigt();
    return true;
}

// ---- getmemo ------------------------------------------------------------------

getmemo::getmemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    vz::kl::farbInit(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!signalsBlocked())
            emit interaktivGeaendert();
    });
}

void getmemo::setWert(const QVariant &wert)
{
    const QString t = wert.toString();
    m_zeilenende = zeilenendeVon(t);
    QString anzeige = t;
    anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    anzeige.replace(u'\r', u'\n');
    {
        const QSignalBlocker block(this);
        setPlainText(anzeige);
    }
    emit programmatischGeaendert();
}

QVariant getmemo::wert() const
{
    QString t = toPlainText();
    if (m_zeilenende != QLatin1String("\n"))
        t.replace(u'\n', m_zeilenende);
    return t;
}

void getmemo::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    setWert(vz::kl::feldWert(this, m_source).toString());
    setReadOnly(vz::kl::feldNurLesen(this, m_source));
}

bool getmemo::Valid()
{
    return !zusatzValid || zusatzValid();
}

bool getmemo::insFeldSchreiben()
{
    if (m_imSchreiben || isReadOnly())
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    if (!Valid())
        return false;
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, wert())) {
        ablehnungMelden(*fehler);
        return false;
    }
    emit bestaetigt();
    return true;
}

void getmemo::RightClick()
{
    if (rechtsklick)
        rechtsklick();
}

void getmemo::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        RightClick();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void getmemo::contextMenuEvent(QContextMenuEvent *e)
{
    if (rechtsklick) {
        RightClick();
        e->accept();
        return;
    }
    QPlainTextEdit::contextMenuEvent(e);
}

void getmemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (m_imSchreiben || !vz::kl::pruefenderFokusgrund(e->reason()) || !vz::kl::darfBeimVerlassenPruefen(this))
        return;
    if (!insFeldSchreiben())
        vz::kl::fokusZurueckholen(this);
}

// ---- getspinner ---------------------------------------------------------------

getspinner::getspinner(QWidget *parent) : getspinner(parent, -2147483647.0, 2147483647.0) {}

getspinner::getspinner(QWidget *parent, double von, double bis) : QDoubleSpinBox(parent)
{
    setDecimals(0);
    setRange(von, bis);
    setKeyboardTracking(true);
    vz::kl::farbInit(this);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_programm)
            emit interaktivGeaendert();
    });
}

void getspinner::setControlSource(const QString &source)
{
    m_source = source.trimmed();
    if (const auto f = vz::kl::feldDefinition(this, m_source))
        setDecimals(f->decimals);
}

void getspinner::setWert(const QVariant &wert)
{
    m_programm = true;
    setValue(wert.toDouble());
    m_programm = false;
    emit programmatischGeaendert();
}

void getspinner::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    if (const auto f = vz::kl::feldDefinition(this, m_source))
        setDecimals(f->decimals);
    setWert(vz::kl::feldWert(this, m_source));
    setReadOnly(vz::kl::feldNurLesen(this, m_source));
}

bool getspinner::Valid()
{
    return !zusatzValid || zusatzValid();
}

bool getspinner::insFeldSchreiben()
{
    if (m_imSchreiben || isReadOnly())
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    interpretText();
    if (!Valid())
        return false;
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, value())) {
        ablehnungMelden(*fehler);
        return false;
    }
    emit bestaetigt();
    return true;
}

void getspinner::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        if (insFeldSchreiben())
            focusNextChild();
        e->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(e);
}

void getspinner::focusInEvent(QFocusEvent *e)
{
    QDoubleSpinBox::focusInEvent(e);
    if (vz::kl::pruefenderFokusgrund(e->reason()))
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void getspinner::focusOutEvent(QFocusEvent *e)
{
    QDoubleSpinBox::focusOutEvent(e);
    if (m_imSchreiben || !vz::kl::pruefenderFokusgrund(e->reason()) || !vz::kl::darfBeimVerlassenPruefen(this))
        return;
    if (!insFeldSchreiben())
        vz::kl::fokusZurueckholen(this);
}

getspnjahr::getspnjahr(QWidget *parent) : getspinner(parent, 1900, 2100) {}

getspnmonat::getspnmonat(QWidget *parent) : getspinner(parent, 1, 12) {}

// ---- getoption ----------------------------------------------------------------

getoption::getoption(QWidget *parent) : getoption(parent, false) {}

getoption::getoption(QWidget *parent, bool grafisch) : QWidget(parent), m_grafisch(grafisch)
{
    m_gruppe = new QButtonGroup(this);
    m_gruppe->setExclusive(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buttonHinzufuegen(QStringLiteral("Option1"));
    buttonHinzufuegen(QStringLiteral("Option2"));
    m_buttons.front()->setChecked(true);
    connect(m_gruppe, &QButtonGroup::idClicked, this, [this](int) {
        emit interaktivGeaendert();
        insFeldSchreiben();
    });
}

int getoption::buttonHinzufuegen(const QString &caption)
{
    QAbstractButton *b = nullptr;
    if (m_grafisch) {
        auto *p = new QPushButton(this);
        p->setCheckable(true);
        b = p;
    } else {
        b = new QRadioButton(this);
    }
    const int position = static_cast<int>(m_buttons.size()) + 1;
    b->setObjectName(QStringLiteral("Option%1").arg(position));
    b->setText(vz::kl::zugriffstaste(caption));
    vz::kl::farbInit(b);
    m_gruppe->addButton(b, position);
    layout()->addWidget(b);
    m_buttons.append(b);
    return position;
}

QAbstractButton *getoption::button(int position) const
{
    return position >= 1 && position <= m_buttons.size() ? m_buttons[position - 1] : nullptr;
}

void getoption::setCaption(int position, const QString &caption)
{
    if (QAbstractButton *b = button(position))
        b->setText(vz::kl::zugriffstaste(caption));
}

QVariant getoption::wert() const
{
    const int id = m_gruppe->checkedId();
    return id > 0 ? id : 0;
}

void getoption::setWert(const QVariant &wert)
{
    const int position = static_cast<int>(wert.toDouble());
    if (QAbstractButton *b = button(position)) {
        const QSignalBlocker block(m_gruppe);
        b->setChecked(true);
    } else if (QAbstractButton *c = m_gruppe->checkedButton()) {
        m_gruppe->setExclusive(false);
        c->setChecked(false);
        m_gruppe->setExclusive(true);
    }
    emit programmatischGeaendert();
}

void getoption::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    setWert(vz::kl::feldWert(this, m_source));
}

bool getoption::Valid()
{
    return !zusatzValid || zusatzValid();
}

bool getoption::insFeldSchreiben()
{
    if (m_imSchreiben)
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    if (!Valid())
        return false;
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, wert())) {
        ablehnungMelden(*fehler);
        ausFeldLesen();
        return false;
    }
    emit bestaetigt();
    return true;
}

getoptgrafik::getoptgrafik(QWidget *parent) : getoption(parent, true) {}

// ---- getgrid ------------------------------------------------------------------

getgrid::getgrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(0);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setMinimumSectionSize(16);
}
