#include "programs/mtutil/mtaussentabellen.h"

#include "platform/core/localpath.h"
#include "platform/db/errors.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>

namespace {

using vz::db::makeError;

// The attendance account of the outside system.
constexpr int kAnwesenheitKonto = 100;

// How the person's rows of a day are read in `zebpkt`, and a person found by
// this system's number in `zepers`.
const QString kBpktTag = QStringLiteral("STR(nr,7)+DTOS(tagdat)");
const QString kLaartTag = QStringLiteral("LEFT(laart,10)");

// The key expression of a named order of an alias; nothing when it has none.
std::optional<QString> ordnungsausdruck(const QString &alias, const QString &tag)
{
    if (const mtAussentabelle *t = mtAussentabelleZu(alias))
        for (const auto &[name, ausdruck] : t->ordnungen)
            if (name.compare(tag.trimmed(), Qt::CaseInsensitive) == 0)
                return ausdruck;
    return std::nullopt;
}

} // namespace

const QList<mtAussentabelle> &mtAussentabellen()
{
    static const QList<mtAussentabelle> tabellen = [] {
        const QList<std::pair<QString, QString>> nr = {{QStringLiteral("zkto_1"), QStringLiteral("nr")}};
        return QList<mtAussentabelle>{
            {QStringLiteral("zepers"), QStringLiteral("pers"), {{QStringLiteral("pers_1"), QStringLiteral("nr")}}},
            {QStringLiteral("zebpkt"), QStringLiteral("bpkt"), {}},
            {QStringLiteral("zebpla"), QStringLiteral("bpla"), {{QStringLiteral("bpla_1"), QStringLiteral("STR(nr,7)+DTOS(tagdat)")}}},
            {QStringLiteral("zezkto"), QStringLiteral("zkto"), nr},
            {QStringLiteral("zezkto1"), QStringLiteral("zkto"), nr},
            {QStringLiteral("zezkto2"), QStringLiteral("zkto"), nr},
            {QStringLiteral("zezgru"), QStringLiteral("zgru"), {}},
            {QStringLiteral("zebkal"), QStringLiteral("bkal"), {}},
            {QStringLiteral("zeglcpar"), QStringLiteral("cpar"), {}},
            {QStringLiteral("zeckon"), QStringLiteral("ckon"), {}},
            {QStringLiteral("zeoabt"), QStringLiteral("oabt"), {}},
            {QStringLiteral("zebpkp"), QStringLiteral("bpkp"), {}},
            {QStringLiteral("zebuch"), QStringLiteral("buch"), {}},
            {QStringLiteral("zebtag"), QStringLiteral("btag"), {}},
            {QStringLiteral("zezobj"), QStringLiteral("zobj"), {}},
            {QStringLiteral("zeztag"), QStringLiteral("ztag"), {}},
            {QStringLiteral("zezetrans"), QStringLiteral("ZETRANS"), {}},
        };
    }();
    return tabellen;
}

const mtAussentabelle *mtAussentabelleZu(const QString &alias)
{
    const QString a = alias.trimmed().toLower();
    for (const mtAussentabelle &t : mtAussentabellen())
        if (t.alias == a)
            return &t;
    return nullptr;
}

QString mtZeDatPfad()
{
    const QString pfad = ProjektUmgebung().text(QStringLiteral("zedatpfad")).trimmed();
    if (pfad.isEmpty())
        return {};
    return glLokalerOrdner(pfad);
}

