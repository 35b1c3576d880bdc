#include "klassen/gltoolba/menupad.h"

#include "klassen/glbasis/aktiveform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace vz::kl {

namespace {

QPointer<QMainWindow> &fensterZeiger()
{
    static QPointer<QMainWindow> fenster;
    return fenster;
}

QList<MenuPad *> &allePads()
{
    static QList<MenuPad *> pads;
    return pads;
}

// The enabled shortcuts of the pads come before the keys of the focused
// control: a line edit would take Ctrl+E, Ctrl+K or Ctrl+D for its own
// editing, yet the pad's bars are to be reached from any control of the form
// (Ctrl+D prints from any field). Only the shortcuts of enabled entries that
// the focused window carries (a form that added them, or the main window with
// the pad on its menu bar) are let through; every other key stays with the
// control.
class PadTastenVorrang : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *ziel, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !ziel->isWidgetType())
            return false;
        auto *taste = static_cast<QKeyEvent *>(event);
        const QKeySequence folge(taste->keyCombination());
        QWidget *fenster = static_cast<QWidget *>(ziel)->window();
        for (const MenuPad *pad : allePads()) {
            const bool imHauptfenster = pad->popup() && pad->hauptfenster() == fenster;
            for (QAction *a : pad->aktionen()) {
                if (!a->isEnabled() || a->shortcut().isEmpty()
                    || a->shortcut().matches(folge) != QKeySequence::ExactMatch)
                    continue;
                if (imHauptfenster || fenster->actions().contains(a)) {
                    taste->ignore(); // not the control's: the shortcut runs
                    return true;
                }
            }
        }
        return false;
    }
};

void vorrangInstallieren()
{
    static QPointer<PadTastenVorrang> filter;
    if (filter || !qApp)
        return;
    filter = new PadTastenVorrang(qApp);
    qApp->installEventFilter(filter);
}

MenuPad &padAnlegen(QPointer<MenuPad> &zeiger, const QString &name, const QString &prompt,
                    const QList<MenuPad::Eintrag> &eintraege)
{
    if (!zeiger) {
        // owned by the application object, so that its actions go before Qt does
        zeiger = new MenuPad(name, prompt, eintraege, qApp);
        vorrangInstallieren();
    }
    return *zeiger;
}

MenuPad::Eintrag eintrag(const char *schluessel, const QString &prompt, QKeyCombination taste, const char *text)
{
    return {QString::fromLatin1(schluessel), prompt, QKeySequence(taste), QString::fromLatin1(text)};
}

} // namespace

QMainWindow *toolbarFenster()
{
    return fensterZeiger().data();
}

void setToolbarFenster(QMainWindow *fenster)
{
    fensterZeiger() = fenster;
}

std::function<void()> verbDerAktivenForm(const char *verb)
{
    return [verb] { rufeVerb(aktiveForm(), verb); };
}

std::function<void()> verbDerAktivenForm(const char *verb, bool argument)
{
    return [verb, argument] { rufeVerb(aktiveForm(), verb, {argument}); };
}

// ---- MenuPad -------------------------------------------------------------------

MenuPad::MenuPad(const QString &name, const QString &prompt, const QList<Eintrag> &eintraege, QObject *parent)
    : QObject(parent), m_name(name), m_prompt(prompt)
{
    for (const Eintrag &e : eintraege) {
        auto *a = new QAction(this);
        a->setObjectName(e.schluessel);
        // the label after the tab is what the popup shows beside the prompt
        a->setText(e.tastenText.isEmpty() ? e.prompt : e.prompt + u'\t' + e.tastenText);
        if (!e.taste.isEmpty())
            a->setShortcut(e.taste);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, a] {
            const std::function<void()> f = m_wirkung.value(a);
            if (f)
                f();
        });
        m_eintraege.append(a);
    }
    allePads().append(this);
}

MenuPad::~MenuPad()
{
    allePads().removeAll(this);
    delete m_menu.data();
}

void MenuPad::definieren(const QString &layout, const QList<PadBar> &bars)
{
    QList<QAction *> neu;
    m_wirkung.clear();
    for (const PadBar &b : bars) {
        QAction *a = b.eintrag.isEmpty() ? nullptr : eintrag(b.eintrag);
        neu.append(a);
        if (a && b.wirkung)
            m_wirkung.insert(a, b.wirkung);
    }
    for (QAction *a : m_eintraege)
        a->setEnabled(neu.contains(a));

    QMainWindow *fenster = toolbarFenster();
    const bool gleich = m_definiert && neu == m_bars && m_fenster == fenster && (m_menu || !fenster);
    m_bars = neu;
    m_layout = layout;
    m_definiert = true;
    if (!gleich)
        menueAufbauen(fenster);
}

