#include "klassen/projekt_report/frmvonbispersonen.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kKopf = QStringLiteral("curPersKopf");

QString nameText(const QVariant &name1, const QVariant &name2)
{
    return name1.toString().trimmed() + QStringLiteral(", ") + name2.toString().trimmed();
}

struct Orgform {
    const char *name;
    const char *tabelle;
    const char *nummer;
    // the person field of the entity (empty: the person itself; Team: tepe)
    const char *personfeld;
    const char *sortierung;
};

// The organisation forms: table, key, the person field they select on, and
// the two orders.
const Orgform kOrgformen[] = {
    {"Einzeln", "pers", "pers_nr", "pers_nr", "Personalnummer,Name"},
    {"Betrieb", "firm", "firm_nr", "ogr3", "Betriebsnummer/Personalnummer,Betriebsnummer/Name"},
    {"Lohngruppe", "logp", "logp_nr", "ogr4", "Lohngruppe/Personalnummer,Lohngruppe/Name"},
    {"Team", "tepekopf", "team_nr", "", "Teamnummer/Personalnummer,Teamnummer/Name"},
};

const Orgform &orgformVon(const QString &name)
{
    for (const Orgform &o : kOrgformen)
        if (name.trimmed() == QLatin1String(o.name))
            return o;
    return kOrgformen[0];
}

QString feld(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString feld(const char *name)
{
    return feld(QString::fromLatin1(name));
}

} // namespace

frmvonbispersonen::frmvonbispersonen(const QString &formName, QWidget *parent)
    : frmvonbisnurorder(formName, parent), nurEigeneBetriebe(glLaufendesProgramm() == QLatin1String("VR_PLANUNG"))
{
    getorgform = new getcombobox(this);
    getorgform->setObjectName(QStringLiteral("getorgform"));
    getorgform->setSpaltenbreiten(QStringLiteral("250"));
    getorgform->setWerteliste(QStringLiteral("Einzeln,Betrieb,Lohngruppe,Team"));
    auto combo = [this](const char *name, bool nachNummer) {
        auto *c = new getcombobox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setSpaltenbreiten(nachNummer ? QStringLiteral("80,200") : QStringLiteral("150,0"));
        c->setGebundeneSpalte(nachNummer ? 1 : 2);
        return c;
    };
    getVonNummer = combo("getVonNummer", true);
    getBisNummer = combo("getBisNummer", true);
    getVonNameBez = combo("getVonNameBez", false);
    getBisNameBez = combo("getBisNameBez", false);
    getOrderBy->setSpaltenbreiten(QStringLiteral("100"));
    labName = new labrahmentext(QStringLiteral(" Name/Bezeichnung "), this);
    labName->setObjectName(QStringLiteral("labName"));
    labNummer = new labrahmentext(QStringLiteral(" Nummer "), this);
    labNummer->setObjectName(QStringLiteral("labNummer"));

    getorgform->setGeometry(105, 10, 250, 22);
    getOrderBy->setGeometry(105, 38, 200, 22);
    labNummer->move(105, 66);
    getVonNummer->setGeometry(105, 84, 110, 22);
    getBisNummer->setGeometry(105, 112, 110, 22);
    labName->move(225, 66);
    getVonNameBez->setGeometry(225, 84, 200, 22);
    getBisNameBez->setGeometry(225, 112, 200, 22);
    Labfuehrungstext2->move(10, 86);
    Labfuehrungstext3->move(10, 114);
    resize(qMax(width(), 440), qMax(height(), 260));
    bereichsereignisse();
}

QString frmvonbispersonen::orgform() const
{
    return getorgform->wert().toString().trimmed();
}

bool frmvonbispersonen::Init()
{
    if (!frmvonbisnurorder::Init())
        return false;
    getorgform->setListIndex(1);
    getOrderBy->setListIndex(1);
    fuellen();
    return true;
}

