/*
 * Builds the toolbar with the leave button, the toolbar of the main program and a small test
 * toolbar, all of them on top of tbbasis. Buttons are created in the constructors; Init is a
 * second step that runs the base's Init first, gives up when that refuses, and only then shows the
 * toolbar. The buttons of the main program do not know the forms they open: at the click they read
 * a callback from one record shared by all instances, which setFormen fills. The test toolbar
 * turns button numbers into verbs of the active form.
 */
#include "klassen/gltoolba/tbstandard.h"

#include "klassen/glbasis/aktiveform.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

namespace {

tbstandardvazido::Formen &formen()
{
    // Made at the first call, so setFormen may run before a toolbar exists.
    static tbstandardvazido::Formen f;
    return f;
}

} // namespace

// ---- tbstandard ----------------------------------------------------------------

tbstandard::tbstandard(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstandard"));
    knopfAnlegen<cmdverlassen>(QStringLiteral("Cmdverlassen1"));
}

bool tbstandard::Init()
{
    if (!tbbasis::Init())
        return false;
    // A toolbar without a parent window would open as a window of its own, so it stays hidden when
    // there is no main window; Init succeeds all the same.
    if (vz::kl::toolbarFenster())
        show();
    return true;
}

// ---- tbstandardvazido ------------------------------------------------------------

tbstandardvazido::tbstandardvazido(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstandardvazido"));
    knopfAnlegen<cmdverlassen>(QStringLiteral("Cmdverlassen1"));
    trenner();
    textKnopfAnlegen(QStringLiteral("cmdRecherche"), QStringLiteral("Recherche"),
                     QStringLiteral("Recherche über Aufräge und Buchungen"), [] {
                         // Calling an empty std::function throws std::bad_function_call, hence the
                         // test here and in the other buttons.
                         if (formen().torech)
                             formen().torech();
                     });
    textKnopfAnlegen(QStringLiteral("CmdKennzahl"), QStringLiteral("Kennzahlen"),
                     QStringLiteral("Anzeige von Informationen zu Buchungen"), [] {
                         if (formen().vekennzahl)
                             formen().vekennzahl(QStringLiteral("K"));
                     });
    textKnopfAnlegen(QStringLiteral("Cmdbutton1"), QStringLiteral("Übersicht Aufgaben"),
                     QStringLiteral("Anzeige von Aufgaben aus KORVA Vazido"), [] {
                         if (formen().vetodo)
                             formen().vetodo();
                     });
    trenner();
    auto *dms = textKnopfAnlegen(QStringLiteral("CmdDMS"), QStringLiteral("DMS"),
                                 QStringLiteral("Programm zur Abfrage von Daten aus DMS System - Zusatzmodul"),
                                 [this] { dmsKlick(); });
    setKnopfAktiv(dms, false);
}

void tbstandardvazido::setFormen(Formen f)
{
    // Replaces the whole record: a callback left empty in f switches its button's action off, even
    // if it was installed before.
    formen() = std::move(f);
}

bool tbstandardvazido::Init()
{
    if (!tbbasis::Init())
        return false;
    if (vz::istInstallation(vz::Installation::DmsD3)) {
        // The cast is unchecked, so CmdDMS must remain a cmdbutton under exactly the name given in
        // the constructor.
        auto *dms = static_cast<cmdbutton *>(knopf(QStringLiteral("CmdDMS")));
        setKnopfAktiv(dms, true);
        dms->setCaption(QStringLiteral("DMS D3"));
    }
    if (vz::kl::toolbarFenster())
        show();
    return true;
}

void tbstandardvazido::dmsKlick()
{
    if (ProjektUmgebung().text(QStringLiteral("ARCHIVART")).trimmed() != QLatin1String("2"))
        return;
    QAbstractButton *dms = knopf(QStringLiteral("CmdDMS"));
    // Disabled while the callback runs, so that a second click cannot open the form again from the
    // event loop of the first.
    setKnopfAktiv(dms, false);
    if (formen().stdmsvorgbe)
        formen().stdmsvorgbe();
    setKnopfAktiv(dms, true);
}

// ---- tbtest ---------------------------------------------------------------------

tbtest::tbtest(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbtest"));
    const char *texte[] = {"Neu", "Speichern", "Verwerfen", "Löschen"};
    for (int i = 0; i < 4; ++i) {
        QAction *a = addAction(QString::fromUtf8(texte[i]));
        a->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        // i is captured by value, so each action keeps its own number: i = 1 makes Button2,
        // "Speichern", which calls ButtonClick(2).
        connect(a, &QAction::triggered, this, [this, i] { ButtonClick(i + 1); });
    }
}

void tbtest::ButtonClick(int nummer)
{
    // Same order as the captions in the constructor, but the verb is spelled "Loeschen" where the
    // caption has the umlaut.
    static const char *const verben[] = {"Neu", "Speichern", "Verwerfen", "Loeschen"};
    if (nummer >= 1 && nummer <= 4)
        vz::kl::rufeVerb(vz::kl::aktiveForm(), verben[nummer - 1]);
}
