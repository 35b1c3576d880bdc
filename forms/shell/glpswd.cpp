/*
 * Asks for user id and password and passes them to the caller through the settings, in a simple or
 * a strict variant chosen once at construction. Enter and Tab in a field reach eventFilter(),
 * which calls the matching "Verlassen" method; its return value decides whether the focus moves
 * on. In strict mode PasswortVerlassen() either logs in through Weiter() or records the verified
 * user in m_geprueft and opens the new-password fields. PwNeuWdhVerlassen() then stores the new
 * password and logs in with it. Typing in the user id or the current password discards that
 * verification.
 */
#include "forms/shell/glpswd.h"

#include "platform/db/session.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit *feld(QWidget *eltern, const char *name, int laenge)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaxLength(laenge);
    return f;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Turns typed text into capitals while keeping the cursor in place. textEdited is emitted for user
// edits but not for setText(), so the handler does not call itself.
void grossSchreiben(QLineEdit *f)
{
    QObject::connect(f, &QLineEdit::textEdited, f, [f](const QString &text) {
        const QString gross = text.toUpper();
        if (gross == text)
            return;
        const int pos = f->cursorPosition();
        // Capitals can be longer than the input: with a limit of 10, "abcdefghiß" becomes the 11
        // characters "ABCDEFGHISS" and is cut to "ABCDEFGHIS". The cursor is limited to the new
        // length for the same reason.
        f->setText(gross.left(f->maxLength()));
        f->setCursorPosition(qMin(pos, f->text().size()));
    });
}

void fett(QWidget *w, bool an)
{
    QFont f = w->font();
    f.setBold(an);
    w->setFont(f);
}

} // namespace

