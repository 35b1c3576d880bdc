/*
 * Defines combo boxes that show a text and give back a code from another column, often one of
 * width 0. Some have a fixed list of alternating texts and codes, some take theirs from a setting,
 * and the others read a table. The table-based ones hand their listeLesen to
 * listeLesenUndNachlesen in the constructor; each listeLesen fetches the rows, notes the current
 * value, replaces the rows and sets the value again. getcbopauschal and getcboverm are plain
 * widgets around an inner combo.
 */
#include "klassen/projekt/codecombos.h"

#include "klassen/projekt/listenleser.h"
#include "programs/umgebung/umgebung.h"

#include <QHBoxLayout>

namespace {

// A percentage as the list shows it: two decimals with the decimal point of
// setting `setpoint`.
QString prozentText(const QVariant &wert)
{
    QString punkt = ProjektUmgebung().text(QStringLiteral("setpoint"));
    // An empty setting means a comma, which also keeps at(0) within the text. Only the first
    // character counts.
    if (punkt.isEmpty())
        punkt = QStringLiteral(",");
    // QString::number writes a point whatever the locale, so this replacement is enough: 19 gives
    // "19,00" with a comma set.
    return QString::number(wert.toDouble(), 'f', 2).replace(u'.', punkt.at(0));
}

// A container that holds one combo filling it.
getcombobox *einzigeCombo(QWidget *behaelter)
{
    // Layout and combo belong to the container, which deletes them with itself.
    auto *layout = new QHBoxLayout(behaelter);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *combo = new getcombobox(behaelter);
    combo->setObjectName(QStringLiteral("Getcombobox1"));
    layout->addWidget(combo);
    // Focus given to the container goes on to the combo; otherwise setFocus on the outer widget
    // would not reach the input.
    behaelter->setFocusProxy(combo);
    return combo;
}

} // namespace

getcbokopfstatus::getcbokopfstatus(QWidget *parent) : getcombobox(parent, false)
{
    // Two columns: the text is 144 wide, the code has width 0. The bound column 2 makes the code
    // the value, so choosing "disponiert" gives 2.
    setSpaltenbreiten(QStringLiteral("144,0"));
    setGebundeneSpalte(2);
    QString liste = ProjektUmgebung().text(QStringLiteral("kopfstati"));
    // A setting of blanks counts as missing too, and the built-in list takes its place.
    if (liste.trimmed().isEmpty())
        liste = QStringLiteral("angelegt,1,disponiert,2,erledigt,3,in Arbeit,4,Arbeit erledigt,5");
    setWerteliste(liste);
}

getcbodispstatus::getcbodispstatus(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("144,0"));
    setGebundeneSpalte(2);
    // The combo takes focus by mouse click only; the Tab key passes over it.
    setFocusPolicy(Qt::ClickFocus);
    setWerteliste(ProjektUmgebung().text(QStringLiteral("dispstati")));
}

getcboauftart::getcboauftart(QWidget *parent) : getcombobox(parent)
{
    setGebundeneSpalte(2);
    // The codes for outside firms are the plain ones plus 20: Einzelauftrag is 2, Einzelauftrag
    // Fremdfirma 22.
    setWerteliste(QStringLiteral("Dauerauftrag,1,Einzelauftrag,2,Externauftrag,3,Dauerauftrag Fremdfirma,21,"
                                 "Einzelauftrag Fremdfirma,22,Externauftrag Fremdfirma,23"));
}

getcborgart::getcborgart(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("250,0"));
    setGebundeneSpalte(2);
    setWerteliste(QStringLiteral("Sammelrechnung,S,Einzelrechnung,E,Vazido (ohne Berechnung),B"));
    setControlSource(QStringLiteral("auftkopf.rgart"));
}

