#include "programs/glutil/gllogin.h"

#include "platform/core/password.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltext.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// How the logged-in user was identified: by the account name, so that his
// password is not asked for when glLogin runs again (year switch).
bool g_perKonto = false;

const QString kRechteVoll = QString(254, QLatin1Char('9'));

QString s(const char *name) { return QString::fromLatin1(name); }

QString ohneEndBlanks(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

bool gesetzt(const QString &wert) { return !vz::ohneRandBlanks(wert).isEmpty(); }

// A user row as the login reads it: the values as a program holds them,
// "" for a field the table lacks.
class Userzeile {
public:
    QString text(const QString &feld) const { return m_werte.value(feld).toString(); }
    bool logisch(const QString &feld) const { return m_werte.value(feld).toBool(); }
    bool hat(const QString &feld) const { return m_werte.contains(feld); }
    QHash<QString, QVariant> m_werte;
};

const QStringList &loginFelder()
{
    static const QStringList felder = {
        s("user_nr"),   s("passwort"),  s("pwkrypt"),   s("deaktiv"),   s("pers_nr"),    s("anrede"),
        s("name1"),     s("name2"),     s("zimmer"),    s("tel1"),      s("tel2"),       s("fax"),
        s("email"),     s("ve_anrede"), s("ve_name1"),  s("ve_name2"),  s("ve_tel1"),    s("ve_tel2"),
        s("ve_fax"),    s("rechteprog"), s("rechtefunk"), s("rechteausw"), s("rechtefirm"), s("rechteabam"),
        s("mini"),
    };
    return felder;
}

// The row of `user_nr` (exactly, blanks at either end aside) with the fields
// asked for that the table has.
vz::db::Result<std::optional<Userzeile>> userzeileLesen(vz::db::Session &session, const QString &user_nr,
                                                        const QStringList &felder)
{
    const QString gesucht = vz::ohneRandBlanks(user_nr);
    if (gesucht.isEmpty())
        return std::optional<Userzeile>();
    const auto def = session.tableDef(QStringLiteral("gluser"));
    if (!def)
        return vz::db::makeError(vz::db::errc::Setup, QStringLiteral("Die Tabelle gluser fehlt in der Datenbank."));
    QStringList spalten;
    for (const QString &f : felder)
        if (def->field(f))
            spalten.append(QLatin1Char('"') + f + QLatin1Char('"'));
    const vz::db::Query q(QStringLiteral("SELECT %1 FROM {gluser} WHERE \"user_nr\" = ? ORDER BY \"vz_recno\"")
                              .arg(spalten.join(QStringLiteral(", "))),
                          {gesucht});
    auto r = session.query(q);
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Userzeile>();
    Userzeile z;
    for (int i = 0; i < r->fields.size(); ++i)
        z.m_werte.insert(r->fields[i].name.toLower(), r->rows.front().value(i));
    return std::optional<Userzeile>(std::move(z));
}

bool istAlteForm(const QString &gespeichert)
{
    return gesetzt(gespeichert) && !vz::isPasswordHash(vz::ohneRandBlanks(gespeichert));
}

// The hash forms of both password fields of a row that still holds an older
// form: a clear `passwort` from itself; a scrambled `pwkrypt` from the entry
// when it was the one tested, else from itself (the scrambling is its own
// inverse). Written in one statement that changes the row only while it
// still holds what was read; a failure is written to the log book and the
// login goes on (the next login tries again).
void alteFormenUmstellen(vz::db::Session &session, const Userzeile &z, const QString &eingabe, bool pwkryptGeprueft)
{
    const QString passwortAlt = ohneEndBlanks(z.text(s("passwort")));
    const QString pwkryptAlt = ohneEndBlanks(z.text(s("pwkrypt")));
    const bool passwortUmstellen = istAlteForm(passwortAlt);
    const bool pwkryptUmstellen = z.hat(s("pwkrypt")) && istAlteForm(pwkryptAlt);
    if (!passwortUmstellen && !pwkryptUmstellen)
        return;
    const QString passwortNeu = passwortUmstellen ? glPasswortHash(passwortAlt) : passwortAlt;
    const QString pwkryptNeu =
        pwkryptUmstellen ? glPwkryptHash(pwkryptGeprueft ? eingabe : glCrypt(pwkryptAlt)) : pwkryptAlt;

    vz::db::Query q;
    if (z.hat(s("pwkrypt")))
        q.append(QStringLiteral("UPDATE {gluser} SET \"passwort\" = ?, \"pwkrypt\" = ? WHERE \"user_nr\" = ? "
                                "AND \"passwort\" = ? AND \"pwkrypt\" = ?"),
                 {passwortNeu, pwkryptNeu, ohneEndBlanks(z.text(s("user_nr"))), passwortAlt, pwkryptAlt});
    else
        q.append(QStringLiteral("UPDATE {gluser} SET \"passwort\" = ? WHERE \"user_nr\" = ? AND \"passwort\" = ?"),
                 {passwortNeu, ohneEndBlanks(z.text(s("user_nr"))), passwortAlt});
    auto r = session.execute(q);
    if (!r)
        glLogbuch(QStringLiteral("Das Passwort des Benutzers %1 konnte nicht in die Hash-Form umgestellt werden: %2")
                      .arg(vz::ohneRandBlanks(z.text(s("user_nr"))), r.error().text));
}

void userdatenKopieren(umgebung &env, const Userzeile &z)
{
    static const std::pair<const char *, const char *> paare[] = {
        {"user_nr", "user_nr"},     {"user_anrede", "anrede"},    {"user_name1", "name1"},
        {"user_name2", "name2"},    {"user_zimmer", "zimmer"},    {"user_tel1", "tel1"},
        {"user_tel2", "tel2"},      {"user_fax", "fax"},          {"user_email", "email"},
        {"user_veanrede", "ve_anrede"}, {"user_vename1", "ve_name1"}, {"user_vename2", "ve_name2"},
        {"user_vetel1", "ve_tel1"}, {"user_vetel2", "ve_tel2"},   {"user_vefax", "ve_fax"},
    };
    for (const auto &[einstellung, feld] : paare)
        env.set(s(einstellung), ohneEndBlanks(z.text(s(feld))));
    // the rights keep their 254 positions
    for (const char *feld : {"rechteprog", "rechtefunk", "rechteausw"})
        env.set(s(feld), z.text(s(feld)).leftJustified(254, QLatin1Char(' ')));
}

} // namespace