glpswd::glpswd(std::shared_ptr<vz::db::Database> db, QWidget *parent)
    : frmbasisform(QStringLiteral("glpswd"), parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("frmKennworteingabe"));
    setWindowTitle(QStringLiteral("Passworteingabe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Read once here, since field lengths, capitals and visible widgets all depend on it; a later
    // change of the setting does not affect an open form.
    m_streng = vz::ohneRandBlanks(ProjektUmgebung().text(QStringLiteral("pwkrypt"))) == QLatin1String("1");

    labBenutzer = beschriftung(this, "labBenutzer", QStringLiteral("Benutzer"));
    getKennwort = feld(this, "getKennwort", 10);
    grossSchreiben(getKennwort);
    labPasswort = beschriftung(this, "labPasswort", QStringLiteral("Passwort"));
    getPasswort = feld(this, "getPasswort", m_streng ? 15 : 10);
    getPasswort->setEchoMode(QLineEdit::Password);
    if (m_streng)
        fett(getPasswort, true);
    else
        grossSchreiben(getPasswort);
    labBenutzer->setBuddy(getKennwort);
    labPasswort->setBuddy(getPasswort);

    butWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    butWeiter->setObjectName(QStringLiteral("butWeiter"));
    butAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    for (QPushButton *b : {butWeiter, butAbbrechen}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(butWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(butAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });

    labStatus = beschriftung(this, "labStatus", QStringLiteral("Status:"));
    labPwNeu = beschriftung(this, "labPwNeu", QStringLiteral("Passwort Neu"));
    getPwNeu = feld(this, "getPwNeu", 15);
    getPwNeu->setEchoMode(QLineEdit::Password);
    labWiederholung = beschriftung(this, "labWiederholung", QStringLiteral("Wiederholung"));
    getPwNeuWdh = feld(this, "getPwNeuWdh", 15);
    getPwNeuWdh->setEchoMode(QLineEdit::Password);
    labPwNeu->setBuddy(getPwNeu);
    labWiederholung->setBuddy(getPwNeuWdh);
    CmdPwkrypt = new QPushButton(QStringLiteral("&Passwort ändern"), this);
    CmdPwkrypt->setObjectName(QStringLiteral("CmdPwkrypt"));
    CmdPwkrypt->setAutoDefault(false);
    CmdPwkrypt->setToolTip(QStringLiteral("Freischalten der Felder Passwort Neu und Wiederholung nach Eingabe von "
                                          "Benutzer und  derzeit gültigem Passwort"));
    connect(CmdPwkrypt, &QPushButton::clicked, this, [this] { PasswortAendern(); });

    auto *felder = new QGridLayout;
    felder->addWidget(labBenutzer, 0, 0);
    felder->addWidget(getKennwort, 0, 1);
    felder->addWidget(labPasswort, 1, 0);
    felder->addWidget(getPasswort, 1, 1);
    felder->addWidget(labPwNeu, 2, 0);
    felder->addWidget(getPwNeu, 2, 1);
    felder->addWidget(labWiederholung, 3, 0);
    felder->addWidget(getPwNeuWdh, 3, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(CmdPwkrypt);
    knoepfe->addStretch(1);
    knoepfe->addWidget(butWeiter);
    knoepfe->addWidget(butAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(labStatus);
    layout->addLayout(knoepfe);
    // The window follows the size hint of its layout. Hidden widgets take no room, so the simple
    // variant comes out smaller without a size of its own.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The strict-mode widgets exist in both variants and are merely hidden in the simple one, so
    // methods such as Init() can use their pointers without a null check.
    for (QWidget *w : {static_cast<QWidget *>(labStatus), static_cast<QWidget *>(labPwNeu),
                       static_cast<QWidget *>(getPwNeu), static_cast<QWidget *>(labWiederholung),
                       static_cast<QWidget *>(getPwNeuWdh), static_cast<QWidget *>(CmdPwkrypt)})
        w->setVisible(m_streng);
    if (m_streng) {
        getKennwort->setMinimumWidth(180);
        labStatus->setMinimumWidth(320);
    }

    setTabOrder(getKennwort, getPasswort);
    setTabOrder(getPasswort, getPwNeu);
    setTabOrder(getPwNeu, getPwNeuWdh);
    setTabOrder(getPwNeuWdh, butWeiter);
    setTabOrder(butWeiter, butAbbrechen);
    setTabOrder(butAbbrechen, CmdPwkrypt);
    for (QLineEdit *f : {getKennwort, getPasswort, getPwNeu, getPwNeuWdh})
        f->installEventFilter(this);
    // textEdited, not textChanged: when the code itself sets or clears one of these fields, the
    // verification is left alone.
    connect(getKennwort, &QLineEdit::textEdited, this, [this] { pruefungVerwerfen(); });
    connect(getPasswort, &QLineEdit::textEdited, this, [this] { pruefungVerwerfen(); });
}

glpswd::~glpswd() = default;

bool glpswd::vorlauf()
{
    nStatus = 2;
    return true;
}

bool glpswd::Init()
{
    labStatus->clear();
    getKennwort->clear();
    getPasswort->clear();
    neueFelder(false);
    pwneupflicht = 0;
    // clear() does not emit textEdited, so pruefungVerwerfen() has not run for the emptied fields
    // and the verified user must be dropped here.
    m_geprueft.clear();
    getKennwort->setFocus();
    return true;
}

void glpswd::firstShown()
{
    frmbasisform::firstShown();
    // Subtracting the window's own centre gives its top left corner: on a free area of 1920 x 1040
    // at the origin, a 320 x 200 window gets 959 - 159 = 800 and 519 - 99 = 420.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    activateWindow();
    getKennwort->setFocus();
    getKennwort->selectAll();
}

// Opens the session on first use and keeps it for the life of the form. Returns null without a
// message when there is no database, and after a message when opening fails; nothing is stored
// then, so the next call tries again.
vz::db::Session *glpswd::session()
{
    if (!m_session && m_db) {
        auto s = vz::db::Session::create(m_db);
        if (!s) {
            glError(s.error().number, s.error().text);
            return nullptr;
        }
        m_session = *s;
    }
    return m_session.get();
}

void glpswd::status(const QString &text)
{
    labStatus->setText(text);
}

// Switching off also empties both fields, so a half-entered new password does not survive the loss
// of its verification. Switching on leaves the contents alone.
void glpswd::neueFelder(bool an)
{
    getPwNeu->setEnabled(an);
    getPwNeuWdh->setEnabled(an);
    if (!an) {
        getPwNeu->clear();
        getPwNeuWdh->clear();
    }
}

// Without a verified user there is nothing to take back, so ordinary typing before the password
// test returns at once.
void glpswd::pruefungVerwerfen()
{
    if (m_geprueft.isEmpty())
        return;
    m_geprueft.clear();
    neueFelder(false);
}

bool glpswd::checkpw(const QString &pcText)
{
    return glPasswortRegeln(pcText);
}

void glpswd::maskeinit(const QString &pcWas)
{
    // A due password must not be bypassed, so both buttons are locked. "UPD" needs no lock of
    // "Weiter" here, because PasswortAendern() has already disabled it.
    if (pcWas == QLatin1String("NEU")) {
        CmdPwkrypt->setEnabled(false);
        butWeiter->setEnabled(false);
    }
    neueFelder(true);
    getPwNeu->setFocus();
}

void glpswd::Weiter()
{
    // The disabled button also blocks calls from code, so PwNeuWdhVerlassen() must enable it
    // before calling this method.
    if (isClosed() || !butWeiter->isEnabled())
        return;
    const QString kennwort = getKennwort->text();
    const QString passwort = getPasswort->text();
    if (vz::ohneRandBlanks(kennwort).isEmpty()) {
        glFehler(QStringLiteral("Sie müssen einen gültigen Benutzer eingeben !"));
        getKennwort->setFocus();
        return;
    }
    if (vz::ohneRandBlanks(passwort).isEmpty()) {
        glFehler(QStringLiteral("Sie müssen ein gültiges Passwort eingeben !"));
        getPasswort->setFocus();
        return;
    }
    // A user who must choose his own password first cannot skip that by
    // pressing the button before leaving the password field.
    if (m_streng && pwneupflicht == 0 && !glStandardAdmin(kennwort, passwort)) {
        if (vz::db::Session *s = session()) {
            auto user = glUserLesen(*s, kennwort);
            if (user && *user && vz::ohneRandBlanks((*user)->pwkrypt).isEmpty()) {
                // This cannot loop: for a user without an own password, PasswortVerlassen()
                // returns before it reaches its own call of Weiter(). The settings stay untouched
                // on this route.
                PasswortVerlassen();
                return;
            }
        }
    }
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("kennwort"), kennwort);
    env.set(QStringLiteral("passwort"), passwort);
    closeForm(QDialog::Accepted);
}

void glpswd::Abbrechen()
{
    if (isClosed())
        return;
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("kennwort"), QString());
    env.set(QStringLiteral("passwort"), QString());
    closeForm(QDialog::Rejected);
}

// Changes no password yet. It sets the mode and sends the user back to the user id; leaving the
// password field afterwards opens the new fields instead of logging in.
void glpswd::PasswortAendern()
{
    if (!m_streng || isClosed())
        return;
    status(QStringLiteral("Passwort ändern eingeschaltet"));
    butWeiter->setEnabled(false);
    pwneupflicht = 2;
    fett(labPwNeu, true);
    fett(labWiederholung, true);
    getKennwort->setFocus();
}

// Looks the user up for the messages alone: each path returns true, so a failed lookup does not
// hold the cursor in the field.
bool glpswd::KennwortVerlassen()
{
    if (!m_streng)
        return true;
    vz::db::Session *s = session();
    // The result has two layers: an error means the read failed, an empty optional means there is
    // no such user. Without a session an empty optional stands in, so that case is reported like
    // an unknown user.
    auto user = s ? glUserLesen(*s, getKennwort->text())
                  : vz::db::Result<std::optional<GlUser>>(std::optional<GlUser>());
    if (!user) {
        glError(user.error().number, user.error().text);
        return true;
    }
    if (!*user) {
        glMeldung(QStringLiteral("Benutzer kann nicht gelesen werden!"));
        return true;
    }
    if (vz::ohneRandBlanks((*user)->pwkrypt).isEmpty())
        status(QStringLiteral("Neues Passwort ist erforderlich"));
    return true;
}

// The central decision of the strict login. The order matters: the user without an own password is
// handled first, because his entry is tested against the field passwort, the others against
// pwkrypt. Only after a match does pwneupflicht choose between opening the new fields and logging
// in.
bool glpswd::PasswortVerlassen()
{
    if (!m_streng) {
        Weiter();
        return false;
    }
    const QString kennwort = getKennwort->text();
    const QString passwort = getPasswort->text();
    // These entries skip the database. True moves the focus on without closing the form, so the
    // login waits for "Weiter".
    if (glStandardAdmin(kennwort, passwort))
        return true;
    vz::db::Session *s = session();
    auto user = s ? glUserLesen(*s, kennwort) : vz::db::Result<std::optional<GlUser>>(std::optional<GlUser>());
    if (!user) {
        glError(user.error().number, user.error().text);
        return false;
    }
    if (!*user) {
        getKennwort->clear();
        return true;
    }
    const GlUser &u = **user;
    if (vz::ohneRandBlanks(u.pwkrypt).isEmpty()) {
        if (!glPasswortPasst(u.passwort, passwort)) {
            getPasswort->clear();
            return false;
        }
        status(QStringLiteral("Neues Passwort ist erforderlich!"));
        pwneupflicht = 1;
        // The id comes from the record read, not from the field, and is the key under which the
        // new password is stored later.
        m_geprueft = u.user_nr;
        maskeinit(QStringLiteral("NEU"));
        return false;
    }
    if (!glPwkryptPasst(u.pwkrypt, passwort)) {
        getPasswort->clear();
        return false;
    }
    if (pwneupflicht == 2) {
        // The current password has just been matched, which is the precondition for storing a new
        // one; the login waits until the new one is saved.
        m_geprueft = u.user_nr;
        maskeinit(QStringLiteral("UPD"));
        return false;
    }
    if (pwneupflicht == 0) {
        butWeiter->setEnabled(true);
        Weiter();
        return false;
    }
    return true;
}

bool glpswd::PwNeuVerlassen()
{
    // Disabled fields hold no password to test, so the rules and their messages are skipped.
    if (!getPwNeu->isEnabled())
        return true;
    if (!checkpw(getPwNeu->text())) {
        getPwNeu->clear();
        getPwNeu->setFocus();
        return false;
    }
    return true;
}

// Last step of a password change. It compares both entries, confirms that the verification still
// belongs to the user id shown, applies the rules and then stores. A failure at one of these steps
// leaves the stored password as it was and keeps the form open.
bool glpswd::PwNeuWdhVerlassen()
{
    if (!getPwNeuWdh->isEnabled() || getPwNeu->text().isEmpty())
        return true;
    const QString neu = vz::ohneRandBlanks(getPwNeu->text());
    if (neu != vz::ohneRandBlanks(getPwNeuWdh->text())) {
        glFehler(QStringLiteral("Passwort Neu und Wiederhohlung sind nicht identisch"));
        return false;
    }
    // only for the user whose current password was tested right, and only a
    // password that follows the rules
    if (m_geprueft.isEmpty() || vz::ohneRandBlanks(getKennwort->text()) != m_geprueft) {
        pruefungVerwerfen();
        getPasswort->setFocus();
        return false;
    }
    // Tested again because PwNeuVerlassen() runs on Enter or Tab alone; a mouse click can reach
    // the repetition without it.
    if (!checkpw(neu)) {
        getPwNeu->clear();
        getPwNeuWdh->clear();
        getPwNeu->setFocus();
        return false;
    }
    vz::db::Session *s = session();
    if (!s)
        return false;
    if (const vz::db::Status gespeichert = glPwkryptSpeichern(*s, m_geprueft, neu); !gespeichert) {
        glError(gespeichert.error().number, gespeichert.error().text);
        return false;
    }
    // The verification counts for one successful store. The new password goes into the password
    // field because Weiter() passes on what stands there, and the mode and the button must be
    // reset first, or Weiter() would return without closing.
    m_geprueft.clear();
    getPasswort->setText(neu);
    pwneupflicht = 0;
    butWeiter->setEnabled(true);
    Weiter();
    return false;
}

bool glpswd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == getKennwort) {
        // Delayed until the event loop runs again, because the mouse click that brings the focus
        // would otherwise place the cursor and undo the selection. With the field as context, the
        // call is dropped if the field is destroyed first.
        QTimer::singleShot(0, getKennwort, [f = getKennwort] { f->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *taste = static_cast<QKeyEvent *>(event);
    const int k = taste->key();
    // Shift+Tab arrives as Key_Backtab and so moves back without a test, as does a mouse click
    // into another field.
    const bool verlassen = (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab)
        && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!verlassen)
        return false;
    bool weiterGehen = true;
    if (watched == getKennwort)
        weiterGehen = KennwortVerlassen();
    else if (watched == getPasswort)
        weiterGehen = PasswortVerlassen();
    else if (watched == getPwNeu)
        weiterGehen = PwNeuVerlassen();
    else if (watched == getPwNeuWdh)
        weiterGehen = PwNeuWdhVerlassen();
    else
        return false;
    // The called method may have closed the form or placed the focus itself. The key is consumed
    // in either case, or Qt would move the focus a second time.
    if (weiterGehen && !isClosed())
        focusNextChild();
    return true;
}

void glpswdAnzeigen(std::shared_ptr<vz::db::Database> db)
{
    // The form is gone when this returns; callers find the entries in the settings.
    glpswd form(std::move(db));
    vz::ui::formRunner().runModal(form);
}