getcbotebatyp::getcbotebatyp(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("175,0"));
    setGebundeneSpalte(2);
    // The list is one text, so its codes are written as text; this switch makes the value a
    // number. The start value 0 is none of the codes 1 to 4.
    setWertAlsZahl(true);
    setWerteliste(QStringLiteral("Daueraufträge,1,Einzelaufträge,2,Extern-Aufträge,3,Dispositionstexte,4"));
    setWert(0);
}

getcboustc_nr::getcboustc_nr(QWidget *parent) : getcombobox(parent)
{
    // Name and rate are both visible; the third column, ustc_nr, has width 0 and is the bound one.
    setSpaltenbreiten(QStringLiteral("100,100,0"));
    setGebundeneSpalte(3);
    vz::kl::listeLesenUndNachlesen(this, [this] { listeLesen(); });
}

void getcboustc_nr::listeLesen()
{
    // Entries whose bez begins with FREI are left out. A NULL bez drops out as well, because SQL
    // comparisons with NULL are not true.
    const auto zeilen = vz::kl::zeilenLesen(
        vz::kl::lesesitzung(this).sitzung,
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"prozent\", \"ustc_nr\" FROM {ustc}"
                                     " WHERE \"bez\" <> ? AND \"bez\" NOT LIKE ? ORDER BY \"ustc_nr\""),
                      {QStringLiteral(""), QStringLiteral("FREI%")}));
    // A failed read leaves rows and value as they were. An empty result is different: it goes on
    // and empties the list.
    if (!zeilen)
        return;
    QList<QList<QVariant>> liste;
    for (const auto &z : *zeilen)
        liste.append({z.value(0), prozentText(z.value(1)), z.value(2)});
    // The value is noted before the rows are replaced and set again afterwards, so a new read
    // keeps the user's choice. The other listeLesen methods need the same order.
    const QVariant gewaehlt = wert();
    setZeilen(liste);
    setWert(gewaehlt);
}

getcboeinheit::getcboeinheit(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("150,0"));
    setGebundeneSpalte(2);
    setWertAlsZahl(true);
    vz::kl::listeLesenUndNachlesen(this, [this] { listeLesen(); });
    // Later reads keep this start value until another is set, because listeLesen puts the current
    // value back.
    setWert(0);
}

void getcboeinheit::listeLesen()
{
    const auto zeilen = vz::kl::zeilenLesen(
        vz::kl::lesesitzung(this).sitzung,
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"artieinh_nr\" FROM {artieinh} ORDER BY \"artieinh_nr\"")));
    if (!zeilen)
        return;
    QList<QList<QVariant>> liste;
    // The code is stored as an int to fit the numeric value of this combo; a NULL becomes 0.
    for (const auto &z : *zeilen)
        liste.append({z.value(0).toString().trimmed(), z.value(1).toInt()});
    const QVariant gewaehlt = wert();
    setZeilen(liste);
    setWert(gewaehlt);
}

getcbovspe::getcbovspe(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("225,0"));
    setGebundeneSpalte(2);
    vz::kl::listeLesenUndNachlesen(this, [this] { listeLesen(); });
}

void getcbovspe::listeLesen()
{
    // logp_nr as second sort key gives entries with the same name a fixed order.
    const auto zeilen = vz::kl::zeilenLesen(
        vz::kl::lesesitzung(this).sitzung,
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"logp_nr\" FROM {logp} ORDER BY \"bez\", \"logp_nr\"")));
    if (!zeilen)
        return;
    const QVariant gewaehlt = wert();
    // The rows go in as read, without trimming or conversion, so the query's column order must
    // match the widths and the bound column.
    setZeilen(*zeilen);
    setWert(gewaehlt);
}

getcbouser::getcbouser(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("160,0"));
    setGebundeneSpalte(2);
    vz::kl::listeLesenUndNachlesen(this, [this] { listeLesen(); });
}

