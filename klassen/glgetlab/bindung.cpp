#include "klassen/glgetlab/bindung.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dictionary.h"
#include "platform/db/valuetext.h"

namespace vz::kl {

std::optional<vz::db::FieldDef> feldDefinition(QWidget *control, const QString &controlSource)
{
    if (controlSource.trimmed().isEmpty())
        return std::nullopt;
    const vz::db::Cursor *c = cursorVon(control, controlSource);
    if (!c)
        return std::nullopt;
    const vz::db::FieldDef *f = c->table().field(feldQuelle(controlSource).feld.toLower());
    if (!f)
        return std::nullopt;
    return *f;
}

bool feldNurLesen(QWidget *control, const QString &controlSource)
{
    if (controlSource.trimmed().isEmpty())
        return false;
    const vz::db::Cursor *c = cursorVon(control, controlSource);
    return c && c->isReadOnly();
}

namespace {
bool leer(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return vz::db::trimRight(v.toString()).isEmpty();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::Bool: return !v.toBool();
    default: break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d == 0.0;
}
} // namespace

bool gleichGespeichert(const std::optional<vz::db::FieldDef> &feld, const QVariant &a, const QVariant &b)
{
    // A field with no row to read (invalid value) equals every empty value.
    if (!a.isValid() || !b.isValid())
        return leer(a) && leer(b);
    if (!feld)
        return a == b;
    using vz::db::FieldType;
    switch (feld->type) {
    case FieldType::Character:
        return vz::db::storedText(a.toString(), feld->width) == vz::db::storedText(b.toString(), feld->width);
    case FieldType::Memo:
        return a.toString() == b.toString();
    case FieldType::Numeric:
    case FieldType::Double: {
        const auto x = vz::db::roundedText(a, feld->decimals);
        const auto y = vz::db::roundedText(b, feld->decimals);
        return x && y ? *x == *y : a == b;
    }
    case FieldType::Integer: return a.toLongLong() == b.toLongLong();
    case FieldType::Logical: return a.toBool() == b.toBool();
    case FieldType::Date: return a.toDate() == b.toDate();
    case FieldType::DateTime: return a.toDateTime() == b.toDateTime();
    case FieldType::MemoBinary: return a.toByteArray() == b.toByteArray();
    }
    return a == b;
}

std::optional<vz::db::Error> feldSchreiben(QWidget *control, const QString &controlSource, const QVariant &wert)
{
    if (controlSource.trimmed().isEmpty())
        return std::nullopt;
    const auto def = feldDefinition(control, controlSource);
    const vz::db::Cursor *c = cursorVon(control, controlSource);
    if (c && c->onRow() && def && gleichGespeichert(def, feldWert(control, controlSource), wert))
        return std::nullopt;
    if (c && !c->onRow() && leer(wert))
        return std::nullopt; // nothing typed where there is no row: nothing to write
    const vz::db::Status s = feldSetzen(control, controlSource, wert);
    if (!s)
        return s.error();
    return std::nullopt;
}

} // namespace vz::kl
