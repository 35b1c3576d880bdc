/*
 * Gives a main window exchangeable menus: builders are registered by name, and running one
 * replaces the pads in the menu bar. A state object attached to the window remembers the bars
 * found at first and the pads built since, so that hauptmenueZuruecksetzen() can restore the
 * former bar. The remaining functions are the building blocks a builder calls: menuePad() and
 * menueBar() create menus and entries, and the ready-made pads and entries add editing, window,
 * help, calculator and info actions. Printer setup and calculator go through a replaceable service
 * object.
 */
#include "forms/shell/hauptmenue.h"

#include "platform/core/localpath.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextEdit>
#include <QUrl>

#include <cmath>

namespace {

// A static inside the function is created on first use, so menus can be registered during static
// initialisation, whatever the order of the source files.
QHash<QString, HauptmenueAufbau> &menues()
{
    static QHash<QString, HauptmenueAufbau> m;
    return m;
}

// Makes names independent of case and outer blanks: " Haupt " and "HAUPT" find the same builder.
QString schluessel(const QString &name)
{
    return name.trimmed().toLower();
}

// What a main window held before its main menu ran, and the menu running.
class MenueZustand : public QObject {
public:
    // As a child of the window, the state is deleted together with it.
    explicit MenueZustand(QMainWindow *fenster) : QObject(fenster) { setObjectName(kName); }
    static constexpr const char *kName = "vz_hauptmenue";

    QString name;
    // Guarded pointers: an action deleted elsewhere turns null and is skipped instead of being
    // used after its end.
    QList<QPointer<QAction>> vorher;     // the bars that stood there
    QList<QPointer<QAction>> eigene;     // the menu's pads
};

MenueZustand *zustand(QMainWindow *fenster, bool anlegen)
{
    if (!fenster)
        return nullptr;
    // The class has no Q_OBJECT, so the type alone would match any QObject child; the object name
    // is what identifies the state.
    auto *z = fenster->findChild<MenueZustand *>(QLatin1String(MenueZustand::kName), Qt::FindDirectChildrenOnly);
    if (!z && anlegen)
        z = new MenueZustand(fenster);
    return z;
}

// "\<" marks the access letter; a literal "&" is doubled.
QString qtPrompt(const QString &prompt)
{
    QString t = prompt;
    // This must come first, or the access mark made in the next step would be doubled too. "A\<b &
    // c" becomes "A\<b && c" and then "A&b && c".
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    t.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    return t;
}

// ---- the edit functions on the focused field

QWidget *fokusFeld()
{
    // Combo and spin boxes can hold the focus for the line edit inside them, so that inner field
    // is returned. A combo box that is not editable gives null, which bearbeiten() passes over.
    QWidget *w = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->findChild<QLineEdit *>();
    return w;
}

enum class Bearbeiten { Rueckgaengig, Ausschneiden, Kopieren, Einfuegen, Loeschen, AllesMarkieren };

void bearbeiten(Bearbeiten was)
{
    QWidget *w = fokusFeld();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        switch (was) {
        case Bearbeiten::Rueckgaengig: e->undo(); break;
        case Bearbeiten::Ausschneiden: e->cut(); break;
        case Bearbeiten::Kopieren: e->copy(); break;
        case Bearbeiten::Einfuegen: e->paste(); break;
        case Bearbeiten::Loeschen: e->del(); break;
        case Bearbeiten::AllesMarkieren: e->selectAll(); break;
        }
        return;
    }
    // A generic lambda, because the two text widgets offer the same functions without sharing a
    // base class that declares them.
    auto text = [was](auto *t) {
        switch (was) {
        case Bearbeiten::Rueckgaengig: t->undo(); break;
        case Bearbeiten::Ausschneiden: t->cut(); break;
        case Bearbeiten::Kopieren: t->copy(); break;
        case Bearbeiten::Einfuegen: t->paste(); break;
        case Bearbeiten::Loeschen: {
            // These widgets have no delete function of their own, so the selection is removed
            // through the cursor. textCursor() returns a copy, which is why it is set back;
            // without a selection nothing is removed.
            QTextCursor c = t->textCursor();
            c.removeSelectedText();
            t->setTextCursor(c);
            break;
        }
        case Bearbeiten::AllesMarkieren: t->selectAll(); break;
        }
    };
    if (auto *t = qobject_cast<QTextEdit *>(w))
        text(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        text(p);
}

// ---- the desktop's printer setup and calculator

class DesktopDienste : public HauptmenueDienste {
public:
    void druckerEinrichten() override
    {
        QPrinter drucker;
        QPageSetupDialog dialog(&drucker, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
        dialog.exec();
    }
    // Starts the first program of the list found in the search path and does not wait for it.
    // False means that none was found or that the start failed.
    bool taschenrechner() override
    {
        for (const char *programm : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
            const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(programm));
            if (!pfad.isEmpty())
                return QProcess::startDetached(pfad, {});
        }
        return false;
    }
};

// Returns a reference to the pointer, so that getter and setter work on the same variable.
HauptmenueDienste *&dienstZeiger()
{
    static HauptmenueDienste *d = nullptr;
    return d;
}

// The program's help document: the file named by setting `sethelp` in the
// working folder, else a PDF of the same name in its folder "docs".
void hilfeZeigen()
{
    const QString datei = ProjektUmgebung().text(QStringLiteral("sethelp")).trimmed();
    QString pfad;
    if (!datei.isEmpty()) {
        pfad = vz::findExisting(glPRGPfad() + datei);
        // Only the last suffix is replaced: "hilfe.v2.chm" leads to "docs/hilfe.v2.pdf".
        if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
            pfad = vz::findExisting(glPRGPfad() + QStringLiteral("docs/") + QFileInfo(datei).completeBaseName()
                                    + QStringLiteral(".pdf"));
    }
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        glMeldung(QStringLiteral("Die Hilfedatei '") + datei + QStringLiteral("' ist nicht vorhanden."));
        return;
    }
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(pfad));
    if (!u.ok && !u.fehler.isEmpty())
        glFehler(u.fehler);
}

} // namespace

