/*
 * Joins a time field and a day flag into one six-character text and splits it again, with the flag
 * always in the sixth place.
 */
#include "klassen/projekt/getzeit.h"

#include <QHBoxLayout>

namespace projekt {

getzeit::getzeit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    Getzeit1 = new ::getzeit(this);
    Getzeit1->setObjectName(QStringLiteral("Getzeit1"));
    getFV = new getcombobox(this);
    getFV->setObjectName(QStringLiteral("getFV"));
    getFV->setSpaltenbreiten(QStringLiteral("20"));
    getFV->setWerteliste(QStringLiteral(" ,F,V"));
    getFV->setFocusPolicy(Qt::ClickFocus);
    getFV->setListIndex(1);
    layout->addWidget(Getzeit1);
    layout->addWidget(getFV);
    setFocusProxy(Getzeit1);
}

QString getzeit::zeittext() const
{
    QString uhrzeit = Getzeit1->wert().toString().left(5);
    // An empty time is brought to full width so that the flag does not slip forward.
    if (uhrzeit.trimmed() == u":")
        uhrzeit = QStringLiteral("  :  ");
    const QString kennung = getFV->wert().toString().trimmed().left(1);
    // "07:30" with "F" gives "07:30F"; a blank flag still yields six characters.
    return uhrzeit.leftJustified(5, u' ') + kennung.leftJustified(1, u' ');
}

void getzeit::setZeittext(const QString &text)
{
    // Characters 1 to 5 are the time, character 6 the flag.
    Getzeit1->setWert(text.left(5));
    getFV->setWert(text.mid(5, 1));
}

} // namespace projekt

getzeitvf::getzeitvf(QWidget *parent) : projekt::getzeit(parent)
{
    getFV->setWert(QString());
}