void frmvonbispersonen::bereichsereignisse()
{
    getorgform->zusatzValid = [this] {
        fuellen();
        return true;
    };
    auto merken = [this](getcombobox *c) {
        c->zusatzWhen = [this, c] {
            m_vorher = c->wert();
            return true;
        };
    };
    merken(getVonNummer);
    merken(getVonNameBez);
    // a new from value takes the to value along
    getVonNummer->zusatzValid = [this] {
        const QVariant v = getVonNummer->wert();
        if (v != m_vorher) {
            getBisNummer->setWert(v);
            getBisNameBez->setWert(v);
        }
        getVonNameBez->setWert(v);
        kopffuellen();
        return true;
    };
    getVonNameBez->zusatzValid = [this] {
        const QVariant v = getVonNameBez->wert();
        if (v != m_vorher) {
            getBisNameBez->setWert(v);
            getBisNummer->setWert(v);
        }
        getVonNummer->setWert(v);
        kopffuellen();
        return true;
    };
    getBisNummer->zusatzValid = [this] {
        getBisNameBez->setWert(getBisNummer->wert());
        kopffuellen();
        return true;
    };
    getBisNameBez->zusatzValid = [this] {
        getBisNummer->setWert(getBisNameBez->wert());
        kopffuellen();
        return true;
    };
    getOrderBy->zusatzValid = [this] {
        if (orgform() == QLatin1String("Einzeln")) {
            const bool nachName = getOrderBy->listIndex() == 2;
            getcombobox *von = nachName ? getVonNameBez : getVonNummer;
            getcombobox *bis = nachName ? getBisNameBez : getBisNummer;
            von->setListIndex(1);
            bis->setListIndex(bis->zeilenzahl());
            (nachName ? getVonNummer : getVonNameBez)->setWert(von->wert());
            (nachName ? getBisNummer : getBisNameBez)->setWert(bis->wert());
            getVonNummer->setEnabled(!nachName);
            getBisNummer->setEnabled(!nachName);
            getVonNameBez->setEnabled(nachName);
            getBisNameBez->setEnabled(nachName);
        }
        kopffuellen();
        return true;
    };
}

void frmvonbispersonen::fuellen()
{
    const Orgform &o = orgformVon(orgform());
    const auto sitzung = datensitzung();
    QList<QList<QVariant>> nachNummer, nachName;
    if (sitzung) {
        const bool personen = QLatin1String(o.tabelle) == QLatin1String("pers");
        const QString spalten = personen ? QStringLiteral("\"pers_nr\", \"name1\", \"name2\"")
                                         : feld(o.nummer) + QStringLiteral(", \"bez\"");
        const QString tabelle = QStringLiteral(" FROM {") + QLatin1String(o.tabelle) + QStringLiteral("} ORDER BY ");
        const QString namenfolge = personen ? QStringLiteral("\"name1\", \"name2\", \"pers_nr\"")
                                            : QStringLiteral("\"bez\", ") + feld(o.nummer);
        auto lesen = [&](const QString &folge, bool nameZuerst) {
            QList<QList<QVariant>> out;
            const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT ") + spalten + tabelle + folge));
            if (!r) {
                glDatenfehler(r.error());
                return out;
            }
            for (const QList<QVariant> &z : r->rows) {
                const QString nummer = z.value(0).toString().trimmed();
                const QString name = personen ? nameText(z.value(1), z.value(2)) : z.value(1).toString().trimmed();
                out.append(nameZuerst ? QList<QVariant>{name, nummer} : QList<QVariant>{nummer, name});
            }
            return out;
        };
        nachNummer = lesen(feld(o.nummer), false);
        nachName = lesen(namenfolge, true);
    }
    // 1, 2: the lists, the whole range, order 1
    getVonNummer->setZeilen(nachNummer);
    getBisNummer->setZeilen(nachNummer);
    getVonNameBez->setZeilen(nachName);
    getBisNameBez->setZeilen(nachName);
    getOrderBy->setWerteliste(QLatin1String(o.sortierung));
    getVonNummer->setListIndex(nachNummer.isEmpty() ? 0 : 1);
    getBisNummer->setListIndex(nachNummer.size());
    getVonNameBez->setWert(getVonNummer->wert());
    getBisNameBez->setWert(getBisNummer->wert());
    getOrderBy->setListIndex(1);
    // 3: chosen by number
    getVonNameBez->setEnabled(false);
    getBisNameBez->setEnabled(false);
    getVonNummer->setEnabled(true);
    getBisNummer->setEnabled(true);
    // 4
    kopffuellen();
}