// ---- menus by name ------------------------------------------------------------------

void hauptmenueAnmelden(const QString &name, HauptmenueAufbau aufbau)
{
    // An empty function removes the name; registering a known name again replaces its builder.
    if (aufbau)
        menues().insert(schluessel(name), std::move(aufbau));
    else
        menues().remove(schluessel(name));
}

bool hauptmenueBekannt(const QString &name)
{
    return menues().contains(schluessel(name));
}

// Swaps the bar in a fixed order: put the old bars or the previous menu's pads aside, clear what
// is left, build, record, then add the rest again. An unknown name or a null window returns false
// before anything is changed.
bool hauptmenueAusfuehren(const QString &name, QMainWindow *fenster)
{
    const auto it = menues().constFind(schluessel(name));
    if (!fenster || it == menues().constEnd())
        return false;
    // Copied, because the builder may itself register or remove menus, which could invalidate the
    // iterator into the table.
    const HauptmenueAufbau aufbau = *it;
    QMenuBar *leiste = fenster->menuBar();
    MenueZustand *z = zustand(fenster, true);
    // An empty name marks the first run in this window. Later runs must not collect bars again, or
    // the previous menu's pads would be taken for the window's own.
    if (z->name.isEmpty()) {
        // the bars of the window are put aside once, until the program ends
        for (QAction *a : leiste->actions()) {
            z->vorher.append(a);
            leiste->removeAction(a);
        }
    } else {
        for (const QPointer<QAction> &a : std::as_const(z->eigene))
            if (a)
                leiste->removeAction(a);
    }
    z->eigene.clear();
    const QList<QAction *> davor = leiste->actions(); // pads the toolbars defined meanwhile
    // With the bar empty, whatever stands in it after the builder has run belongs to the menu.
    // With a toolbar pad T and a menu of A and B, A and B are recorded and the bar ends up as A,
    // B, T.
    for (QAction *a : davor)
        leiste->removeAction(a);
    aufbau(leiste);
    for (QAction *a : leiste->actions())
        z->eigene.append(a);
    leiste->addActions(davor);
    // Set last, since a name that is not empty tells the next run that the original bars are
    // already put aside.
    z->name = name.trimmed().toUpper();
    return true;
}

QString hauptmenueName(QMainWindow *fenster)
{
    const MenueZustand *z = zustand(fenster, false);
    return z ? z->name : QString();
}

void hauptmenueZuruecksetzen(QMainWindow *fenster)
{
    MenueZustand *z = zustand(fenster, false);
    if (!z)
        return;
    QMenuBar *leiste = fenster->menuBar();
    for (const QPointer<QAction> &a : std::as_const(z->eigene)) {
        if (!a)
            continue;
        leiste->removeAction(a);
        // removeAction() takes the pad off the bar without deleting it, so the menu is deleted
        // separately, together with the entries it owns. Deletion is deferred because the reset
        // may be triggered from an entry of this very menu.
        if (QMenu *m = a->menu())
            m->deleteLater();
    }
    // The old bars go before the pads that remain, in their former order: V1 and V2 before T give
    // V1, V2, T. On an empty bar this is null, and insertAction() then appends.
    QAction *erstes = leiste->actions().value(0);
    for (const QPointer<QAction> &a : std::as_const(z->vorher))
        if (a)
            leiste->insertAction(erstes, a);
    z->deleteLater();
    // The object lives on until the event loop deletes it. Without its name zustand() no longer
    // finds it, so a menu run right after the reset starts with a fresh state.
    z->setObjectName(QString());
}