void getcbouser::listeLesen()
{
    const auto zeilen = vz::kl::zeilenLesen(
        vz::kl::lesesitzung(this).sitzung,
        vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\", \"user_nr\" FROM {gluser} "
                                     "ORDER BY \"name1\", \"vz_recno\"")));
    if (!zeilen)
        return;
    QList<QList<QVariant>> liste;
    // The inner trims cut padding from both parts, the outer one the joining blank when a part is
    // empty: "Lager" and "" give "Lager", not "Lager ".
    for (const auto &z : *zeilen)
        liste.append({(z.value(0).toString().trimmed() + u' ' + z.value(1).toString().trimmed()).trimmed(),
                      z.value(2).toString().trimmed()});
    const QVariant gewaehlt = wert();
    setZeilen(liste);
    setWert(gewaehlt);
}

// m_extern is set before the constructor body runs, which matters because listeLesen picks its
// third column by it.
getcbobetrieb::getcbobetrieb(QWidget *parent, bool extern_) : getcombobox(parent), m_extern(extern_)
{
    setSpaltenbreiten(QStringLiteral("160,0,0"));
    setGebundeneSpalte(2);
    darfleersein = false;
    vz::kl::listeLesenUndNachlesen(this, [this] { listeLesen(); });
}

void getcbobetrieb::listeLesen()
{
    // A column name cannot be bound as a value, so it is put into the text; it is one of two
    // constants.
    const auto zeilen = vz::kl::zeilenLesen(
        vz::kl::lesesitzung(this).sitzung,
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"firm_nr\", \"%1\" FROM {firm} ORDER BY \"firm_nr\"")
                          .arg(m_extern ? QStringLiteral("xhhst_nr") : QStringLiteral("ehhst_nr"))));
    if (!zeilen)
        return;
    QList<QList<QVariant>> liste;
    for (const auto &z : *zeilen)
        liste.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed(), z.value(2).toString().trimmed()});
    const QVariant gewaehlt = wert();
    setZeilen(liste);
    setWert(gewaehlt);
}

QString getcbobetrieb::einnahmeposten() const
{
    // Column 3 has width 0 and holds xhhst_nr or ehhst_nr, depending on m_extern. An index of 0 or
    // below gives an empty text.
    return listIndex() > 0 ? liste(listIndex(), 3) : QString();
}

getcbopauschal::getcbopauschal(QWidget *parent) : QWidget(parent)
{
    // The list settings go to the inner combo, since the outer QWidget has none; callers reach the
    // value through Getcombobox1 as well.
    Getcombobox1 = einzigeCombo(this);
    Getcombobox1->setSpaltenbreiten(QStringLiteral("233,0"));
    Getcombobox1->setGebundeneSpalte(2);
    Getcombobox1->setWerteliste(QStringLiteral("Pauschal,1,Stundensatz,2,Kilometer,3,Std + KM,4"));
}

getcboverm::getcboverm(QWidget *parent) : QWidget(parent)
{
    Getcombobox1 = einzigeCombo(this);
    Getcombobox1->setSpaltenbreiten(QStringLiteral("250,0"));
    Getcombobox1->setGebundeneSpalte(2);
    // The first entry shows a blank but has code 1, so choosing it differs from having no value.
    Getcombobox1->setWerteliste(QStringLiteral(" ,1,Vermögenshaushalt,2,Verwaltungshaushalt,3"));
}

getcboauftragsart::getcboauftragsart(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("150,0"));
    setGebundeneSpalte(2);
    // The letters hold for this combo only: E is "Interne Einzel" here but Einzelrechnung in
    // getcborgart.
    setWerteliste(QStringLiteral("Alle,A,Interne Alle,I,Interne Dauer,D,Interne Einzel,E,Externe,X,Vazido intern,B"));
}

getcbowiesatz::getcbowiesatz(QWidget *parent) : getcombobox(parent)
{
    setSpaltenbreiten(QStringLiteral("150,0"));
    setGebundeneSpalte(2);
    // The codes 1 to 4 come back as numbers, as in getcbotebatyp, but no start value is set here.
    setWertAlsZahl(true);
    setWerteliste(QStringLiteral("Intern,1,Extern,2,Festpreis,3,Intern II,4"));
}