bool frmvonbispersonen::kopffuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const auto pers = sitzung->tableDef(QStringLiteral("pers"));
    if (!pers) {
        glFehler(QStringLiteral("Die Tabelle pers ist nicht vorhanden."));
        return false;
    }
    const Orgform &o = orgformVon(orgform());
    const bool team = QLatin1String(o.tabelle) == QLatin1String("tepekopf");
    const bool nachName = getOrderBy->listIndex() == 2;
    const bool einzelnNachName = QLatin1String(o.tabelle) == QLatin1String("pers") && nachName;

    QStringList spalten;
    for (const vz::db::FieldDef &f : pers->fields)
        spalten << (team && f.name == QLatin1String("ogr2") ? QStringLiteral("t.\"team_nr\"")
                                                             : QStringLiteral("p.") + feld(f.name));
    QString sql = QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "));
    QVariantList werte;
    QString folge;
    if (team) {
        sql += QStringLiteral(" FROM {tepe} t JOIN {pers} p ON p.\"pers_nr\" = t.\"pers_nr\" "
                              "WHERE t.\"team_nr\" >= ? AND t.\"team_nr\" <= ?");
        folge = QStringLiteral("t.\"team_nr\", ");
    } else if (einzelnNachName) {
        sql += QStringLiteral(" FROM {pers} p"); // the name range is tested below
    } else {
        const QString auswahl = QStringLiteral("p.") + feld(o.personfeld);
        sql += QStringLiteral(" FROM {pers} p WHERE ") + auswahl + QStringLiteral(" >= ? AND ") + auswahl
             + QStringLiteral(" <= ?");
        if (QLatin1String(o.personfeld) != QLatin1String("pers_nr"))
            folge = auswahl + QStringLiteral(", ");
    }
    if (!einzelnNachName)
        werte = {getVonNummer->wert().toString().trimmed(), getBisNummer->wert().toString().trimmed()};
    if (einzelnNachName)
        folge += QStringLiteral("p.\"name1\", p.\"name2\", p.\"pers_nr\"");
    else if (nachName)
        folge += QStringLiteral("p.\"name1\", p.\"pers_nr\"");
    else
        folge += QStringLiteral("p.\"pers_nr\"");
    sql += QStringLiteral(" ORDER BY ") + folge;

    const auto r = sitzung->query(vz::db::Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    const QString nameVon = getVonNameBez->liste(getVonNameBez->listIndex(), 1);
    const QString nameBis = getBisNameBez->liste(getBisNameBez->listIndex(), 1);
    const QString firmen = ProjektUmgebung().text(QStringLiteral("user_firm_nr"));
    const bool alleFirmen = !nurEigeneBetriebe || firmen.trimmed() == QLatin1String("*");
    const int name1 = pers->fieldIndex(u"name1"), name2 = pers->fieldIndex(u"name2"), ogr3 = pers->fieldIndex(u"ogr3");

    if (sitzung->cursor(kKopf))
        sitzung->close(kKopf);
    const QString gewaehlt = sitzung->selectedAlias();
    auto kopf = sitzung->createCursor(kKopf, pers->fields);
    if (!kopf) {
        glDatenfehler(kopf.error());
        return false;
    }
    for (const QList<QVariant> &z : r->rows) {
        if (einzelnNachName) {
            const QString name = nameText(z.value(name1), z.value(name2));
            if (name < nameVon || name > nameBis)
                continue;
        }
        if (!alleFirmen && !listeEnthaelt(firmen, z.value(ogr3).toString()))
            continue;
        vz::db::RowValues zeile;
        for (qsizetype i = 0; i < pers->fields.size(); ++i)
            zeile.insert(pers->fields.at(i).name, z.value(i));
        if (const vz::db::Status s = (*kopf)->append(zeile); !s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    (void)(*kopf)->first();
    if (!gewaehlt.isEmpty() && sitzung->cursor(gewaehlt))
        (void)sitzung->select(gewaehlt);
    return true;
}
