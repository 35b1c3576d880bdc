// Renders the main start mask for review, offscreen, without a database:
//   vr_startmasken_render <output folder>
// writes startmaske.png (the mask as it stands after the login, with an
// example installation and user; the entry "Abschreibung" is disabled, as no
// depreciation program is set up), startmaske_auftraege.png (the flyout of
// "Aufträge" open), startmaske_personal_gruppen.png (the flyout of
// "Personal" with its second level "Gruppen") and startmaske_anmeldung.png
// (the login box glpswd in the middle of the mask, as the program shows it
// before the login, with a user id typed). The pictures of the picture
// folder (setting bmppfad, the working folder's "bmp") are used when present.
// Exit code 0 when every picture was written.
#include "forms/shell/glpswd.h"
#include "forms/shell/startmaske.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/shell/hauptfenster.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

namespace {

bool speichern(QWidget &fenster, const QString &datei)
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    if (!fenster.grab().save(datei, "PNG")) {
        QTextStream(stderr) << datei << " kann nicht geschrieben werden.\n";
        return false;
    }
    QTextStream(stdout) << datei << '\n';
    return true;
}

// The login box as the form runner shows it before the login (prepared,
// shown, first shown), drawn in the middle of the main window.
bool anmeldungSpeichern(QWidget &fenster, const QString &datei)
{
    glpswd form;
    if (!form.prepare()) {
        QTextStream(stderr) << "Die Anmeldung kann nicht gezeigt werden.\n";
        return false;
    }
    form.show();
    form.firstShown();
    form.getKennwort->setText(QStringLiteral("MUSTERMANN"));
    QApplication::processEvents();
    QPixmap bild = fenster.grab();
    {
        const QPixmap box = form.grab();
        // a thin frame where the window manager draws the box's border
        const QRect platz = QRect(QPoint(0, 0), box.size())
                                .translated((bild.width() - box.width()) / 2, (bild.height() - box.height()) / 2);
        QPainter p(&bild);
        p.drawPixmap(platz.topLeft(), box);
        p.setPen(Qt::darkGray);
        p.drawRect(platz.adjusted(-1, -1, 0, 0));
    }
    form.escape();
    if (!bild.save(datei, "PNG")) {
        QTextStream(stderr) << datei << " kann nicht geschrieben werden.\n";
        return false;
    }
    QTextStream(stdout) << datei << '\n';
    return true;
}

// The mouse over an item, as the start mask sees it.
void ueber(labstartmaske *eintrag)
{
    if (eintrag)
        eintrag->mausBewegt();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/startmasken-review");
    if (!QDir().mkpath(ziel)) {
        QTextStream(stderr) << ziel << " kann nicht angelegt werden.\n";
        return 1;
    }

    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    env.set(QStringLiteral("anfragen"), QStringLiteral("1"));
    env.set(QStringLiteral("angebotpfad"), QStringLiteral("angebot"));

    hauptfenster fenster;
    fenster.setUeberschrift(QStringLiteral("KORVA Vazido Bauhof Musterstadt Betriebshof"));
    auto *maske = new startmaske(&fenster);
    fenster.setCentralWidget(maske);
    maske->Init();
    maske->labKopf->setCaption(QStringLiteral("Bauhof Musterstadt Betriebshof"));
    maske->labUser->setCaption(QStringLiteral("Herr Max Mustermann"));
    maske->labAnfragen->setText(QStringLiteral("Neue Anfragen: --> 2 /  WEB: --> 3"));
    maske->butAnfragen->show();
    fenster.resize(1280, 800);
    fenster.show();

    bool ok = speichern(fenster, QDir(ziel).filePath(QStringLiteral("startmaske.png")));
    ueber(maske->eintrag(QStringLiteral("Labstartmaske3")));
    ok = speichern(fenster, QDir(ziel).filePath(QStringLiteral("startmaske_auftraege.png"))) && ok;
    maske->eintrag(QStringLiteral("Labstartmaske3"))->mausVerlassen();
    ueber(maske->eintrag(QStringLiteral("Labstartmaske5")));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto *panel = qobject_cast<startmaskeflyout *>(maske->Menue2()))
        ueber(panel->eintrag(QStringLiteral("labGruppen")));
    ok = speichern(fenster, QDir(ziel).filePath(QStringLiteral("startmaske_personal_gruppen.png"))) && ok;
    // before the login: no panel open, no user shown
    maske->eintrag(QStringLiteral("Labstartmaske5"))->mausVerlassen();
    ueber(maske->eintrag(QStringLiteral("Labstartmaske1")));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    maske->eintrag(QStringLiteral("Labstartmaske1"))->mausVerlassen();
    maske->labUser->setCaption(QString());
    ok = anmeldungSpeichern(fenster, QDir(ziel).filePath(QStringLiteral("startmaske_anmeldung.png"))) && ok;
    setProjektUmgebung(nullptr);
    return ok ? 0 : 1;
}