QString mtAussentabelleDatei(const QString &alias, const QString &ordner)
{
    const mtAussentabelle *t = mtAussentabelleZu(alias);
    if (!t || ordner.isEmpty())
        return {};
    const QString pfad = vz::findExisting(QDir::cleanPath(QDir(ordner).absoluteFilePath(t->datei + QStringLiteral(".dbf"))));
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

vz::db::Result<std::unique_ptr<vz::db::XbaseTable>> mtAussentabelleOeffnen(const QString &alias, bool schreiben,
                                                                          const QString &ordner)
{
    const mtAussentabelle *t = mtAussentabelleZu(alias);
    if (!t)
        return makeError(vz::db::errc::FileNotFound,
                         QStringLiteral("Die Tabelle %1 gehört nicht zu den Tabellen der Zeiterfassung.").arg(alias));
    if (ordner.isEmpty())
        return makeError(vz::db::errc::FileNotFound,
                         QStringLiteral("Für die Tabelle %1 (%2.dbf) der Zeiterfassung ist kein Ordner eingestellt "
                                        "(ZEDATPFAD).")
                             .arg(t->alias, t->datei));
    const QString datei = mtAussentabelleDatei(alias, ordner);
    if (datei.isEmpty())
        return makeError(vz::db::errc::FileNotFound,
                         QStringLiteral("Die Tabelle %1 der Zeiterfassung ist nicht vorhanden (%2).")
                             .arg(t->alias, QDir::toNativeSeparators(QDir(ordner).filePath(t->datei + QStringLiteral(".dbf")))));
    vz::db::XbaseOptions o;
    o.readOnly = !schreiben;
    return vz::db::XbaseTable::open(datei, o);
}

vz::db::Result<vz::db::XbaseOrder> mtAussentabelleOrdnung(const vz::db::XbaseTable &tabelle, const QString &alias,
                                                          const QString &tag)
{
    if (const auto ausdruck = ordnungsausdruck(alias, tag))
        return tabelle.order(*ausdruck);
    return makeError(vz::db::errc::TagNotFound,
                     QStringLiteral("Die Tabelle %1 der Zeiterfassung hat keine Ordnung %2.").arg(alias, tag));
}

// ---------------------------------------------------------------- the tables of a call or run

mtAussenZeiterfassung::mtAussenZeiterfassung(QString ordner) : m_ordner(std::move(ordner)) {}

vz::db::Result<vz::db::XbaseTable *> mtAussenZeiterfassung::tabelle(const QString &alias)
{
    const QString a = alias.trimmed().toLower();
    if (const auto it = m_tabellen.constFind(a); it != m_tabellen.constEnd())
        return it->get();
    auto t = mtAussentabelleOeffnen(a, false, m_ordner);
    if (!t)
        return t.error();
    std::shared_ptr<vz::db::XbaseTable> p(std::move(*t));
    m_tabellen.insert(a, p);
    return p.get();
}

vz::db::Result<const vz::db::XbaseOrder *> mtAussenZeiterfassung::ordnung(const QString &alias,
                                                                          const QString &tagOderAusdruck)
{
    const QString schluessel = alias.trimmed().toLower() + u'|' + tagOderAusdruck.trimmed().toLower();
    if (const auto it = m_ordnungen.constFind(schluessel); it != m_ordnungen.constEnd())
        return it->get();
    auto t = tabelle(alias);
    if (!t)
        return t.error();
    auto o = (*t)->order(ordnungsausdruck(alias, tagOderAusdruck).value_or(tagOderAusdruck));
    if (!o)
        return o.error();
    auto p = std::make_shared<vz::db::XbaseOrder>(std::move(*o));
    m_ordnungen.insert(schluessel, p);
    return p.get();
}

vz::db::Result<std::optional<qint64>> mtAussenZeiterfassung::personNr(const QString &persNr)
{
    if (vz::db::trimRight(persNr).isEmpty())
        return std::optional<qint64>();
    auto o = ordnung(QStringLiteral("zepers"), kLaartTag);
    if (!o)
        return o.error();
    const qsizetype pos = (*o)->find(vz::db::padText(persNr, 10), vz::db::SeekMode::Exact);
    if (pos < 0)
        return std::optional<qint64>();
    auto t = tabelle(QStringLiteral("zepers"));
    if (!t)
        return t.error();
    auto nr = (*t)->value((*o)->recno(pos), (*t)->fieldIndex(QStringLiteral("nr")));
    if (!nr)
        return nr.error();
    return std::optional<qint64>(qint64(nr->toDouble()));
}

vz::db::Result<int> mtAussenZeiterfassung::anwesenheit(const QString &persNr, const QDate &tag)
{
    auto person = personNr(persNr);
    if (!person)
        return person.error();
    if (!*person)
        return 0;
    auto t = tabelle(QStringLiteral("zebpkt"));
    if (!t)
        return t.error();
    const int zk = (*t)->fieldIndex(QStringLiteral("zk"));
    const int zkwert = (*t)->fieldIndex(QStringLiteral("zkwert"));
    if (zk < 0 || zkwert < 0)
        return makeError(vz::db::errc::FieldNotFound,
                         QStringLiteral("Der Tabelle %1 der Zeiterfassung fehlen die Felder zk und zkwert.")
                             .arg(QDir::toNativeSeparators((*t)->path())));
    auto o = ordnung(QStringLiteral("zebpkt"), kBpktTag);
    if (!o)
        return o.error();
    const QString schluessel = vz::db::xStr(double(**person), 7) + vz::db::xDtos(tag);
    for (qsizetype i = (*o)->find(schluessel, vz::db::SeekMode::Exact); i >= 0 && i < (*o)->size(); ++i) {
        if ((*o)->key(i).toString() != schluessel)
            break;
        auto r = (*t)->read((*o)->recno(i));
        if (!r)
            return r.error();
        if (qRound(r->values[zk].toDouble()) == kAnwesenheitKonto)
            return int(qRound(r->values[zkwert].toDouble()));
    }
    return 0;
}