// ---- programs ------------------------------------------------------------------

LoginProgramm LoginProgramm::haupt(const QString &name)
{
    LoginProgramm p;
    p.name = name;
    p.netloginOhneGrossKlein = true;
    p.listen = true;
    p.persNr = false;
    p.mwstVorbesetzen = true;
    p.eingeloggtSetzen = true;
    return p;
}

LoginProgramm LoginProgramm::planung(const QString &name)
{
    LoginProgramm p;
    p.name = name;
    p.netloginOhneGrossKlein = false;
    p.listen = true;
    p.persNr = true;
    return p;
}

QString glLaufendesProgramm()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
}

QString glKontoName()
{
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (groesse <= 0)
        groesse = 16384;
    std::vector<char> puffer(static_cast<size_t>(groesse));
    passwd eintrag {};
    passwd *gefunden = nullptr;
    if (getpwuid_r(getuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) != 0 || !gefunden)
        return {};
    return QString::fromLocal8Bit(gefunden->pw_name);
}

// ---- passwords -------------------------------------------------------------------

QString glPasswortHash(const QString &passwort)
{
    return vz::hashPassword(vz::ohneRandBlanks(passwort).toUpper());
}

QString glPwkryptHash(const QString &passwort)
{
    return vz::hashPassword(vz::ohneRandBlanks(passwort));
}

bool glPasswortPasst(const QString &gespeichert, const QString &eingabe)
{
    const QString wert = vz::ohneRandBlanks(gespeichert);
    if (wert.isEmpty())
        return false;
    const QString typed = vz::ohneRandBlanks(eingabe).toUpper();
    return vz::verifyPassword(vz::isPasswordHash(wert) ? wert : wert.toUpper(), typed);
}

bool glPwkryptPasst(const QString &gespeichert, const QString &eingabe)
{
    const QString wert = ohneEndBlanks(gespeichert);
    if (!gesetzt(wert))
        return false;
    if (vz::isPasswordHash(vz::ohneRandBlanks(wert)))
        return vz::verifyPassword(vz::ohneRandBlanks(wert), vz::ohneRandBlanks(eingabe));
    // scrambled: a scrambled "à" is a blank, which the stored field has lost
    // at its end, so both sides are compared without trailing blanks
    const QString typed = ohneEndBlanks(glCrypt(vz::ohneRandBlanks(eingabe)));
    return !typed.isEmpty() && typed == wert;
}