void MenuPad::menueAufbauen(QMainWindow *fenster)
{
    if (m_menu && m_fenster != fenster) {
        delete m_menu.data();
        m_menu = nullptr;
    }
    m_fenster = fenster;
    if (!fenster)
        return;
    if (!m_menu) {
        m_menu = new QMenu(m_prompt, fenster->menuBar());
        m_menu->setObjectName(m_name);
        fenster->menuBar()->addMenu(m_menu);
    }
    m_menu->clear();
    for (QAction *a : m_bars) {
        if (a)
            m_menu->addAction(a);
        else
            m_menu->addSeparator();
    }
}

void MenuPad::entfernen()
{
    delete m_menu.data();
    m_menu = nullptr;
    m_fenster = nullptr;
    m_bars.clear();
    m_wirkung.clear();
    m_layout.clear();
    m_definiert = false;
    for (QAction *a : m_eintraege)
        a->setEnabled(false);
}

QAction *MenuPad::bar(int nummer) const
{
    if (!m_definiert || nummer < 1 || nummer > m_bars.size())
        return nullptr;
    return m_bars[nummer - 1];
}

void MenuPad::setBarAktiv(int nummer, bool aktiv)
{
    if (QAction *a = bar(nummer))
        a->setEnabled(aktiv);
}

QAction *MenuPad::eintrag(const QString &schluessel) const
{
    for (QAction *a : m_eintraege)
        if (a->objectName() == schluessel)
            return a;
    return nullptr;
}

QList<QAction *> MenuPad::aktionen() const
{
    return m_eintraege;
}

// ---- the pads ------------------------------------------------------------------

MenuPad &datenbankPad()
{
    static QPointer<MenuPad> pad;
    return padAnlegen(pad, QStringLiteral("datenbank"), QStringLiteral("Da&tenbank"),
                      {
                          eintrag("ErsterSatz", QStringLiteral("&Erster Datensatz"), Qt::CTRL | Qt::Key_E, "Strg+E"),
                          eintrag("VorherigerSatz", QStringLiteral("V&orheriger Datensatz"), Qt::CTRL | Qt::Key_O,
                                  "Strg+O"),
                          eintrag("NaechsterSatz", QStringLiteral("Näc&hster Datensatz"), Qt::CTRL | Qt::Key_H,
                                  "Strg+H"),
                          eintrag("LetzterSatz", QStringLiteral("Letz&ter Datensatz"), Qt::CTRL | Qt::Key_T, "Strg+T"),
                          eintrag("Neu", QStringLiteral("&Neu"), Qt::CTRL | Qt::Key_N, "Strg+N"),
                          eintrag("Speichern", QStringLiteral("&Speichern"), Qt::CTRL | Qt::Key_S, "Strg+S"),
                          eintrag("Verwerfen", QStringLiteral("&Rückgängig"), Qt::CTRL | Qt::Key_R, "Strg+R"),
                          eintrag("Loeschen", QStringLiteral("&Löschen"), Qt::CTRL | Qt::Key_L, "Strg+L"),
                          eintrag("Kopieren", QStringLiteral("&Kopieren"), Qt::CTRL | Qt::Key_K, "Strg+K"),
                          eintrag("Drucken", QStringLiteral("&Drucken"), Qt::CTRL | Qt::Key_D, "Strg+D"),
                          eintrag("Fakturieren", QStringLiteral("&Fakturierung"), Qt::CTRL | Qt::Key_F, "Strg+F"),
                          {QStringLiteral("Tour"), QStringLiteral("Tour"), {}, {}},
                      });
}

MenuPad &druckenPad()
{
    static QPointer<MenuPad> pad;
    return padAnlegen(pad, QStringLiteral("drucken"), QStringLiteral("D&rucken"),
                      {
                          eintrag("Drucker", QStringLiteral("&Drucken"), Qt::CTRL | Qt::Key_P, "Strg+P"),
                          eintrag("Vorschau", QStringLiteral("&Seitenvorschau"), Qt::CTRL | Qt::Key_S, "Strg+S"),
                          eintrag("Excel", QStringLiteral("&Ausgabe nach Excel"), Qt::CTRL | Qt::Key_E, "Strg+E"),
                          eintrag("Export", QStringLiteral("&Export"), Qt::CTRL | Qt::Key_X, "Strg+X"),
                          eintrag("Pdf", QStringLiteral("&Ausgabe PDF"), Qt::CTRL | Qt::Key_F, "Strg+F"),
                      });
}

