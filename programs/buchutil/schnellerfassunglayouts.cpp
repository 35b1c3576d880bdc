/*
 * Computes the quick entry's form for a layout code as plain data: places, visibility, tab order
 * and captions of the controls. maskenlayout enters the designed places, basis builds the common
 * ground, and then either variante rearranges it or, for codes 7, 8 and 9, vollesLayout, an
 * optional template and nachDerVorlage follow. These steps edit one Maskenlayout through Bau and
 * place controls relative to others, so their order decides the result. maskencode, maskennummer
 * and vorlageGilt settle which code and template are meant.
 */
#include "programs/buchutil/schnellerfassunglayouts.h"

#include "programs/glutil/glmeldung.h"

namespace vz::buch {

namespace {

// The designed places of the controls the layouts move: the header column
// (order, activity) at the left, the date column, the column of object,
// street, district and cost centre, the vehicle column. The quantity stands
// in the cost centre's row, under the text that it shortens when switched on.
struct Entwurf {
    const char16_t *name;
    int x, y, w, h;
    int namensbreite = 0, knopfX = 0;
};
// The rows stand at y 20, 60, 100 and 140, with 180 and 220 for vehicles 5 and 6. hDatum, hAuft
// and hAart read the first three back from the header controls, so a changed y there moves
// whatever is placed by them.
const Entwurf kEntwurf[] = {
    {u"getAuft_Nr", 10, 60, 290, 21},    {u"getAart", 10, 100, 290, 21},
    {u"getVonDatum", 310, 20, 90, 21},   {u"getBisDatum", 310, 140, 90, 21},
    {u"getZeitVon", 410, 20, 45, 21},    {u"getZeitBis", 460, 20, 45, 21},
    {u"getPause", 510, 20, 45, 21},      {u"getAnzStd", 310, 100, 60, 21},
    {u"Getmenge", 310, 140, 90, 21},     {u"getDisp_Text", 310, 60, 300, 101},
    {u"getObje_Nr", 630, 20, 276, 21, 249, 251},
    {u"getStra_Nr", 630, 60, 276, 21, 249, 251},
    {u"getOrts_Nr", 630, 100, 276, 21, 249, 251},
    {u"getKost_Nr", 630, 140, 276, 21, 249, 251},
    {u"getFM1", 920, 20, 200, 21, 173, 175}, {u"getFM2", 920, 60, 200, 21, 173, 175},
    {u"getFM3", 920, 100, 200, 21, 173, 175}, {u"getFM4", 920, 140, 200, 21, 173, 175},
    {u"getFM5", 920, 180, 200, 21, 173, 175}, {u"getFM6", 920, 220, 200, 21, 173, 175},
    {u"getAnzStd1", 1121, 20, 50, 21},   {u"getAnzStd2", 1121, 60, 50, 21},
    {u"getAnzStd3", 1121, 100, 50, 21},  {u"getAnzStd4", 1121, 140, 50, 21},
    {u"getAnzStd5", 1121, 180, 50, 21},  {u"getAnzStd6", 1121, 220, 50, 21},
    {u"getAnzKm1", 1172, 20, 40, 21},    {u"getAnzKm2", 1172, 60, 40, 21},
    {u"getAnzKm3", 1172, 100, 40, 21},   {u"getAnzKm4", 1172, 140, 40, 21},
    {u"getAnzKm5", 1172, 180, 40, 21},   {u"getAnzKm6", 1172, 220, 40, 21},
};
// Labels have no designed place; labelsSetzen hangs them over their fields by kFeldLabel. A label
// named there but not here would get no size from maskenlayout and would not be hidden by basis.
const char16_t *const kLabels[] = {u"labDatum",  u"labDatumBis", u"labZeitVon", u"LabZeitBis", u"labPause",
                                   u"labObjeStraOrtsKost", u"labFZG1234", u"labFZGStd", u"labFZGKM", u"labDauer",
                                   u"labObjekt", u"labText",     u"labFuma1",   u"labFuma2",   u"labFuma3",
                                   u"labFuma4",  u"labFuma5",    u"labFuma6"};
// The label above each field.
const std::pair<const char16_t *, const char16_t *> kFeldLabel[] = {
    {u"labDatum", u"getVonDatum"}, {u"labDatumBis", u"getBisDatum"}, {u"labZeitVon", u"getZeitVon"},
    {u"LabZeitBis", u"getZeitBis"}, {u"labPause", u"getPause"},     {u"labDauer", u"getAnzStd"},
    {u"labObjekt", u"getObje_Nr"},  {u"labText", u"getDisp_Text"},   {u"labObjeStraOrtsKost", u"getObje_Nr"},
    {u"labFZG1234", u"getFM1"},     {u"labFZGStd", u"getAnzStd1"},   {u"labFZGKM", u"getAnzKm1"},
    {u"labFuma1", u"getFM1"},       {u"labFuma2", u"getFM2"},        {u"labFuma3", u"getFM3"},
    {u"labFuma4", u"getFM4"},       {u"labFuma5", u"getFM5"},        {u"labFuma6", u"getFM6"},
};
const char16_t *const kSuchfelder[] = {u"getObje_Nr", u"getStra_Nr", u"getOrts_Nr", u"getKost_Nr", u"getFM1",
                                       u"getFM2",     u"getFM3",     u"getFM4",     u"getFM5",     u"getFM6",
                                       u"getBisDatum"};

QString n(const char16_t *name)
{
    return QString::fromUtf16(name);
}
QString nr(const char *stamm, int i)
{
    return QString::fromLatin1(stamm) + QString::number(i);
}

// Edits one layout through a reference, so the Maskenlayout must outlive it. Controls are reached
// by name, and s() adds an entry for an unknown one: a misspelt name creates a stray control
// instead of failing.
class Bau {
public:
    explicit Bau(Maskenlayout &l) : m(l) {}
    Steuerung &s(const QString &name) { return m.s(name); }
    QRect &g(const QString &name) { return s(name).geo; }
    void an(const QString &name, bool tab = true)
    {
        Steuerung &c = s(name);
        c.enabled = c.visible = c.mitgliederAktiv = c.mitgliederSichtbar = true;
        c.tabstop = tab;
    }
    // Changes the state but not the geometry, so a control that is off can still serve as a
    // reference point for placing others.
    void aus(const QString &name)
    {
        Steuerung &c = s(name);
        c.enabled = c.visible = c.mitgliederAktiv = c.mitgliederSichtbar = false;
        c.tabstop = false;
    }
    void an(std::initializer_list<const char16_t *> namen)
    {
        for (const char16_t *name : namen)
            an(n(name));
    }
    void zeigen(std::initializer_list<const char16_t *> labels)
    {
        for (const char16_t *l : labels)
            s(n(l)).visible = true;
    }
    void nach(const QString &name, int x, int y) { g(name).moveTo(x, y); }
    // x plus width is the first pixel beyond the control; QRect::right() would be one less. The
    // from-date at 310 with width 90 gives 400, which puts spalte2 at 418.
    int rechts(const QString &name) { return g(name).x() + g(name).width(); }
    int unten(const QString &name) { return g(name).y() + g(name).height(); }
    // `name` `abstand` pixels right of `ref` at the height y
    void rechtsVon(const QString &name, const QString &ref, int abstand, int y) { nach(name, rechts(ref) + abstand, y); }
    void slotAus(int i)
    {
        aus(nr("getFM", i));
        aus(nr("getAnzStd", i));
    }
    int spalte2() { return rechts(QStringLiteral("getVonDatum")) + 18; }
    int hDatum() { return g(QStringLiteral("getVonDatum")).y(); }
    int hAuft() { return g(QStringLiteral("getAuft_Nr")).y(); }
    int hAart() { return g(QStringLiteral("getAart")).y(); }
    // Works from the fields' current places, so it has to run again after fields have moved. A
    // field at y 20 gets its label at y 5.
    void labelsSetzen()
    {
        for (const auto &[label, feld] : kFeldLabel)
            nach(n(label), g(n(feld)).x(), g(n(feld)).y() - 15);
    }
    Maskenlayout &m;
};

// Common start of all layouts, the full one included: duration and six vehicles with hours are on;
// object, text, times, kilometres and labels are off. The next step changes only what differs, so
// a code that variante does not know, such as "**", keeps exactly this state.
void basis(Bau &b, const QString &code, const QString &labObje)
{
    const QString datum = QStringLiteral("getVonDatum"), dauer = QStringLiteral("getAnzStd");
    b.s(QStringLiteral("getAart")).tabstop = true;
    for (const char16_t *l : kLabels)
        b.s(n(l)).visible = false;
    b.an(dauer);
    b.nach(dauer, b.rechts(datum) - b.g(dauer).width(), b.hAart());
    b.aus(QStringLiteral("getBisDatum"));
    b.g(QStringLiteral("getBisDatum")) = b.g(datum);
    for (const char16_t *f : {u"getZeitVon", u"getZeitBis", u"getPause", u"getStra_Nr", u"getOrts_Nr", u"getKost_Nr"})
        b.aus(n(f));
    // Vehicles 1 and 2 stack at x 418 with their hours at 418 + 200 + 3 = 621; the second pair
    // starts at 621 + 50 + 9 = 680, so slot 1 must be placed first. Vehicles 5 and 6 keep their
    // designed places.
    const int x1 = b.spalte2();
    b.nach(QStringLiteral("getFM1"), x1, b.hAuft());
    b.nach(QStringLiteral("getFM2"), x1, b.hAart());
    b.rechtsVon(QStringLiteral("getAnzStd1"), QStringLiteral("getFM1"), 3, b.hAuft());
    b.rechtsVon(QStringLiteral("getAnzStd2"), QStringLiteral("getFM2"), 3, b.hAart());
    const int x3 = b.rechts(QStringLiteral("getAnzStd1")) + 9;
    b.nach(QStringLiteral("getFM3"), x3, b.hAuft());
    b.nach(QStringLiteral("getFM4"), x3, b.hAart());
    b.rechtsVon(QStringLiteral("getAnzStd3"), QStringLiteral("getFM3"), 3, b.hAuft());
    b.rechtsVon(QStringLiteral("getAnzStd4"), QStringLiteral("getFM4"), 3, b.hAart());
    for (int i = 1; i <= 6; ++i) {
        b.an(nr("getFM", i));
        b.an(nr("getAnzStd", i));
        b.s(nr("getFM", i)).vorn = b.s(nr("getAnzStd", i)).vorn = true;
        b.aus(nr("getAnzKm", i));
    }
    const QString obje = QStringLiteral("getObje_Nr"), text = QStringLiteral("getDisp_Text");
    b.aus(obje);
    b.g(obje) = QRect(x1, b.hDatum(), 276, b.g(obje).height());
    b.s(obje).namensbreite = 249;
    b.s(obje).knopfX = 251;
    b.aus(text);
    b.nach(text, x1, b.hDatum());
    b.m.objektkopf = labObje;
    // Layouts 1, 6 and 99 never switch the object field on and get 0; other codes get 170, unknown
    // ones included.
    b.m.objektspalte = code == QLatin1String("1") || code == QLatin1String("6") || code == QLatin1String("99") ? 0 : 170;
    // Controls that a variant switches off stay in this list, so the variants need not rebuild it;
    // only the full layout replaces it.
    b.m.tabfolge = {QStringLiteral("getBisDatum"), dauer, obje, text};
    for (int i = 1; i <= 4; ++i)
        b.m.tabfolge << nr("getFM", i) << nr("getAnzStd", i);
    b.m.tabfolge << QStringLiteral("getFM5") << QStringLiteral("getAnzStd5") << QStringLiteral("getFM6")
                 << QStringLiteral("getAnzStd6");
}

// Vehicles 1 and 2 right of `ref` (10 pixels), hours 3 right of them.
void zweiRechtsVon(Bau &b, const QString &ref)
{
    // Measures `ref` where it stands now, so `ref` has to be placed and sized before the call.
    // With the object at 418 and 276 wide, vehicle 1 goes to 418 + 276 + 10 = 704 and its hours to
    // 704 + 200 + 3 = 907.
    b.rechtsVon(QStringLiteral("getFM1"), ref, 10, b.hAuft());
    b.rechtsVon(QStringLiteral("getAnzStd1"), QStringLiteral("getFM1"), 3, b.hAuft());
    b.nach(QStringLiteral("getFM2"), b.g(QStringLiteral("getFM1")).x(), b.hAart());
    b.nach(QStringLiteral("getAnzStd2"), b.g(QStringLiteral("getAnzStd1")).x(), b.hAart());
    for (int i = 3; i <= 6; ++i)
        b.slotAus(i);
}

void variante(Bau &b, const QString &code)
{
    const QString obje = QStringLiteral("getObje_Nr"), dauer = QStringLiteral("getAnzStd");
    const auto objektAn = [&] {
        b.an(obje);
        b.s(obje).vorn = true;
    };
    if (code == QLatin1String("1")) {
        b.zeigen({u"labDatum", u"labDauer", u"labFuma1", u"labFuma2", u"labFuma3", u"labFuma4", u"labFuma5",
                  u"labFuma6"});
    } else if (code == QLatin1String("2") || code == QLatin1String("3")) {
        b.zeigen({u"labDatum", u"labDauer", u"labObjekt", u"labFuma1", u"labFuma2"});
        objektAn();
        zweiRechtsVon(b, obje);
        if (code == QLatin1String("3")) {
            b.zeigen({u"labDatumBis"});
            b.an(QStringLiteral("getBisDatum"));
            // The to-date takes x 310 to 400 in the activity's row, where the duration stood from
            // 340 on, so the duration has to move right to 418.
            b.nach(QStringLiteral("getBisDatum"), b.g(QStringLiteral("getVonDatum")).x(), b.hAart());
            b.nach(dauer, b.spalte2(), b.hAart());
        }
    } else if (code == QLatin1String("4")) {
        b.zeigen({u"labDatum", u"labDauer", u"labObjekt", u"labFuma1", u"labFuma2"});
        b.nach(dauer, b.spalte2(), b.hAuft());
        objektAn();
        // The object moves before zweiRechtsVon measures it: 310 + 276 + 10 puts vehicle 1 at 596.
        // In the other order it would end up at 704.
        b.nach(obje, b.g(QStringLiteral("getVonDatum")).x(), b.hAart());
        zweiRechtsVon(b, obje);
    } else if (code == QLatin1String("5")) {
        b.zeigen({u"labDatum", u"labDauer", u"labObjekt", u"labFuma1", u"labFuma2"});
        objektAn();
        // What remains of this call is that slots 3 to 6 are off; the places of slots 1 and 2 are
        // replaced below. Both end up in the activity's row: vehicle 1 at 418, hours 621,
        // kilometres 674, then vehicle 2 at 724, hours 927, kilometres 980.
        zweiRechtsVon(b, obje);
        b.nach(QStringLiteral("getFM1"), b.g(obje).x(), b.hAart());
        b.rechtsVon(QStringLiteral("getAnzStd1"), QStringLiteral("getFM1"), 3, b.hAart());
        b.rechtsVon(QStringLiteral("getAnzKm1"), QStringLiteral("getAnzStd1"), 3, b.hAart());
        b.rechtsVon(QStringLiteral("getFM2"), QStringLiteral("getAnzKm1"), 10, b.hAart());
        b.rechtsVon(QStringLiteral("getAnzStd2"), QStringLiteral("getFM2"), 3, b.hAart());
        b.rechtsVon(QStringLiteral("getAnzKm2"), QStringLiteral("getAnzStd2"), 3, b.hAart());
        b.an(QStringLiteral("getAnzKm1"));
        b.an(QStringLiteral("getAnzKm2"));
        // The list from basis has no kilometres, so each field is inserted straight after the
        // hours of its vehicle.
        b.m.tabfolge.insert(b.m.tabfolge.indexOf(QStringLiteral("getAnzStd1")) + 1, QStringLiteral("getAnzKm1"));
        b.m.tabfolge.insert(b.m.tabfolge.indexOf(QStringLiteral("getAnzStd2")) + 1, QStringLiteral("getAnzKm2"));
    } else if (code == QLatin1String("6")) {
        b.zeigen({u"labDatum", u"labDauer", u"labText", u"labFuma1", u"labFuma2"});
        const QString text = QStringLiteral("getDisp_Text");
        b.an(text);
        b.s(text).vorn = true;
        zweiRechtsVon(b, text);
    } else if (code == QLatin1String("99")) {
        b.zeigen({u"labDatum", u"labDauer", u"labFuma1", u"labFuma2", u"labFuma3", u"labFuma4", u"labFuma5",
                  u"labFuma6"});
        const QRect datum = b.g(QStringLiteral("getVonDatum"));
        b.g(dauer) = QRect(datum.x(), b.hAart(), datum.width(), b.g(dauer).height());
        b.m.stundenformat = QStringLiteral("99999.99");
    }
}

void vollesLayout(Bau &b)
{
    const QString datum = QStringLiteral("getVonDatum"), dauer = QStringLiteral("getAnzStd");
    const QString stra = QStringLiteral("getStra_Nr"), orts = QStringLiteral("getOrts_Nr"),
                  kost = QStringLiteral("getKost_Nr"), obje = QStringLiteral("getObje_Nr"),
                  text = QStringLiteral("getDisp_Text");
    b.m.tabfolge = {QStringLiteral("getZeitVon"), QStringLiteral("getZeitBis"), QStringLiteral("getPause"), dauer,
                    QStringLiteral("Getmenge"), text, obje, stra, orts, kost};
    for (int i = 1; i <= 6; ++i)
        b.m.tabfolge << nr("getFM", i) << nr("getAnzStd", i) << nr("getAnzKm", i);
    b.zeigen({u"labDatum", u"labZeitVon", u"LabZeitBis", u"labPause", u"labObjeStraOrtsKost", u"labFZG1234",
              u"labFZGStd", u"labFZGKM", u"labDauer"});
    const std::pair<const char16_t *, const char16_t *> captions[] = {
        {u"labZeitVon", u"Beginn"},   {u"LabZeitBis", u"Ende"},
        {u"labPause", u"Pause"},      {u"labObjeStraOrtsKost", u"Objekt/Straße/Ort/Kostenstelle"},
        {u"labFZG1234", u"FZG/Maschine 1/2/3/4"}, {u"labFZGStd", u"Std."},
        {u"labFZGKM", u"KM"},         {u"labDauer", u"Dauer"}};
    for (const auto &[label, caption] : captions)
        b.s(n(label)).caption = n(caption);
    b.an({u"getZeitVon", u"getZeitBis", u"getPause"});
    // The duration has to be placed before the text, whose width depends on it: 510 + 45 + 6 = 561
    // and 60 wide ends at 621, so the text is 621 - 310 = 311 wide. Its height runs from the
    // street's top to the cost centre's bottom, 161 - 60 = 101.
    b.rechtsVon(dauer, QStringLiteral("getPause"), 6, b.hDatum());
    b.g(text) = QRect(b.g(datum).x(), b.g(stra).y(), b.rechts(dauer) - b.g(datum).x(), b.unten(kost) - b.g(stra).y());
    b.an(text);
    b.s(text).vorn = true;
    b.an(obje);
    b.g(obje) = QRect(b.g(stra).x(), b.hDatum(), b.g(stra).width(), b.g(obje).height());
    b.s(obje).namensbreite = b.s(stra).namensbreite;
    b.s(obje).knopfX = b.s(stra).knopfX;
    b.an(stra);
    b.an(orts);
    b.an(kost);
    // basis has moved vehicle 1 to x 418, but this label still stands over the designed place, x
    // 920, where the first labelsSetzen put it. Another labelsSetzen between basis and this line
    // would pull the vehicles to 418.
    const int x = b.g(QStringLiteral("labFZG1234")).x();
    // Vehicles 1 to 4 share the rows of date, street, district and cost centre. Slots 5 and 6 are
    // still at their designed places, and their kilometres are left to nachDerVorlage.
    const int hoehen[] = {b.hDatum(), b.g(stra).y(), b.g(orts).y(), b.g(kost).y()};
    for (int i = 1; i <= 4; ++i) {
        const QString fm = nr("getFM", i), std = nr("getAnzStd", i), km = nr("getAnzKm", i);
        b.nach(fm, x, hoehen[i - 1]);
        // each hours field at its lookup's height (hours 1 at the order field's
        // height would lie on hours 2)
        b.rechtsVon(std, fm, 1, hoehen[i - 1]);
        b.rechtsVon(km, std, 1, hoehen[i - 1]);
        for (const QString &f : {fm, std, km}) {
            b.an(f);
            b.s(f).vorn = true;
        }
    }
}

// Lays the template's lines over the layout. A 0 or an empty text means "keep", so a template can
// neither move a control to coordinate 0 nor clear a caption or tooltip. Enabled and visible have
// no such marker and are taken over from each line with a known name.
void vorlageAnwenden(Bau &b, const MastMaske &mast, bool formgroesse)
{
    for (const MastZeile &z : mast.steuerzeilen) {
        // Asked before s(), which would create the control; lines with unknown names are collected
        // in fremdeZeilen instead.
        if (!b.m.hat(z.objektname)) {
            b.m.fremdeZeilen.append(z);
            continue;
        }
        Steuerung &c = b.s(z.objektname);
        c.enabled = z.enabled;
        c.visible = z.visible;
        if (c.hatTabstop)
            c.tabstop = z.tabstop;
        if (c.hatPflicht)
            c.pflicht = z.pflicht;
        // moveLeft and moveTop keep the size, where setLeft and setTop would stretch the
        // rectangle.
        if (z.x != 0)
            c.geo.moveLeft(z.x);
        if (z.y != 0)
            c.geo.moveTop(z.y);
        if (!z.caption.isEmpty() && c.hatCaption)
            c.caption = z.caption;
        if (!z.tooltip.isEmpty())
            c.tooltip = z.tooltip;
        if (z.breite != 0)
            c.geo.setWidth(z.breite);
        if (z.hoehe != 0)
            c.geo.setHeight(z.hoehe);
    }
    if (formgroesse) {
        b.m.formbreite = mast.formbreite;
        b.m.formhoehe = mast.formhoehe;
    }
}

// Runs for the full layout with or without a template, and after it, because it reads places, tab
// stops and enabled states that the template may have changed.
void nachDerVorlage(Bau &b)
{
    for (const char16_t *f : {u"getObje_Nr", u"getStra_Nr", u"getOrts_Nr", u"getKost_Nr"}) {
        Steuerung &c = b.s(n(f));
        c.mitgliederAktiv = c.mitgliederAktiv || c.enabled;
        c.mitgliederSichtbar = c.mitgliederSichtbar || c.visible;
    }
    for (int i = 5; i <= 6; ++i) {
        const QString km = nr("getAnzKm", i);
        // vollesLayout places kilometres for vehicles 1 to 4 only. These two are switched on and
        // placed here, overriding the state and position a template gave them; by design they land
        // at 1121 + 50 + 1 = 1172.
        b.an(km);
        b.s(km).vorn = true;
        b.rechtsVon(km, nr("getAnzStd", i), 1, b.g(nr("getFM", i)).y());
    }
    // Without a template getZeitVon has the tab stop from vollesLayout, so the flag goes false; if
    // the template took the tab stop away, the flag stays as it was.
    if (b.s(QStringLiteral("getZeitVon")).tabstop)
        b.m.butZeitAktiv = false;
    if (b.s(QStringLiteral("Getmenge")).enabled) {
        const QString text = QStringLiteral("getDisp_Text");
        // Makes room for the quantity below the text: top at 60 and height 161 - 100 = 61 end the
        // text at 121, clear of the quantity at y 140.
        b.g(text).moveTop(b.g(QStringLiteral("getStra_Nr")).y());
        b.g(text).setHeight(b.unten(QStringLiteral("getKost_Nr")) - b.g(QStringLiteral("getOrts_Nr")).y());
    }
}

} // namespace

// Reading adds no entry: an unknown name gives a shared default control. The key is the lower-case
// name, as in s() and hat().
const Steuerung &Maskenlayout::operator[](const QString &name) const
{
    static const Steuerung leer;
    const auto it = steuerungen.constFind(name.toLower());
    return it == steuerungen.cend() ? leer : *it;
}

// Adds the entry on first use and keeps that first spelling as its name; later calls may differ in
// case.
Steuerung &Maskenlayout::s(const QString &name)
{
    Steuerung &c = steuerungen[name.toLower()];
    if (c.name.isEmpty())
        c.name = name;
    return c;
}

bool Maskenlayout::hat(const QString &name) const
{
    return steuerungen.contains(name.toLower());
}

QStringList Maskenlayout::pflichtfelder() const
{
    QStringList out;
    // A mandatory control that is off does not count. maskenlayout marks all six vehicles
    // mandatory, but layout 2 switches 3 to 6 off, so of the vehicles only getFM1 and getFM2 are
    // listed.
    for (const Steuerung &c : steuerungen)
        if (c.pflicht && c.enabled)
            out.append(c.name);
    return out;
}

QString maskencode(int zahl)
{
    const QString text = QString::number(zahl);
    // A code has at most two characters: 99 stays "99", while 100 and -10 become "**".
    return text.size() > 2 ? QStringLiteral("**") : text;
}

int maskennummer(bool nurBuchen, bool eigeneMaske, const QString &einstellung)
{
    if (nurBuchen && !eigeneMaske)
        return 8;
    bool ok = false;
    const double wert = QString(einstellung).trimmed().replace(u',', u'.').toDouble(&ok);
    // The fraction is cut off, not rounded: "7,9" gives 7. A text that is no number gives 0.
    return ok ? int(wert) : 0;
}

// Code and mask number must name the same full layout: code "8" passes with number 8 but not with
// 7, and code "2" never passes.
bool vorlageGilt(const QString &code, int maskNr)
{
    return (code == QLatin1String("7") || code == QLatin1String("8") || code == QLatin1String("9"))
           && QString::number(maskNr) == code;
}

Maskenlayout maskenlayout(const QString &code, const QString &labObje, const std::optional<QString> &vorlage,
                          bool formgroesse, int memobreite)
{
    Maskenlayout l;
    l.code = code;
    for (const Entwurf &e : kEntwurf) {
        Steuerung &c = l.s(n(e.name));
        c.geo = QRect(e.x, e.y, e.w, e.h);
        c.namensbreite = e.namensbreite;
        c.knopfX = e.knopfX;
    }
    for (const char16_t *lab : kLabels) {
        Steuerung &c = l.s(n(lab));
        c.hatTabstop = false;
        c.hatCaption = true;
        c.geo.setSize(QSize(100, 13));
    }
    for (const char16_t *f : kSuchfelder)
        l.s(n(f)).hatPflicht = true;
    for (int i = 1; i <= 6; ++i) {
        l.s(nr("getFM", i)).pflicht = true;
        l.s(nr("labFuma", i)).caption = QStringLiteral("FZG/Maschine %1").arg(i);
    }
    // the captions of the labels the variants show (the full layout sets its own)
    l.s(QStringLiteral("labDatum")).caption = QStringLiteral("Datum");
    l.s(QStringLiteral("labDatumBis")).caption = QStringLiteral("bis");
    l.s(QStringLiteral("labDauer")).caption = QStringLiteral("Dauer");
    l.s(QStringLiteral("labObjekt")).caption = labObje;
    l.s(QStringLiteral("labText")).caption = QStringLiteral("Text");
    // disabled and hidden until a layout or the template switches them on
    l.s(QStringLiteral("Getmenge")).tabstop = false;

    // the header fields the layouts place others by
    for (const char16_t *f : {u"getVonDatum", u"getAuft_Nr", u"getAart"}) {
        Steuerung &c = l.s(n(f));
        c.enabled = c.visible = c.mitgliederAktiv = c.mitgliederSichtbar = c.tabstop = true;
    }
    l.s(QStringLiteral("getAuft_Nr")).hatPflicht = l.s(QStringLiteral("getAart")).hatPflicht = true;

    Bau b(l);
    b.labelsSetzen();
    basis(b, code, labObje);
    const bool voll = code == QLatin1String("7") || code == QLatin1String("8") || code == QLatin1String("9");
    if (voll) {
        vollesLayout(b);
        // The labels are placed before the template is applied, so it can move them; they do not
        // follow a field that the template moves.
        b.labelsSetzen();
        if (vorlage) {
            const MastMaske mast = glMastLesen(*vorlage, memobreite);
            // Nothing returns after the report, so once glFehler comes back, the lines that mast
            // does hold are still applied.
            if (!mast.fehler.isEmpty())
                glFehler(glMastFehlerText(QStringLiteral("VEAUFTFF"), code.toInt(), mast.fehler));
            vorlageAnwenden(b, mast, formgroesse);
        }
        nachDerVorlage(b);
    } else {
        variante(b, code);
        b.labelsSetzen();
    }
    return l;
}

} // namespace vz::buch
