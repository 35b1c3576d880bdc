#include "klassen/glgetlab/getbankkonto.h"

#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/bindung.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/condition.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>

getbankkonto::getbankkonto(QWidget *parent) : QWidget(parent)
{
    getBank = new gettext50(this);
    getBank->setObjectName(QStringLiteral("getBank"));
    butBank = new cmdsuchen(this);
    butBank->setObjectName(QStringLiteral("butBank"));
    butBank->setFocusPolicy(Qt::NoFocus);
    getKto = new gettext20(this);
    getKto->setObjectName(QStringLiteral("getKto"));
    Getbic = new getbic(this);
    Getbic->setObjectName(QStringLiteral("Getbic"));
    Getiban = new getiban(this);
    Getiban->setObjectName(QStringLiteral("Getiban"));
    GetBankBez = new gettext30(this);
    GetBankBez->setObjectName(QStringLiteral("GetBankBez"));
    GetBankBez->setMaxLaenge(27);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    auto *bank = new QHBoxLayout;
    bank->setContentsMargins(0, 0, 0, 0);
    bank->setSpacing(1);
    bank->addWidget(getBank, 1);
    bank->addWidget(butBank);
    g->addWidget(new labfuehrungstext(QStringLiteral("Bank "), this), 0, 0);
    g->addLayout(bank, 0, 1);
    g->addWidget(GetBankBez, 1, 1);
    g->addWidget(new labfuehrungstext(QStringLiteral("Konto"), this), 2, 0);
    g->addWidget(getKto, 2, 1);
    g->addWidget(new labfuehrungstext(QStringLiteral("BIC"), this), 3, 0);
    g->addWidget(Getbic, 3, 1);
    g->addWidget(new labfuehrungstext(QStringLiteral("IBAN"), this), 4, 0);
    g->addWidget(Getiban, 4, 1);

    getBank->installEventFilter(this);
    // A left click lists all banks, a right click (Click(true)) searches the
    // typed text.
    butBank->setClick([this](bool rechts) { bankAuswaehlen(rechts ? getBank->text() : QString()); });
}

QString getbankkonto::quelle(const QString &feld) const
{
    if (calias.trimmed().isEmpty() || feld.trimmed().isEmpty())
        return {};
    return calias.trimmed() + u'.' + feld.trimmed();
}

QString getbankkonto::controlSource() const
{
    return quelle(cfeldblz);
}

QVariant getbankkonto::wert() const
{
    return vz::kl::feldWert(const_cast<getbankkonto *>(this), quelle(cfeldblz));
}

void getbankkonto::schreiben(const QString &feld, const QVariant &wert)
{
    if (const auto fehler = vz::kl::feldSchreiben(this, quelle(feld), wert))
        vz::ui::transientText().show(fehler->text);
}

void getbankkonto::Refresh()
{
    const QVariant blz = vz::kl::feldWert(this, quelle(cfeldblz));
    const QVariant blzid = vz::kl::feldWert(this, quelle(cfeldblzid));
    QString gezeigt;
    const auto sitzung = vz::kl::sitzungVon(this);
    if (sitzung && blz.isValid() && (sitzung->cursor(QStringLiteral("bank")) || sitzung->tableDef(QStringLiteral("bank")))) {
        vz::db::Query q(QStringLiteral("SELECT \"blz\", \"bez\" FROM {bank} WHERE "));
        q.condition(vz::db::Condition::eq(QStringLiteral("blz"), blz)
                        && vz::db::Condition::eq(QStringLiteral("blzid"), blzid.isValid() ? blzid : QVariant(0)),
                    QStringLiteral("bank"));
        q.append(QStringLiteral(" ORDER BY \"vz_recno\""));
        auto r = sitzung->query(q);
        if (!r)
            glError(r.error().number, r.error().text);
        else if (!r->rows.isEmpty())
            gezeigt = vz::db::xStr(r->rows.front().value(0), 8) + u' '
                      + vz::db::trimRight(r->rows.front().value(1).toString());
    }
    getBank->setWert(gezeigt);
}

void getbankkonto::bankAuswaehlen(const QString &such)
{
    // The typed text names a bank code when it holds only digits and
    // wildcards, otherwise a bank's name.
    static const QRegularExpression code(QStringLiteral("^[0-9*?]+$"));
    const QString text = such.trimmed();
    const int modus = text.isEmpty() || code.match(text).hasMatch() ? 1 : 3;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::tobankaw(modus, text);
    const QString schluessel = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    if (schluessel.isEmpty()) {
        getBank->setWert(QString());
        return;
    }
    if (!calias.trimmed().isEmpty()) {
        schreiben(cfeldblz, schluessel.left(8).trimmed().toLongLong());
        schreiben(cfeldblzid, schluessel.mid(8, 6).trimmed().toLongLong());
    }
    if (schluessel.size() <= 14 && !calias.trimmed().isEmpty())
        Refresh(); // the list gives code and id alone: the name from the table
    else
        getBank->setWert(schluessel.left(8) + u' ' + schluessel.mid(14));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
}

bool getbankkonto::eventFilter(QObject *o, QEvent *e)
{
    if (o == getBank && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
            if (getBank->text() != getBank->textBeimEintritt())
                bankAuswaehlen(getBank->text());
        } else if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            // After the ordinary handling of the key.
            if (m_weiterreichen)
                return false;
            m_weiterreichen = true;
            QKeyEvent kopie(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(getBank, &kopie);
            m_weiterreichen = false;
            if (getBank->text().isEmpty() && !calias.trimmed().isEmpty()) {
                schreiben(cfeldblz, 0);
                schreiben(cfeldblzid, 0);
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