bool glStandardAdmin(const QString &kennwort, const QString &passwort)
{
    const projektumgebung &env = ProjektUmgebung();
    const QString sk = vz::ohneRandBlanks(env.text(QStringLiteral("standardkennwort")));
    const QString sp = vz::ohneRandBlanks(env.text(QStringLiteral("standardpasswort")));
    if (sk.isEmpty() || sp.isEmpty())
        return false;
    if (vz::ohneRandBlanks(kennwort) != sk)
        return false;
    return vz::verifyPassword(sp, vz::ohneRandBlanks(passwort));
}

void glStandardAdminRechte(bool aemter)
{
    projektumgebung &env = ProjektUmgebung();
    for (const char *name : {"rechteprog", "rechtefunk", "rechteausw"})
        env.set(s(name), kRechteVoll);
    for (const char *name : {"user_nr", "user_firm_nr"})
        env.set(s(name), QStringLiteral("*"));
    if (aemter)
        env.set(s("rechteaemt"), QStringLiteral("*"));
}

bool glPasswortRegeln(const QString &pcText)
{
    constexpr int mindestens = 6;
    const QString t = vz::ohneRandBlanks(pcText);
    if (t.size() < mindestens) {
        glMeldung(QStringLiteral(" Mindestlänge Passwort ") + QString::number(mindestens).rightJustified(2)
                  + QStringLiteral(" Stellen. \r"));
        return false;
    }
    bool gross = false, klein = false, ziffer = false, sonder = false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || u == u'Ä' || u == u'Ö' || u == u'Ü')
            gross = true;
        else if ((u >= u'a' && u <= u'z') || u == u'ä' || u == u'ö' || u == u'ü')
            klein = true;
        else if (u >= u'0' && u <= u'9')
            ziffer = true;
        else
            sonder = true;
    }
    if (gross && klein && ziffer && sonder)
        return true;
    QString text = QStringLiteral("Das Passwort muss Grossbuchstaben, Kleinbuchstaben, Ziffern und Sonderzeichen "
                                  "enthalten!\r\r");
    if (!gross)
        text += QStringLiteral(" Grossbuchstabe fehlt\r");
    if (!klein)
        text += QStringLiteral(" Kleinbuchstabe fehlt\r");
    if (!ziffer)
        text += QStringLiteral(" Ziffer fehlt\r");
    if (!sonder)
        text += QStringLiteral(" Sonderzeichen fehlt\r");
    vz::ui::interaction().notice(text);
    return false;
}

// ---- the user table ------------------------------------------------------------------

vz::db::Result<std::optional<GlUser>> glUserLesen(vz::db::Session &session, const QString &user_nr)
{
    auto z = userzeileLesen(session, user_nr, {s("user_nr"), s("passwort"), s("pwkrypt"), s("deaktiv")});
    if (!z)
        return z.error();
    if (!*z)
        return std::optional<GlUser>();
    GlUser u;
    u.user_nr = ohneEndBlanks((*z)->text(s("user_nr")));
    u.passwort = ohneEndBlanks((*z)->text(s("passwort")));
    u.pwkrypt = ohneEndBlanks((*z)->text(s("pwkrypt")));
    u.deaktiv = (*z)->logisch(s("deaktiv"));
    return std::optional<GlUser>(u);
}

vz::db::Status glPwkryptSpeichern(vz::db::Session &session, const QString &user_nr, const QString &neu)
{
    if (!gesetzt(neu))
        return vz::db::makeError(vz::db::errc::DataType, QStringLiteral("Es muss ein Passwort angegeben werden!"));
    auto z = userzeileLesen(session, user_nr, {s("user_nr"), s("passwort"), s("pwkrypt")});
    if (!z)
        return z.error();
    if (!*z)
        return vz::db::makeError(vz::db::errc::Engine, QStringLiteral("Benutzer kann nicht gelesen werden!"));
    const QString passwortAlt = ohneEndBlanks((*z)->text(s("passwort")));
    const QString passwort = istAlteForm(passwortAlt) ? glPasswortHash(passwortAlt) : passwortAlt;
    auto r = session.execute(
        vz::db::Query(QStringLiteral("UPDATE {gluser} SET \"pwkrypt\" = ?, \"passwort\" = ? WHERE \"user_nr\" = ?"),
                      {glPwkryptHash(neu), passwort, ohneEndBlanks((*z)->text(s("user_nr")))}));
    if (!r)
        return r.error();
    if (*r == 0)
        return vz::db::makeError(vz::db::errc::Engine, QStringLiteral("Benutzer kann nicht gelesen werden!"));
    return {};
}