// ---- what the menus are built of --------------------------------------------------------

QMenu *menuePad(QMenuBar *leiste, const QString &prompt, const QString &hinweis)
{
    QMenu *pad = leiste->addMenu(qtPrompt(prompt));
    // The object name is the prompt without its access mark: "B\<earbeiten" gives "Bearbeiten",
    // while the visible text is "B&earbeiten".
    pad->setObjectName(QString(prompt).remove(QStringLiteral("\\<")));
    if (!hinweis.isEmpty())
        pad->menuAction()->setStatusTip(hinweis);
    pad->setToolTipsVisible(true);
    return pad;
}

QAction *menueBar(QMenu *pad, const QString &prompt, const QString &hinweis, std::function<void()> wirkung,
                  const QKeySequence &taste)
{
    QAction *a = pad->addAction(qtPrompt(prompt));
    a->setObjectName(QString(prompt).remove(QStringLiteral("\\<")));
    if (!hinweis.isEmpty())
        a->setStatusTip(hinweis);
    if (!taste.isEmpty()) {
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // The menu is the context object, so the connection ends when the menu is deleted. Without an
    // effect the entry is shown but does nothing.
    if (wirkung)
        QObject::connect(a, &QAction::triggered, pad, [wirkung = std::move(wirkung)] { wirkung(); });
    return a;
}

// The entries are not bound to a field: bearbeiten() looks up the focused one when an entry is
// triggered, so one pad serves all forms.
QMenu *padBearbeiten(QMenuBar *leiste)
{
    QMenu *pad = menuePad(leiste, QStringLiteral("B\\<earbeiten"),
                          QStringLiteral("Dient zum Bearbeiten von Text oder der aktuellen Auswahl."));
    menueBar(pad, QStringLiteral("\\<Rückgängig"), QStringLiteral("Macht den letzten Befehl oder die letzte Aktion rückgängig."),
             [] { bearbeiten(Bearbeiten::Rueckgaengig); });
    pad->addSeparator();
    menueBar(pad, QStringLiteral("A\\<usschneiden"),
             QStringLiteral("Schneidet die Markierung aus und überträgt sie in die Zwischenablage."),
             [] { bearbeiten(Bearbeiten::Ausschneiden); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    menueBar(pad, QStringLiteral("\\<Kopieren"), QStringLiteral("Kopiert die Markierung in die Zwischenablage."),
             [] { bearbeiten(Bearbeiten::Kopieren); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    menueBar(pad, QStringLiteral("E\\<infügen"), QStringLiteral("Fügt den Inhalt der Zwischenablage ein."),
             [] { bearbeiten(Bearbeiten::Einfuegen); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    menueBar(pad, QStringLiteral("\\<Löschen"),
             QStringLiteral("Entfernt die Markierung und überträgt sie nicht in die Zwischenablage."),
             [] { bearbeiten(Bearbeiten::Loeschen); });
    pad->addSeparator();
    menueBar(pad, QStringLiteral("\\<Alles markieren"),
             QStringLiteral("Markiert den gesamten Text oder alle Elemente im aktuellen Fenster."),
             [] { bearbeiten(Bearbeiten::AllesMarkieren); }, QKeySequence(Qt::CTRL | Qt::Key_A));
    return pad;
}

// Keeps the forms that are visible windows of their own; forms without a widget, embedded or
// hidden ones are left out. The order is that of openForms().
QList<QWidget *> offeneFormfenster()
{
    QList<QWidget *> out;
    for (vz::ui::Form *f : vz::ui::openForms()) {
        auto *w = qobject_cast<QWidget *>(f ? f->object() : nullptr);
        if (w && w->isWindow() && w->isVisible())
            out.append(w);
    }
    return out;
}

void fensterAnordnen(const QList<QWidget *> &fenster, const QRect &flaeche)
{
    const int n = int(fenster.size());
    if (n == 0 || flaeche.isEmpty())
        return;
    // The grid is as square as possible, and the rows are rounded up. Five windows on 1200 x 800
    // give 3 columns and (5 + 2) / 3 = 2 rows, so cells of 400 x 400, and the window with index 4
    // stands at 400, 400. Pixels left over by the integer division stay free at the right and
    // bottom.
    const int spalten = int(std::ceil(std::sqrt(double(n))));
    const int zeilen = (n + spalten - 1) / spalten;
    const int b = flaeche.width() / spalten;
    const int h = flaeche.height() / zeilen;
    for (int i = 0; i < n; ++i) {
        QWidget *w = fenster[i];
        const QRect platz(flaeche.x() + (i % spalten) * b, flaeche.y() + (i / spalten) * h, b, h);
        // A maximised or minimised window must return to the normal state first, or it would not
        // simply take its cell.
        if (w->isMaximized() || w->isMinimized())
            w->showNormal();
        w->setGeometry(platz);
    }
}

QMenu *padFenster(QMenuBar *leiste)
{
    QMenu *pad = menuePad(leiste, QStringLiteral("\\<Fenster"),
                          QStringLiteral("Dient zur Neuanordnung von Fenstern sowie zur Aktivierung des Befehls- und "
                                         "Umgebungsfensters."));
    menueBar(pad, QStringLiteral("\\<Alle anordnen"), QStringLiteral("Ordnet alle Fenster nichtüberlappend an."), [] {
        const QScreen *schirm = QGuiApplication::primaryScreen();
        // Without a screen the empty rectangle makes fensterAnordnen() return at once, which also
        // avoids working with cells of size zero.
        fensterAnordnen(offeneFormfenster(), schirm ? schirm->availableGeometry() : QRect());
    });
    menueBar(pad, QStringLiteral("\\<Nächstes Fenster"), QStringLiteral("Aktiviert alle geöffneten Fenster nacheinander."),
             [] {
                 const QList<QWidget *> fenster = offeneFormfenster();
                 if (fenster.isEmpty())
                     return;
                 const qsizetype jetzt = fenster.indexOf(QApplication::activeWindow());
                 // If the active window is not among the forms, indexOf() gives -1 and the first
                 // form is taken. After the last one the count starts again: with three windows,
                 // index 2 leads to (2 + 1) % 3 = 0.
                 QWidget *naechstes = fenster.at((jetzt + 1) % fenster.size());
                 naechstes->raise();
                 naechstes->activateWindow();
             },
             QKeySequence(Qt::CTRL | Qt::Key_F1));
    return pad;
}

QAction *barDruckerEinrichten(QMenu *pad)
{
    return menueBar(pad, QStringLiteral("D\\<rucker einrichten..."),
                    QStringLiteral("Ändert das Seitenlayout und die Druckereinstellungen."),
                    [] { hauptmenueDienste().druckerEinrichten(); });
}

QAction *barBeenden(QMenu *pad)
{
    return menueBar(pad, QStringLiteral("\\<Beenden"), QStringLiteral("Beendet das Programm."), [] { glShutdown(); });
}

// Both entries open the same document; the search itself is left to the program that displays it.
void barsHilfe(QMenu *pad)
{
    menueBar(pad, QStringLiteral("\\<Inhalt"), QStringLiteral("Zeigt den Inhalt der Hilfe an."), [] { hilfeZeigen(); });
    menueBar(pad, QStringLiteral("\\<Suchen..."),
             QStringLiteral("Sucht nach einem Hilfethema durch Eingabe oder Auswahl eines Stichwortes."),
             [] { hilfeZeigen(); });
}

QAction *barTaschenrechner(QMenu *pad)
{
    return menueBar(pad, QStringLiteral("\\<Taschenrechner"), QString(), [] {
        if (!hauptmenueDienste().taschenrechner())
            glMeldung(QStringLiteral("Auf diesem Rechner ist kein Taschenrechner installiert."));
    });
}

QAction *barInfo(QMenu *pad)
{
    return menueBar(pad, QStringLiteral("Inf\\<o..."),
                    QStringLiteral("Zeigt Informationen zum Programm und zur Systemkonfiguration an."), [] {
                        const projektumgebung &env = ProjektUmgebung();
                        QString titel;
                        // The program title is that of the first main window found, read when the
                        // entry is triggered; without one it stays empty.
                        for (QWidget *w : QApplication::topLevelWidgets())
                            if (qobject_cast<QMainWindow *>(w)) {
                                titel = w->windowTitle();
                                break;
                            }
                        QString text = titel.trimmed();
                        const QString version = env.text(QStringLiteral("version")).trimmed();
                        // The version is added only when the title does not already contain it:
                        // "Haupt 3.1" with version "3.1" gets no extra line.
                        if (!version.isEmpty() && !text.contains(version))
                            text += QStringLiteral("\rVersion ") + version;
                        text += QStringLiteral("\r\rBetriebssystem: ") + QSysInfo::prettyProductName()
                            + QStringLiteral("\rQt ") + QString::fromLatin1(qVersion());
                        vz::ui::MessageBox box;
                        box.title = QStringLiteral("Info");
                        box.text = text;
                        vz::ui::interaction().show(box);
                    });
}

// Returns the service object set, or else the built-in desktop one, so callers need no null check.
HauptmenueDienste &hauptmenueDienste()
{
    static DesktopDienste desktop;
    HauptmenueDienste *d = dienstZeiger();
    return d ? *d : desktop;
}

// Takes no ownership: the object must outlive its use here. Null switches back to the desktop
// services.
void setHauptmenueDienste(HauptmenueDienste *dienste)
{
    dienstZeiger() = dienste;
}