MenuPad &extrasPad()
{
    static QPointer<MenuPad> pad;
    return padAnlegen(pad, QStringLiteral("extras"), QStringLiteral("E&xtras"),
                      {{QStringLiteral("Recherche"), QStringLiteral("&Recherche"), {}, {}}});
}

namespace {

// Bars 1 to 9 of the "Datenbank" layouts; with `nurSpeichern` only 7 and 8
// call their verbs.
QList<PadBar> datenbankBarsEinsBisNeun(bool nurSpeichern)
{
    auto verb = [nurSpeichern](const char *name) {
        return nurSpeichern ? std::function<void()>() : verbDerAktivenForm(name);
    };
    return {
        {QStringLiteral("ErsterSatz"), verb("ErsterSatz")},
        {QStringLiteral("VorherigerSatz"), verb("VorherigerSatz")},
        {QStringLiteral("NaechsterSatz"), verb("NaechsterSatz")},
        {QStringLiteral("LetzterSatz"), verb("LetzterSatz")},
        {},
        {QStringLiteral("Neu"), verb("Neu")},
        {QStringLiteral("Speichern"), verbDerAktivenForm("Speichern")},
        {QStringLiteral("Verwerfen"), verbDerAktivenForm("Verwerfen")},
        {QStringLiteral("Loeschen"), verb("Loeschen")},
    };
}

} // namespace

void glAddMenuStammdaten(bool plSpeichernRueckgaengig)
{
    QList<PadBar> bars = datenbankBarsEinsBisNeun(plSpeichernRueckgaengig);
    if (plSpeichernRueckgaengig) {
        bars.append({QStringLiteral("Kopieren"), {}});
        bars.append({QStringLiteral("Drucken"), {}});
    } else {
        bars.append({QStringLiteral("Kopieren"), verbDerAktivenForm("Kopieren")});
        bars.append({QStringLiteral("Drucken"), verbDerAktivenForm("Drucken")});
    }
    datenbankPad().definieren(QLatin1String(plSpeichernRueckgaengig ? kLayoutSpeichernRueckgaengig : kLayoutStandard),
                              bars);
}

void datenbankPadNeun()
{
    datenbankPad().definieren(QLatin1String(kLayoutNeun), datenbankBarsEinsBisNeun(false));
}

void datenbankPadBuchen(std::function<void()> tour)
{
    QList<PadBar> bars = datenbankBarsEinsBisNeun(false);
    bars.append(PadBar{});
    bars.append({QStringLiteral("Fakturieren"), verbDerAktivenForm("Fakturieren")});
    bars.append(PadBar{});
    bars.append({QStringLiteral("Tour"), std::move(tour)});
    datenbankPad().definieren(QLatin1String(kLayoutBuchen), bars);
}

void druckenPadDefinieren(bool fuenfBars)
{
    QList<PadBar> bars = {
        {QStringLiteral("Drucker"), verbDerAktivenForm("Drucken", true)},
        {QStringLiteral("Vorschau"), verbDerAktivenForm("Drucken", false)},
    };
    if (fuenfBars) {
        bars.append({QStringLiteral("Excel"), verbDerAktivenForm("Excel")});
        bars.append({QStringLiteral("Export"), verbDerAktivenForm("Export")});
        bars.append({QStringLiteral("Pdf"), verbDerAktivenForm("druckenPDF")});
    }
    druckenPad().definieren(QLatin1String(fuenfBars ? kLayoutDruckenFuenf : kLayoutDruckenZwei), bars);
}

void extrasPadDefinieren()
{
    extrasPad().definieren(QLatin1String(kLayoutExtras),
                           {{QStringLiteral("Recherche"), verbDerAktivenForm("Recherche")}});
}

QAction *dateiMenueBar(int nummer)
{
    QMainWindow *fenster = toolbarFenster();
    if (!fenster || nummer < 1)
        return nullptr;
    auto *datei = fenster->menuBar()->findChild<QMenu *>(QStringLiteral("_mfile"));
    if (!datei)
        return nullptr;
    int n = 0;
    for (QAction *a : datei->actions()) {
        if (a->isSeparator())
            continue;
        if (++n == nummer)
            return a;
    }
    return nullptr;
}

} // namespace vz::kl