// ---- the login -----------------------------------------------------------------------

bool glLogin(vz::db::Session &session, const LoginProgramm &programm)
{
    projektumgebung &env = ProjektUmgebung();
    const QString kennwort = vz::ohneRandBlanks(env.text(QStringLiteral("kennwort")));
    const QString passwort = env.text(QStringLiteral("passwort"));

    if (glStandardAdmin(kennwort, passwort)) {
        glStandardAdminRechte(programm.adminAemter);
        return false; // the year switch tells the administrator apart by his user id
    }
    if (kennwort.isEmpty() || (!gesetzt(passwort) && !g_perKonto))
        return false;

    auto gelesen = userzeileLesen(session, kennwort, loginFelder());
    if (!gelesen) {
        glError(gelesen.error().number, gelesen.error().text);
        return false;
    }
    if (!*gelesen) {
        glMeldung(QStringLiteral("Falsches Kennwort!"));
        return false;
    }
    const Userzeile &z = **gelesen;

    if (!g_perKonto) {
        const bool streng = vz::ohneRandBlanks(env.text(QStringLiteral("pwkrypt"))) == QLatin1String("1");
        const bool eigenes = streng && gesetzt(z.text(s("pwkrypt")));
        const bool passt = eigenes ? glPwkryptPasst(z.text(s("pwkrypt")), passwort)
                                   : glPasswortPasst(z.text(s("passwort")), passwort);
        if (!passt) {
            glMeldung(QStringLiteral("Falsches Passwort!"));
            return false;
        }
        alteFormenUmstellen(session, z, passwort, eigenes);
    } else {
        alteFormenUmstellen(session, z, QString(), false);
    }

    if (z.logisch(s("deaktiv"))) {
        glMeldung(QStringLiteral("Benutzer wurde als deaktiv gekennzeichnet!"));
        return false;
    }

    // Everything the login sets is collected in a copy of the settings and
    // applied only once every check has passed: a refusal leaves the
    // settings as they were.
    projektumgebung neu = env;
    userdatenKopieren(neu, z);
    if (z.hat(s("mini")))
        neu.MemoLesen(z.text(s("mini")));
    if (programm.mwstVorbesetzen && neu.text(QStringLiteral("mwst")).trimmed().isEmpty())
        neu.set(QStringLiteral("mwst"), QStringLiteral("0").leftJustified(10));

    if (const std::optional<int> byte = glProgByte(session, programm.name)) {
        if (glProgrammrechtAus(neu.text(QStringLiteral("rechteprog")), *byte) == Programmrecht::Kein) {
            glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
            return false;
        }
    }

    if (programm.listen) {
        neu.set(QStringLiteral("user_firm_nr"), z.text(s("rechtefirm")));
        if (programm.aemter)
            neu.set(QStringLiteral("rechteaemt"), z.text(s("rechteabam")));
    }
    if (programm.persNr)
        neu.set(QStringLiteral("user_pers_nr"), ohneEndBlanks(z.text(s("pers_nr"))));
    env = neu;
    return true;
}

namespace {

// The first user (in table order) whose `netlogin` is the account name:
// trimmed, cut to the 30 characters of the field; an empty name finds nobody,
// and a row without a net login is never found.
std::optional<QString> userPerKonto(vz::db::Session &session, const QString &konto, bool ohneGrossKlein)
{
    const QString name = ohneEndBlanks(vz::ohneRandBlanks(konto).left(30));
    if (name.isEmpty())
        return std::nullopt;
    auto r = session.query(vz::db::Query(
        QStringLiteral("SELECT \"user_nr\", \"netlogin\" FROM {gluser} ORDER BY \"vz_recno\"")));
    if (!r) {
        glError(r.error().number, r.error().text);
        return std::nullopt;
    }
    const Qt::CaseSensitivity regel = ohneGrossKlein ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QList<QVariant> &zeile : std::as_const(r->rows)) {
        const QString netlogin = ohneEndBlanks(zeile.value(1).toString());
        if (!netlogin.isEmpty() && netlogin.compare(name, regel) == 0)
            return vz::ohneRandBlanks(zeile.value(0).toString());
    }
    return std::nullopt;
}

// The user whose `user_nr` is the account name: trimmed, in upper case, cut
// to the 10 characters of the field, compared exactly; an empty name finds
// nobody.
std::optional<QString> userNrPerKonto(vz::db::Session &session, const QString &konto)
{
    const QString name = ohneEndBlanks(vz::ohneRandBlanks(konto).toUpper().left(10));
    if (name.isEmpty())
        return std::nullopt;
    auto z = userzeileLesen(session, name, {s("user_nr")});
    if (!z) {
        glError(z.error().number, z.error().text);
        return std::nullopt;
    }
    if (!*z)
        return std::nullopt;
    const QString user = ohneEndBlanks((*z)->text(s("user_nr")));
    if (user != name)
        return std::nullopt; // the engine compared more loosely than the field's rule
    return user;
}

bool loginAblauf(vz::db::Session &session, const LoginProgramm &programm, const LoginStart &start)
{
    projektumgebung &env = ProjektUmgebung();

    if (vz::ohneRandBlanks(env.text(QStringLiteral("keinpasswort"))) == QLatin1String("1")) {
        const QString sp = env.text(QStringLiteral("standardpasswort"));
        env.set(QStringLiteral("kennwort"), env.text(QStringLiteral("standardkennwort")));
        // a hash is no password anybody entered: nothing to hand over
        env.set(QStringLiteral("passwort"), vz::isPasswordHash(vz::ohneRandBlanks(sp)) ? QString() : sp);
        glStandardAdminRechte(programm.adminAemter);
        return true;
    }

    if (start.uebergabe && gesetzt(start.uebergabe->passwort)) {
        env.set(QStringLiteral("kennwort"), start.uebergabe->kennwort);
        env.set(QStringLiteral("passwort"), start.uebergabe->passwort);
        if (glStandardAdmin(start.uebergabe->kennwort, start.uebergabe->passwort)) {
            glStandardAdminRechte(programm.adminAemter);
            return true;
        }
        return glLogin(session, programm);
    }

    if (programm.konto != LoginProgramm::Konto::Keine
        && vz::ohneRandBlanks(env.text(QStringLiteral("autologin"))) == QLatin1String("1")) {
        const auto user = programm.konto == LoginProgramm::Konto::UserNr
            ? userNrPerKonto(session, start.kontoName)
            : userPerKonto(session, start.kontoName, programm.netloginOhneGrossKlein);
        if (user) {
            env.set(QStringLiteral("kennwort"), *user);
            env.set(QStringLiteral("passwort"), QString());
            g_perKonto = true;
            return glLogin(session, programm);
        }
    }

    if (!start.formular)
        return false;
    for (;;) {
        start.formular();
        const QString kennwort = env.text(QStringLiteral("kennwort"));
        const QString passwort = env.text(QStringLiteral("passwort"));
        if (vz::ohneRandBlanks(kennwort).isEmpty())
            return false;
        if (glStandardAdmin(kennwort, passwort)) {
            glStandardAdminRechte(programm.adminAemter);
            return true;
        }
        if (glLogin(session, programm))
            return true;
    }
}

} // namespace

bool glLoginSchritt(vz::db::Session &session, const LoginProgramm &programm, const LoginStart &start)
{
    glAnmeldungVergessen();
    const bool angemeldet = loginAblauf(session, programm, start);
    projektumgebung &env = ProjektUmgebung();
    if (!angemeldet) {
        env.set(QStringLiteral("passwort"), QString());
        g_perKonto = false;
    }
    if (programm.eingeloggtSetzen)
        env.set(QStringLiteral("eingeloggt"), true);
    return angemeldet;
}

bool glAnmeldungPerKonto() { return g_perKonto; }

void glAnmeldungVergessen() { g_perKonto = false; }
